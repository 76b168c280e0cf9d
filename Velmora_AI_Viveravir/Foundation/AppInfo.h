#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QProcessEnvironment>
#include <QString>
#include <optional>

// The information list: configuration that ships with the program
// ("Info.json" beside the binary in a build, in the data folder of an
// installed tree), never compiled in. Every key can be
// overridden by an environment variable named VELMORA_<key>, whose value is
// always text.
class AppInfo
{
public:
    AppInfo(QJsonObject values, QProcessEnvironment environment);

    // Reads the file; a missing or malformed file gives an empty list (every
    // reader then takes its default).
    static AppInfo fromFile(const QString &path,
                            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

    // Where a program in programDir finds its list: Info.json beside it
    // when there is one (a build folder), else the installed data folder
    // relative to it (bin/ -> share/velmora/).
    static QString locate(const QString &programDir);

    // The list of the running program, found by locate() from the
    // executable's folder. Loaded once and never changed afterwards.
    static const AppInfo &main();

    // The entry for a key as it stands, environment override first.
    std::optional<QJsonValue> value(const QString &key) const;

    // The entry when it is a text; nullopt when absent or of another type.
    std::optional<QString> string(const QString &key) const;

    // A non-empty text entry, or nullopt.
    std::optional<QString> nonEmptyString(const QString &key) const;

    static QString environmentName(const QString &key);

private:
    QJsonObject m_values;
    QProcessEnvironment m_environment;
};
