#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The brand family by weight, with the system font as fallback. Inter from
// the distribution stands in for the brand's own files, which are not ours
// to ship.
namespace AppFonts {

// The font files in the resources, in registration order.
QStringList bundledFiles();
// Registers every bundled face once; later calls do nothing. A missing or
// unreadable file is skipped.
void registerBundledFonts();
// Registers the given files (the registration step itself, for tests).
void registerFiles(const QStringList &paths);
// The application's default font: the brand family, when registered, at the
// size of `base` (the system font); `base` unchanged otherwise.
QFont defaultFont(const QFont &base);
// Makes that the application's font, so text that names no family (body
// text, fields, menus, the tray) is in the brand family too.
void useAsApplicationDefault();

// The face name for a QFont weight: "Thin", "Light", "Regular", "Medium",
// "SemiBold", "Bold", "Heavy" or "Black"; any other weight is "Regular".
QString weightName(int weight);
// The weight of that face.
int faceWeight(int weight);

// The brand family when a face of it is registered, else the system family.
QString family();
// The brand face for the weight at `size` logical pixels, or the system font
// of that weight and size when the face is not available.
QFont font(int weight, double size);
bool hasFace(int weight);

// The fixed-pitch family for numbered and tabular text: DejaVu Sans Mono
// (fonts-dejavu-core) when the machine has it, else fontconfig's
// "monospace" alias.
QString monospaceFamily();
// A fixed-pitch font of that weight at `size` logical pixels.
QFont monospaceFont(int weight, double size);

} // namespace AppFonts

class AppFontsQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AppFonts)
    QML_SINGLETON
    Q_PROPERTY(QString monospaceFamily READ monospaceFamily CONSTANT)
public:
    using QObject::QObject;
    QString monospaceFamily() const { return AppFonts::monospaceFamily(); }
    Q_INVOKABLE QFont monospace(int weight, double size) const { return AppFonts::monospaceFont(weight, size); }
    Q_INVOKABLE QFont font(int weight, double size, double tracking = 0) const
    {
        QFont f = AppFonts::font(weight, size);
        if (tracking != 0)
            f.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
        return f;
    }
    Q_INVOKABLE QString weightName(int weight) const { return AppFonts::weightName(weight); }
};
