#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSettings>

// The preferences file's INI syntax, read and written by the program itself
// rather than by QSettings' own INI format. That one decodes "@Variant(...)"
// values with QDataStream, recursively and without a depth limit, so a
// crafted file could overflow the stack at the first read; this one makes
// only the values the program writes (texts, lists of texts, data, an empty
// list) and refuses every other "@" form without decoding it. It reads the
// same syntax QSettings' INI files have, so files written before read alike.
class IniSettingsFormat
{
public:
    struct Parsed
    {
        QSettings::SettingsMap values;
        int refused = 0;        // values of a kind the program never writes, left out
        bool wellFormed = true; // false where QSettings would report a format error
    };

    // The format to open a QSettings with; registered once.
    static QSettings::Format format();

    static Parsed parse(QByteArrayView data);
    static QByteArray serialize(const QSettings::SettingsMap &values);
};
