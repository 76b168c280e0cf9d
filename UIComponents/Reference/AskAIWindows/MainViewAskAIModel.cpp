#include "AskAIWindows/MainViewAskAIModel.h"

#include "States/ReferenceMainViewModel.h"
#include "Mocks/MockRecordingSurface.h"

using Status = MockRecordingSurface::Status;

void MainViewAskAIModel::setMainView(ReferenceMainViewModel *model)
{
    if (model == m_mainView)
        return;
    if (m_mainView)
        disconnect(m_mainView, nullptr, this, nullptr);
    m_mainView = model;
    if (model) {
        connect(model, &ReferenceMainViewModel::navChanged, this, &MainViewAskAIModel::barChanged);
        connect(model, &ReferenceMainViewModel::openedNoteChanged, this, &MainViewAskAIModel::barChanged);
        connect(model, &QObject::destroyed, this, &MainViewAskAIModel::barChanged);
    }
    emit sourcesChanged();
    emit barChanged();
}

void MainViewAskAIModel::setRecording(MockRecordingSurface *recording)
{
    if (recording == m_recording)
        return;
    if (m_recording)
        disconnect(m_recording, nullptr, this, nullptr);
    m_recording = recording;
    if (recording) {
        connect(recording, &RecordingSurface::statusChanged, this, &MainViewAskAIModel::barChanged);
        connect(recording, &QObject::destroyed, this, &MainViewAskAIModel::barChanged);
    }
    emit sourcesChanged();
    emit barChanged();
}

bool MainViewAskAIModel::barAllowed() const
{
    if (!m_mainView || !m_recording)
        return false;
    const auto kind = m_mainView->navSelection().kind;
    if (kind == NavSelection::Kind::settings || kind == NavSelection::Kind::askAI)
        return false;
    switch (m_recording->status()) {
    case Status::idle: return true;
    case Status::preparing: return !m_recording->resumingFromScheduled();
    case Status::scheduled:
    case Status::recording:
    case Status::paused:
    case Status::summarizing: return false;
    }
    return false;
}

bool MainViewAskAIModel::noteSuggestions() const
{
    return m_mainView && m_mainView->hasOpenedNote();
}

QString MainViewAskAIModel::placeholder() const
{
    return noteSuggestions() ? tr("Ask about this meeting") : tr("Ask anything");
}

QStringList MainViewAskAIModel::suggestions() const
{
    if (noteSuggestions())
        return {tr("Summarize key points"), tr("List action items"), tr("Draft follow-up email")};
    return {tr("Summarize my week"), tr("What did I miss?"), tr("Open action items"), tr("Prep for next meeting")};
}

void MainViewAskAIModel::setBarFocused(bool focused)
{
    if (focused == m_barFocused)
        return;
    m_barFocused = focused;
    emit barFocusedChanged();
}

void MainViewAskAIModel::setChat(bool open, const QString &prompt, bool quick, bool fullScreen)
{
    if (open == m_chatOpen && prompt == m_chatPrompt && quick == m_chatQuick && fullScreen == m_chatFullScreen)
        return;
    const bool barWas = barShown();
    m_chatOpen = open;
    m_chatPrompt = prompt;
    m_chatQuick = quick;
    m_chatFullScreen = fullScreen;
    emit chatChanged();
    if (barWas != barShown())
        emit barChanged();
}

void MainViewAskAIModel::openChat(const QString &prompt, bool quick)
{
    setChat(true, prompt, quick, false);
}

void MainViewAskAIModel::pickSuggestion(const QString &label) { openChat(label, true); }

// The bar sends only non-blank text and hands it over as typed.
void MainViewAskAIModel::submit(const QString &text) { openChat(text, false); }

void MainViewAskAIModel::close()
{
    if (!m_chatOpen)
        return;
    if (m_chatFullScreen)
        setChat(true, m_chatPrompt, m_chatQuick, false);
    else
        setChat(false, QString(), m_chatQuick, false);
}

void MainViewAskAIModel::toggleFullScreen()
{
    if (m_chatOpen)
        setChat(true, m_chatPrompt, m_chatQuick, !m_chatFullScreen);
}

void MainViewAskAIModel::newChat()
{
    setChat(false, QString(), m_chatQuick, false);
    setBarFocused(true);
}
