#include "UserDefaults.h"

#include "Foundation/AppLog.h"
#include "Foundation/IniSettingsFormat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// QSettings keeps "/" as a group separator and INI files cannot hold some
// characters in keys; the program's keys are plain dotted words, so they are
// passed through unchanged.
QString settingsKey(const QString &key) { return key; }

// Values carry a one-letter type tag ("b:", "i:", "d:", "s:") so a read can
// tell a text that looks like a number from a number; lists and data keep
// QSettings' own typed forms.
QString tagged(char tag, const QString &text) { return QString(QLatin1Char(tag)) + QLatin1Char(':') + text; }

std::optional<QString> untag(const QVariant &v, char tag)
{
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString s = v.toString();
    if (s.size() < 2 || s.at(0) != QLatin1Char(tag) || s.at(1) != QLatin1Char(':'))
        return std::nullopt;
    return s.mid(2);
}

// Preferences are a few kilobytes; a file far larger is not ours.
constexpr qint64 maxPreferencesFileBytes = 8 * 1024 * 1024;

QString asidePath(const QString &filePath)
{
    return filePath + QStringLiteral(".unreadable-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'"));
}

} // namespace

// The settings hold names and note identifiers: the file is made owner-only
// before the first write, and later writes keep the permissions they find.
static bool makeOwnerOnlyFile(const QString &filePath)
{
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (QFileInfo::exists(filePath))
        return QFile::setPermissions(filePath, ownerOnly);
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QFile file(filePath);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly);
}

UserDefaults::UserDefaults(const QString &filePath)
{
    screenFile(filePath);
    // Where the file in the way could not be moved, the preferences live beside it.
    const QString path = m_fallbackPath.value_or(filePath);
    makeOwnerOnlyFile(path);
    m_settings = std::make_unique<QSettings>(path, IniSettingsFormat::format());
    if (m_settings->status() == QSettings::FormatError) {
        m_settings.reset();
        if (setAside(path, QByteArray(), QStringLiteral("it could not be read")))
            makeOwnerOnlyFile(path);
        m_settings = std::make_unique<QSettings>(path, IniSettingsFormat::format());
    }
}

void UserDefaults::screenFile(const QString &filePath)
{
    const QFileInfo info(filePath);
    if (!info.exists() && !info.isSymLink())
        return;
    // A pipe, a device or a folder in its place would block the start, or
    // read without end: it is moved aside, never opened.
    if (!info.isFile()) {
        if (!setAside(filePath, QByteArray(), QStringLiteral("it is not a plain file")))
            m_fallbackPath = filePath + QStringLiteral(".replacement");
        return;
    }
    if (info.size() > maxPreferencesFileBytes) {
        setAside(filePath, QByteArray(), QStringLiteral("it is too large to be a preferences file"));
        return;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return; // QSettings reports what it cannot read
    const QByteArray data = file.read(maxPreferencesFileBytes + 1);
    file.close();
    // The reader leaves such values out anyway; the file as it was is kept beside.
    const IniSettingsFormat::Parsed parsed = IniSettingsFormat::parse(data);
    if (parsed.refused > 0 && parsed.wellFormed)
        setAside(filePath, IniSettingsFormat::serialize(parsed.values),
                 QStringLiteral("%1 value(s) in it are of a kind this program never writes").arg(parsed.refused));
}

bool UserDefaults::setAside(const QString &filePath, const QByteArray &kept, const QString &why)
{
    const QString aside = asidePath(filePath);
    if (!QFile::rename(filePath, aside)) {
        // Never deleted: what is there stays for the user to look at.
        AppLog::log(AppLog::Category::app, QStringLiteral("preferences file %1 could not be moved aside: %2").arg(filePath, why),
                    AppLog::Level::Error);
        return false;
    }
    m_setAsidePath = aside;
    if (!kept.isEmpty() && makeOwnerOnlyFile(filePath)) {
        QFile file(filePath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(kept);
    }
    AppLog::log(AppLog::Category::app,
                QStringLiteral("preferences file moved aside to %1: %2; %3").arg(aside, why,
                    kept.isEmpty() ? QStringLiteral("starting with default preferences") : QStringLiteral("the other values are kept")),
                AppLog::Level::Error);
    return true;
}

std::optional<QString> UserDefaults::openingNotice() const
{
    if (m_fallbackPath)
        return QCoreApplication::translate("UserDefaults", "Your preferences file isn't a regular file, so it was left as it is. "
                                                           "Preferences are kept in %1 for now.")
            .arg(*m_fallbackPath);
    if (m_setAsidePath)
        return QCoreApplication::translate("UserDefaults", "Your preferences file couldn't be read as it was. "
                                                           "It's kept as %1, and what could be read of it is used.")
            .arg(*m_setAsidePath);
    return std::nullopt;
}

UserDefaults::~UserDefaults() { m_settings->sync(); }

QString UserDefaults::filePath() const { return m_settings->fileName(); }

bool UserDefaults::contains(const QString &key) const { return m_settings->contains(settingsKey(key)); }

void UserDefaults::remove(const QString &key) { m_settings->remove(settingsKey(key)); }

QStringList UserDefaults::keys() const { return m_settings->allKeys(); }

QVariant UserDefaults::raw(const QString &key) const { return m_settings->value(settingsKey(key)); }

void UserDefaults::put(const QString &key, const QVariant &value) { m_settings->setValue(settingsKey(key), value); }

UserDefaults::Read<bool> UserDefaults::boolValue(const QString &key) const
{
    Read<bool> r;
    const QVariant v = raw(key);
    if (!v.isValid())
        return r;
    if (auto s = untag(v, 'b'); s && (*s == QLatin1String("true") || *s == QLatin1String("false"))) {
        r.status = Read<bool>::Status::Ok;
        r.value = *s == QLatin1String("true");
        return r;
    }
    r.status = Read<bool>::Status::WrongType;
    return r;
}

UserDefaults::Read<qint64> UserDefaults::intValue(const QString &key) const
{
    Read<qint64> r;
    const QVariant v = raw(key);
    if (!v.isValid())
        return r;
    bool ok = false;
    if (auto s = untag(v, 'i')) {
        const qint64 n = s->toLongLong(&ok);
        if (ok) {
            r.status = Read<qint64>::Status::Ok;
            r.value = n;
            return r;
        }
    }
    r.status = Read<qint64>::Status::WrongType;
    return r;
}

UserDefaults::Read<double> UserDefaults::doubleValue(const QString &key) const
{
    Read<double> r;
    const QVariant v = raw(key);
    if (!v.isValid())
        return r;
    bool ok = false;
    // An integer is a number too.
    auto s = untag(v, 'd');
    if (!s)
        s = untag(v, 'i');
    if (s) {
        const double n = s->toDouble(&ok);
        if (ok) {
            r.status = Read<double>::Status::Ok;
            r.value = n;
            return r;
        }
    }
    r.status = Read<double>::Status::WrongType;
    return r;
}

UserDefaults::Read<QString> UserDefaults::stringValue(const QString &key) const
{
    Read<QString> r;
    const QVariant v = raw(key);
    if (!v.isValid())
        return r;
    if (auto s = untag(v, 's')) {
        r.status = Read<QString>::Status::Ok;
        r.value = *s;
        return r;
    }
    r.status = Read<QString>::Status::WrongType;
    return r;
}

UserDefaults::Read<QStringList> UserDefaults::stringListValue(const QString &key) const
{
    Read<QStringList> r;
    const QVariant v = raw(key);
    if (!v.isValid())
        return r;
    // INI gives a one-element list back as a plain text, and an empty list as
    // an invalid value; a list is therefore stored with a marker element.
    if (v.typeId() == QMetaType::QStringList) {
        QStringList list = v.toStringList();
        if (!list.isEmpty() && list.first() == QLatin1String("@list")) {
            list.removeFirst();
            r.status = Read<QStringList>::Status::Ok;
            r.value = list;
            return r;
        }
    } else if (v.typeId() == QMetaType::QString && v.toString() == QLatin1String("@list")) {
        r.status = Read<QStringList>::Status::Ok;
        return r;
    }
    r.status = Read<QStringList>::Status::WrongType;
    return r;
}

UserDefaults::Read<QByteArray> UserDefaults::dataValue(const QString &key) const
{
    Read<QByteArray> r;
    const QVariant v = raw(key);
    if (!v.isValid())
        return r;
    if (v.typeId() == QMetaType::QByteArray) {
        r.status = Read<QByteArray>::Status::Ok;
        r.value = v.toByteArray();
        return r;
    }
    r.status = Read<QByteArray>::Status::WrongType;
    return r;
}

void UserDefaults::setBool(const QString &key, bool value) { put(key, tagged('b', value ? QStringLiteral("true") : QStringLiteral("false"))); }
void UserDefaults::setInt(const QString &key, qint64 value) { put(key, tagged('i', QString::number(value))); }
void UserDefaults::setDouble(const QString &key, double value) { put(key, tagged('d', QString::number(value, 'g', 17))); }
void UserDefaults::setString(const QString &key, const QString &value) { put(key, tagged('s', value)); }
void UserDefaults::setStringList(const QString &key, const QStringList &value)
{
    QStringList list{QStringLiteral("@list")};
    list += value;
    put(key, list);
}
void UserDefaults::setData(const QString &key, const QByteArray &value) { put(key, value); }

void UserDefaults::sync() { m_settings->sync(); }
