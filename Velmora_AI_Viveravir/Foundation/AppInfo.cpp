/*
 * Looks up configuration entries in a JSON object read from disk, with environment variables
 * winning over it. main() picks a path with locate(), loads it through fromFile() and keeps the
 * result for the life of the process. The readers stack: nonEmptyString() filters string(), which
 * filters value(), so the override rule lives in value() alone.
 */
#include "AppInfo.h"
#include "Foundation/LogCategories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <mutex>

AppInfo::AppInfo(QJsonObject values, QProcessEnvironment environment)
    : m_values(std::move(values))
    , m_environment(std::move(environment))
{
}

AppInfo AppInfo::fromFile(const QString &path, const QProcessEnvironment &environment)
{
    QJsonObject values;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        // A top-level array parses without error, so isObject() is asked too. A file that cannot
        // be opened skips this block and leaves no warning.
        if (error.error == QJsonParseError::NoError && doc.isObject())
            values = doc.object();
        else
            qCWarning(lcApp, "[AppInfo] %s is not a JSON object; using defaults", qUtf8Printable(path));
    }
    return AppInfo(values, environment);
}

QString AppInfo::locate(const QString &programDir)
{
    const QString beside = QDir(programDir).filePath(QStringLiteral("Info.json"));
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(VELMORA_DATA_DIR_FROM_BIN "/Info.json")));
}

const AppInfo &AppInfo::main()
{
    static const AppInfo info = [] {
        // applicationDirPath() needs an application object. A first call made before one exists
        // searches from the current directory, and that result stays for the whole run.
        const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
        return fromFile(locate(dir));
    }();
    return info;
}

QString AppInfo::environmentName(const QString &key) { return QStringLiteral("VELMORA_") + key; }

std::optional<QJsonValue> AppInfo::value(const QString &key) const
{
    const QString env = environmentName(key);
    // A variable set to nothing still overrides the file: string() gives an empty text,
    // nonEmptyString() gives nullopt.
    if (m_environment.contains(env))
        return QJsonValue(m_environment.value(env));
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd() || it->isUndefined())
        return std::nullopt;
    return *it;
}

std::optional<QString> AppInfo::string(const QString &key) const
{
    const auto v = value(key);
    if (!v || !v->isString())
        return std::nullopt;
    return v->toString();
}

std::optional<QString> AppInfo::nonEmptyString(const QString &key) const
{
    auto s = string(key);
    if (!s || s->isEmpty())
        return std::nullopt;
    return s;
}
