#pragma once

#include <QColor>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The brand symbol and wordmark as SVG path data. The symbol is two halves
// of a forward chevron in a 22 x 33 box; the wordmark repeats them and adds
// the seven letters of the name in a 128 x 33 box. All are filled even-odd.
namespace LogoArtwork {

inline constexpr QSizeF symbolViewBox{22, 33};
inline constexpr QSizeF wordmarkViewBox{128, 33};
inline constexpr unsigned symbolColorHex = 0x095AE9;
inline constexpr unsigned letterLightHex = 0x0B192D;
inline constexpr unsigned letterDarkHex = 0xF2F2F7;

const QStringList &symbolHalves();
const QStringList &wordmarkLetters();

} // namespace LogoArtwork

class LogoArtworkQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LogoArtwork)
    QML_SINGLETON
    Q_PROPERTY(QStringList symbolHalves READ symbolHalves CONSTANT)
    Q_PROPERTY(QStringList wordmarkLetters READ wordmarkLetters CONSTANT)
    Q_PROPERTY(QSizeF symbolViewBox READ symbolViewBox CONSTANT)
    Q_PROPERTY(QSizeF wordmarkViewBox READ wordmarkViewBox CONSTANT)
    Q_PROPERTY(QColor symbolColor READ symbolColor CONSTANT)
    // RGB as int: the QML lint knows no unsigned type.
    Q_PROPERTY(int letterLight READ letterLight CONSTANT)
    Q_PROPERTY(int letterDark READ letterDark CONSTANT)
public:
    using QObject::QObject;
    QStringList symbolHalves() const { return LogoArtwork::symbolHalves(); }
    QStringList wordmarkLetters() const { return LogoArtwork::wordmarkLetters(); }
    QSizeF symbolViewBox() const { return LogoArtwork::symbolViewBox; }
    QSizeF wordmarkViewBox() const { return LogoArtwork::wordmarkViewBox; }
    QColor symbolColor() const;
    int letterLight() const { return int(LogoArtwork::letterLightHex); }
    int letterDark() const { return int(LogoArtwork::letterDarkHex); }
};
