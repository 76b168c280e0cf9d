/*
 * Reads, writes and deletes named secrets in the desktop keychain without blocking the caller.
 * KeychainStore passes each call on to the SecretBackend it was given, which it holds by reference
 * and which must outlive it. The backend here starts one QtKeychain job per call and turns the
 * job's finished signal into the caller's callback, so answers arrive only after the call, through
 * the event loop.
 */
#include "Calendar/KeychainStore.h"

#include <qt6keychain/keychain.h>

namespace {

class QtKeychainBackend final : public SecretBackend
{
public:
    explicit QtKeychainBackend(QString service) : m_service(std::move(service)) {}

    // A missing item and a refused or failed read both end as nullopt, so callers can't tell them
    // apart. done is called unchecked and must not be empty.
    void read(const QString &name, std::function<void(std::optional<QString>)> done) override
    {
        auto *job = new QKeychain::ReadPasswordJob(m_service);
        // The job deletes itself after finishing, which is why nothing here owns the raw pointer.
        job->setAutoDelete(true);
        // With no secure keychain at hand the job fails instead of falling back to plain-text
        // storage.
        job->setInsecureFallback(false);
        job->setKey(name);
        QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job *j) {
            auto *r = static_cast<QKeychain::ReadPasswordJob *>(j);
            if (r->error() != QKeychain::NoError)
                done(std::nullopt);
            else
                done(r->textData());
        });
        job->start();
    }

    void write(const QString &name, const QString &value, std::function<void(bool, QString)> done) override
    {
        auto *job = new QKeychain::WritePasswordJob(m_service);
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(name);
        job->setTextData(value);
        QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job *j) {
            done(j->error() == QKeychain::NoError, j->errorString());
        });
        job->start();
    }

    void remove(const QString &name, std::function<void()> done) override
    {
        auto *job = new QKeychain::DeletePasswordJob(m_service);
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(name);
        // The job's error is ignored: done means the attempt is over, not that the item is gone.
        QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job *) {
            if (done)
                done();
        });
        job->start();
    }

private:
    QString m_service;
};

} // namespace

std::unique_ptr<SecretBackend> SecretBackend::keychain(const QString &service)
{
    return std::make_unique<QtKeychainBackend>(service);
}

void KeychainStore::read(const QString &name, std::function<void(std::optional<QString>)> done)
{
    m_backend.read(name, std::move(done));
}

void KeychainStore::save(const QString &text, const QString &name, std::function<void(std::optional<QString>)> done)
{
    // nullopt means success, so a failure without a message of its own gets a fixed text.
    m_backend.write(name, text, [done](bool ok, const QString &error) {
        if (done)
            done(ok ? std::nullopt : std::optional<QString>(error.isEmpty() ? QStringLiteral("keychain write failed") : error));
    });
}

void KeychainStore::remove(const QString &name, std::function<void()> done)
{
    m_backend.remove(name, [done] {
        if (done)
            done();
    });
}
