/*
 * Maps a keysym name to a translated label through a linear search of a fixed table, falling back
 * to the name itself.
 */
#include "Platform/Dictation/KeyEventSource.h"

#include <QCoreApplication>

QString HoldKeys::displayName(const QString &keysym)
{
    struct Name
    {
        const char *keysym;
        const char *text;
    };
    // QT_TRANSLATE_NOOP only marks the texts for extraction; the loop below translates the match
    // at each call, so both must use the same "HoldKeys" context.
    static const Name names[] = {
        {"Control_R", QT_TRANSLATE_NOOP("HoldKeys", "Right Ctrl")},
        {"Control_L", QT_TRANSLATE_NOOP("HoldKeys", "Left Ctrl")},
        {"Alt_R", QT_TRANSLATE_NOOP("HoldKeys", "Right Alt")},
        {"Alt_L", QT_TRANSLATE_NOOP("HoldKeys", "Left Alt")},
        {"ISO_Level3_Shift", QT_TRANSLATE_NOOP("HoldKeys", "AltGr")},
        {"Super_R", QT_TRANSLATE_NOOP("HoldKeys", "Right Super")},
        {"Super_L", QT_TRANSLATE_NOOP("HoldKeys", "Left Super")},
        {"Shift_R", QT_TRANSLATE_NOOP("HoldKeys", "Right Shift")},
        {"Menu", QT_TRANSLATE_NOOP("HoldKeys", "Menu")},
        {"Caps_Lock", QT_TRANSLATE_NOOP("HoldKeys", "Caps Lock")},
    };
    for (const Name &name : names) {
        if (keysym == QLatin1String(name.keysym))
            return QCoreApplication::translate("HoldKeys", name.text);
    }
    return keysym;
}
