/*
 * Reads an os-release style file into a key-value table and picks the most descriptive system name
 * it holds, while the machine name comes from uname. A file that cannot be opened leaves the table
 * empty, so the same chain of fallbacks ends at Qt's own answer.
 */
#include "OsRelease.h"

#include <QFile>
#include <QHash>
#include <QSysInfo>
#include <sys/utsname.h>

namespace OsRelease {

namespace {

// Values may be quoted with single or double quotes, with backslash escapes.
QString unquote(QString value)
{
    value = value.trimmed();
    // The size check keeps a lone quote character, which is both front and back, from being taken
    // for a quoted pair.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front()) {
        value = value.mid(1, value.size() - 2);
        value.replace(QLatin1String("\\\""), QLatin1String("\""));
        value.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    }
    return value;
}

} // namespace

QString versionText(const QString &path)
{
    QHash<QString, QString> fields;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // Lines without a key before the equals sign are skipped; a repeated key keeps its
            // last value.
            if (eq > 0)
                fields.insert(line.left(eq), unquote(line.mid(eq + 1)));
        }
    }
    if (!fields.value(QStringLiteral("PRETTY_NAME")).isEmpty())
        return fields.value(QStringLiteral("PRETTY_NAME"));
    const QString name = fields.value(QStringLiteral("NAME"));
    QString version = fields.value(QStringLiteral("VERSION"));
    if (version.isEmpty())
        version = fields.value(QStringLiteral("VERSION_ID"));
    // NAME "Debian" with VERSION_ID "12" gives "Debian 12".
    if (!name.isEmpty())
        return version.isEmpty() ? name : name + QLatin1Char(' ') + version;
    return QSysInfo::prettyProductName();
}

QString machine()
{
    struct utsname info {};
    if (uname(&info) != 0)
        return {};
    return QString::fromLocal8Bit(info.machine);
}

} // namespace OsRelease
