#include "Reference/Exploration/NotePageGallery.h"

qreal NotePageGallery::controlRadius(const QString &symbol, qreal size)
{
    if (symbol == QLatin1String("stop.fill"))
        return size * 0.28;
    return size / 2;
}

namespace {
QString styledRun(const QString &text, const QColor &color, bool keepBlanks)
{
    QString escaped = text.toHtmlEscaped();
    // Styled text folds runs of blanks into one; a one-line text keeps every
    // blank as typed (a wrapping one needs its blanks to break at).
    if (keepBlanks)
        escaped.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    return QStringLiteral("<font color=\"%1\">%2</font>").arg(color.name(QColor::HexRgb), escaped);
}
} // namespace

QString NotePageGallery::twoToneMarkup(const QString &finished, const QString &pending, const QColor &finishedColor,
                                       const QColor &pendingColor)
{
    return styledRun(finished, finishedColor, false) + styledRun(pending, pendingColor, false);
}

QString NotePageGallery::titleMarkup(const QString &title, const QColor &titleColor, const QColor &suffixColor)
{
    return styledRun(title, titleColor, true) + styledRun(QStringLiteral("  @Today"), suffixColor, true);
}
