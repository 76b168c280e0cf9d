#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Where secrets go: the desktop's secret service in the application, a
// scripted one in tests.
class SecretBackend
{
public:
    virtual ~SecretBackend() = default;
    virtual void read(const QString &name, std::function<void(std::optional<QString>)> done) = 0;
    // Replaces the stored value in place; on failure the old value stays.
    virtual void write(const QString &name, const QString &value, std::function<void(bool ok, QString error)> done) = 0;
    virtual void remove(const QString &name, std::function<void()> done) = 0;

    // QtKeychain (Secret Service / KWallet) under one service name.
    static std::unique_ptr<SecretBackend> keychain(const QString &service);
};

// The refresh tokens of the connected calendar accounts, one item per name
// ("refresh-token-" + e-mail). Access tokens are never stored.
class KeychainStore
{
public:
    static inline const QString service = QStringLiteral("com.velmora.ai-viveravir.googleoauth");

    explicit KeychainStore(SecretBackend &backend) : m_backend(backend) {}

    // Nothing for a missing or unreadable item.
    void read(const QString &name, std::function<void(std::optional<QString>)> done);
    // Overwrites in place, so a failed write keeps the earlier token; the
    // error text is set on failure.
    void save(const QString &text, const QString &name, std::function<void(std::optional<QString> error)> done);
    void remove(const QString &name, std::function<void()> done = {});

private:
    SecretBackend &m_backend;
};
