#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

// The application's preferences ("user defaults"): one INI file, keys kept
// exactly as the rest of the program names them ("onboarding.completed.v1").
// Every store takes one of these, so tests point it at a file of their own.
class UserDefaults
{
public:
    // What a typed read found: the key may be missing, or hold something that
    // is not of the asked type; both are different from a stored value.
    template <typename T>
    struct Read
    {
        enum class Status { Missing, WrongType, Ok };
        Status status = Status::Missing;
        T value{};

        bool ok() const { return status == Status::Ok; }
        bool missing() const { return status == Status::Missing; }
        bool wrongType() const { return status == Status::WrongType; }
        T valueOr(T fallback) const { return ok() ? value : fallback; }
    };

    // A file that cannot be read safely is moved aside first (beside it,
    // "<name>.unreadable-<time>"), keeping what can be read in its place;
    // anything but a plain file there (a pipe, a device) is never opened.
    explicit UserDefaults(const QString &filePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    QString filePath() const;
    // Where the file was moved at opening, when it could not be read as it was.
    std::optional<QString> setAsidePath() const { return m_setAsidePath; }
    // What the user is told when the file could not be used as it was: where
    // it is kept, and what was used instead. None when it was read as it was.
    std::optional<QString> openingNotice() const;

    bool contains(const QString &key) const;
    void remove(const QString &key);
    // Every stored key (for removing a family of keys by prefix).
    QStringList keys() const;

    Read<bool> boolValue(const QString &key) const;
    Read<qint64> intValue(const QString &key) const;
    Read<double> doubleValue(const QString &key) const;
    Read<QString> stringValue(const QString &key) const;
    Read<QStringList> stringListValue(const QString &key) const;
    Read<QByteArray> dataValue(const QString &key) const;

    void setBool(const QString &key, bool value);
    void setInt(const QString &key, qint64 value);
    void setDouble(const QString &key, double value);
    void setString(const QString &key, const QString &value);
    void setStringList(const QString &key, const QStringList &value);
    void setData(const QString &key, const QByteArray &value);

    // Writes pending changes to the file now (they are also written on destruction).
    void sync();

private:
    void screenFile(const QString &filePath);
    // False when it could not be moved (it is then left as it is).
    bool setAside(const QString &filePath, const QByteArray &kept, const QString &why);
    QVariant raw(const QString &key) const;
    void put(const QString &key, const QVariant &value);

    std::unique_ptr<QSettings> m_settings;
    std::optional<QString> m_setAsidePath;
    std::optional<QString> m_fallbackPath;
};
