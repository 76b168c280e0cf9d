#include "UserDefaults.h"

#include "Foundation/AppLog.h"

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
QString tagged(char tag, const QString &text) { return QString(QChar(tag)) + QLatin1Char(':') + text; }

std::optional<QString> untag(const QVariant &v, char tag)
{
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString s = v.toString();
    if (s.size() < 2 || s.at(0) != QLatin1Char(tag) || s.at(1) != QLatin1Char(':'))
        return std::nullopt;
    return s.mid(2);
}

// QSettings decodes a value that reads "@Variant(...)" with QDataStream,
// recursively and without a depth limit, so a crafted file can overflow the
// stack at the first read. The program never writes such values (texts
// starting with '@' are written as "@@"), so they are dropped before QSettings
// sees the file. The scan follows QSettings' INI syntax: logical lines that
// go on inside quotes and after a backslash, ';' comments, ','-separated lists
// and backslash escapes.
class IniValueScreen
{
public:
    // The file without its lines that hold such a value; `dropped` counts them.
    static QByteArray screened(const QByteArray &data, int &dropped)
    {
        QByteArray out;
        out.reserve(data.size());
        dropped = 0;
        qsizetype pos = 0;
        while (pos < data.size()) {
            const qsizetype start = pos;
            qsizetype equals = -1;
            bool inQuotes = false;
            while (pos < data.size()) {
                const char ch = data.at(pos);
                if (ch == '\\') {
                    pos += 2;
                    continue;
                }
                if (ch == '"')
                    inQuotes = !inQuotes;
                else if (ch == '=' && !inQuotes && equals < 0)
                    equals = pos;
                else if ((ch == '\n' || ch == '\r' || ch == ';') && !inQuotes)
                    break;
                ++pos;
            }
            // A comment runs to the end of its physical line.
            while (pos < data.size() && data.at(pos) != '\n' && data.at(pos) != '\r')
                ++pos;
            while (pos < data.size() && (data.at(pos) == '\n' || data.at(pos) == '\r'))
                ++pos;
            pos = std::min(pos, data.size());
            const QByteArrayView line(data.constData() + start, pos - start);
            if (equals >= 0 && decodesAsVariant(QByteArrayView(data.constData() + equals + 1, pos - equals - 1))) {
                ++dropped;
                continue;
            }
            out.append(line);
        }
        return out;
    }

private:
    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Whether an element of the value, once unescaped, starts with "@Variant(".
    static bool decodesAsVariant(QByteArrayView value)
    {
        static constexpr char marker[] = "@Variant(";
        constexpr qsizetype markerLength = sizeof(marker) - 1;
        qsizetype matched = 0;
        bool atElementStart = true, inQuotes = false, candidate = true;
        auto feed = [&](char32_t c) {
            if (!candidate || matched >= markerLength)
                return;
            if (c == char32_t(uchar(marker[matched])))
                ++matched;
            else
                candidate = false;
        };
        for (qsizetype i = 0; i < value.size();) {
            const char ch = value.at(i);
            if (atElementStart) {
                if (ch == ' ' || ch == '\t' || (inQuotes && (ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v'))) {
                    ++i;
                    continue;
                }
                atElementStart = false;
                matched = 0;
                candidate = true;
            }
            if (ch == '"') {
                inQuotes = !inQuotes;
                ++i;
            } else if (ch == ',' && !inQuotes) {
                if (matched >= markerLength)
                    return true;
                atElementStart = true;
                ++i;
            } else if ((ch == ';' || ch == '\n' || ch == '\r') && !inQuotes) {
                break;
            } else if (ch == '\\' && i + 1 < value.size()) {
                const char e = value.at(i + 1);
                i += 2;
                if (e == 'x') {
                    char32_t v = 0;
                    while (i < value.size() && hexValue(value.at(i)) >= 0)
                        v = (v << 4 | char32_t(hexValue(value.at(i++)))) & 0x1fffff;
                    feed(v);
                } else if (e >= '0' && e <= '7') {
                    char32_t v = char32_t(e - '0');
                    while (i < value.size() && value.at(i) >= '0' && value.at(i) <= '7')
                        v = (v << 3 | char32_t(value.at(i++) - '0')) & 0x1fffff;
                    feed(v);
                } else if (e != '\n' && e != '\r') {
                    feed(char32_t(uchar(e))); // \a, \n and the like never make the marker
                }
            } else {
                feed(char32_t(uchar(ch)));
                ++i;
            }
            if (matched >= markerLength && candidate)
                return true;
        }
        return matched >= markerLength;
    }
};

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
    makeOwnerOnlyFile(filePath);
    m_settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
    if (m_settings->status() == QSettings::FormatError) {
        m_settings.reset();
        setAside(filePath, QByteArray(), QStringLiteral("it could not be read"));
        makeOwnerOnlyFile(filePath);
        m_settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
    }
}

void UserDefaults::screenFile(const QString &filePath)
{
    const QFileInfo info(filePath);
    if (!info.isFile())
        return;
    if (info.size() > maxPreferencesFileBytes) {
        setAside(filePath, QByteArray(), QStringLiteral("it is too large to be a preferences file"));
        return;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return; // QSettings reports what it cannot read
    const QByteArray data = file.read(maxPreferencesFileBytes + 1);
    file.close();
    int dropped = 0;
    const QByteArray kept = IniValueScreen::screened(data, dropped);
    if (dropped > 0)
        setAside(filePath, kept, QStringLiteral("%1 value(s) in it are of a kind this program never writes").arg(dropped));
}

void UserDefaults::setAside(const QString &filePath, const QByteArray &kept, const QString &why)
{
    const QString aside = asidePath(filePath);
    if (!QFile::rename(filePath, aside)) {
        // Reading it as it stands is what must not happen: start empty.
        QFile::remove(filePath);
        AppLog::log(AppLog::Category::app, QStringLiteral("preferences file %1 was removed: %2, and it could not be moved aside").arg(filePath, why),
                    AppLog::Level::Error);
        return;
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
