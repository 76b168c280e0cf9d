/*
 * Builds note pages and keeps them in step with the application. make() wires what both kinds
 * share; makeLivePage() and makeOpenedPage() add the mode, the note and the actions for back and
 * delete. Later changes reach the pages through the host's own signals: a slot is called, reads
 * the current value from its function and emits it to the pages made so far.
 */
#include "NoteScreen/NotePageHost.h"

#include "NoteData/NotesStore.h"
#include "NoteData/UserNameStore.h"
#include "NoteScreen/NotePageModel.h"
#include "Recording/RecordingState.h"

#include <QQmlEngine>

NotePageHost::NotePageHost(Services services, QObject *parent)
    : QObject(parent)
    , m_s(std::move(services))
{
}

NotePageHost::~NotePageHost() = default;

void NotePageHost::modalPresentedChanged()
{
    emit modalChanged(m_s.modalPresented && m_s.modalPresented());
}

void NotePageHost::openedNoteChanged()
{
    emit openedNoteIdChanged(m_s.openedNoteId ? m_s.openedNoteId() : QString());
}

NotePageModel *NotePageHost::make(QObject *owner)
{
    auto *page = new NotePageModel(owner);
    // A QObject without a parent that an invokable returns would pass to the QML engine, which
    // could then collect it; C++ ownership rules that out.
    QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
    page->setServices(m_s.page);
    page->setRecordingState(&m_s.recording);
    page->setNotesStore(&m_s.notes);
    page->setToast(m_s.toast);
    page->setParticipants(m_s.participants);
    page->setMyName(m_s.userName.resolvedName());
    connect(&m_s.userName, &UserNameStore::displayNameChanged, page,
            [page, &names = m_s.userName] { page->setMyName(names.resolvedName()); });
    // The signal carries only later changes, so the present state is set first.
    page->setModalPresented(m_s.modalPresented && m_s.modalPresented());
    connect(this, &NotePageHost::modalChanged, page, &NotePageModel::setModalPresented);
    return page;
}

NotePageModel *NotePageHost::makeLivePage(QObject *owner)
{
    NotePageModel *page = make(owner);
    page->setMode(NotePageModel::Mode::live);
    // An empty std::function would throw when the signal called it, so it is left unconnected.
    if (m_s.liveBack)
        connect(page, &NotePageModel::backRequested, this, m_s.liveBack);
    if (m_s.liveDelete)
        connect(page, &NotePageModel::deleteRequested, this, m_s.liveDelete);
    return page;
}

NotePageModel *NotePageHost::makeOpenedPage(QObject *owner)
{
    NotePageModel *page = make(owner);
    page->setMode(NotePageModel::Mode::ready);
    page->setNoteIdText(m_s.openedNoteId ? m_s.openedNoteId() : QString());
    connect(this, &NotePageHost::openedNoteIdChanged, page, &NotePageModel::setNoteIdText);
    if (m_s.openedBack)
        connect(page, &NotePageModel::backRequested, this, m_s.openedBack);
    if (m_s.openedDelete)
        connect(page, &NotePageModel::deleteRequested, this, m_s.openedDelete);
    return page;
}
