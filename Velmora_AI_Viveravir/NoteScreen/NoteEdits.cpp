/*
 * Sends each edit of a note page's title, notes or summary to where the note lives at that moment.
 * Each save asks the target service anew, so a page that turns from live to saved needs no
 * rewiring here. Store results go through one reporting step, which does nothing on success.
 */
#include "NoteScreen/NoteEdits.h"

#include "Foundation/AppLog.h"
#include "NoteData/NotesStore.h"
#include "NoteScreen/NoteRecordingSession.h"

// The target function must be set, since every save calls it unchecked and an empty std::function
// throws. The toast function may be left empty.
NoteEdits::NoteEdits(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

void NoteEdits::report(const DataStatus &status, const QUuid &id, const QString &what)
{
    if (status)
        return;
    // The edit stays in the store's list, and every later edit of the note
    // saves the whole field again.
    AppLog::log(AppLog::Category::app,
                QStringLiteral("[NotePage] could not save the %1 of note %2: %3").arg(what, uuidText(id), status.error().description),
                AppLog::Level::Error);
    emit saveFailed(status.error().description);
    if (m_services.toast)
        m_services.toast(QStringLiteral("exclamationmark.triangle"), tr("Couldn't save your changes"),
                         tr("They stay here and are saved again with your next edit."));
}

void NoteEdits::saveTitle(const QString &text)
{
    // Emitted before the target is read, so it goes out even when nothing can be stored.
    emit titleSaving(text);
    const Target t = m_services.target();
    if (t.live) {
        if (!t.session)
            return;
        // The session takes the title whether or not it has a note yet; the store follows only
        // once there is an id.
        t.session->setTitleDraft(text);
        if (const auto id = t.session->currentNoteId(); id && t.store)
            report(t.store->renameNote(*id, text), *id, QStringLiteral("title"));
    } else if (t.store && t.noteId) {
        report(t.store->renameNote(*t.noteId, text), *t.noteId, QStringLiteral("title"));
    }
}

void NoteEdits::saveUserNotes(const QString &text)
{
    const Target t = m_services.target();
    if (t.live) {
        if (!t.session)
            return;
        t.session->setUserNotes(text);
        if (const auto id = t.session->currentNoteId(); id && t.store)
            report(t.store->setUserNotes(*id, text), *id, QStringLiteral("notes"));
    } else if (t.store && t.noteId) {
        report(t.store->setUserNotes(*t.noteId, text), *t.noteId, QStringLiteral("notes"));
    }
}

void NoteEdits::saveSummaryMarkdown(const QString &text)
{
    const Target t = m_services.target();
    // In live mode the page's own noteId is ignored, and without a session there is no id at all.
    const auto id = t.live ? (t.session ? t.session->currentNoteId() : std::nullopt) : t.noteId;
    if (id && t.store) {
        report(t.store->updateSummaryMarkdown(*id, text), *id, QStringLiteral("summary"));
        return;
    }
    // The live note is not stored yet: the recording keeps the edit until
    // the note exists, as it keeps the notes.
    if (t.live && t.session)
        t.session->setPendingSummaryMarkdown(text);
}
