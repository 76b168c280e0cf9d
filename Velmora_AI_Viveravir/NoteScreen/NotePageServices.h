#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

// What the note page reaches outside itself: the clipboard, the opening of
// an address, usage events and the clock. standard() is the desktop's.
struct NotePageServices
{
    // Replaces the clipboard's contents with plain text.
    std::function<void(const QString &)> copyText;
    // True when the desktop opened it.
    std::function<bool(const QUrl &)> openUrl;
    std::function<void(const QString &, const QVariantMap &)> track;
    std::function<QDateTime()> now;

    static NotePageServices standard();
};
