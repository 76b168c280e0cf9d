/*
 * Binds the note page's outside calls to the Qt desktop, so a host can replace any of these
 * functions without touching the page.
 */
#include "NoteScreen/NotePageServices.h"

#include "Foundation/UsageEvents.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

NotePageServices NotePageServices::standard()
{
    NotePageServices s;
    s.copyText = [](const QString &text) {
        // With no clipboard the copy is skipped silently, since copyText returns nothing.
        if (QClipboard *clipboard = QGuiApplication::clipboard()) {
            clipboard->clear();
            clipboard->setText(text);
        }
    };
    s.openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    s.track = [](const QString &event, const QVariantMap &properties) { trackEvent(event, properties); };
    s.now = [] { return QDateTime::currentDateTime(); };
    return s;
}
