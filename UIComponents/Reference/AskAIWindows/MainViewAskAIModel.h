#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "States/ReferenceMainViewModel.h"
#include "Mocks/MockRecordingSurface.h"

// The main window's Ask-AI bar and the chat it opens: when the bar shows,
// which suggestions and placeholder it offers (about the meetings, or about
// the note open over the dashboard), and the chat panel's state, docked or
// filling the detail column.
class MainViewAskAIModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ReferenceMainViewModel *mainView READ mainView WRITE setMainView NOTIFY sourcesChanged)
    Q_PROPERTY(MockRecordingSurface *recording READ recording WRITE setRecording NOTIFY sourcesChanged)
    Q_PROPERTY(bool barAllowed READ barAllowed NOTIFY barChanged)
    Q_PROPERTY(bool barShown READ barShown NOTIFY barChanged)
    Q_PROPERTY(bool noteSuggestions READ noteSuggestions NOTIFY barChanged)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY barChanged)
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY barChanged)
    Q_PROPERTY(bool barFocused READ barFocused WRITE setBarFocused NOTIFY barFocusedChanged)
    Q_PROPERTY(bool chatOpen READ chatOpen NOTIFY chatChanged)
    Q_PROPERTY(QString chatPrompt READ chatPrompt NOTIFY chatChanged)
    Q_PROPERTY(bool chatQuick READ chatQuick NOTIFY chatChanged)
    Q_PROPERTY(bool chatFullScreen READ chatFullScreen NOTIFY chatChanged)
public:
    // Every suggestion carries this symbol; the bar does not draw it.
    static inline const QString suggestionIcon = QStringLiteral("slash.circle");

    using QObject::QObject;

    ReferenceMainViewModel *mainView() const { return m_mainView; }
    void setMainView(ReferenceMainViewModel *model);
    MockRecordingSurface *recording() const { return m_recording; }
    void setRecording(MockRecordingSurface *recording);

    // The window's place and the recording allow a bar.
    bool barAllowed() const;
    // ... and no chat stands in its place.
    bool barShown() const { return barAllowed() && !m_chatOpen; }
    bool noteSuggestions() const;
    QString placeholder() const;
    QStringList suggestions() const;
    bool barFocused() const { return m_barFocused; }
    void setBarFocused(bool focused);
    bool chatOpen() const { return m_chatOpen; }
    QString chatPrompt() const { return m_chatPrompt; }
    bool chatQuick() const { return m_chatQuick; }
    bool chatFullScreen() const { return m_chatFullScreen; }

    Q_INVOKABLE void pickSuggestion(const QString &label);
    Q_INVOKABLE void submit(const QString &text);
    // Full screen steps back to docked; docked closes.
    Q_INVOKABLE void close();
    Q_INVOKABLE void toggleFullScreen();
    // Closes the chat and opens the bar, focused, for the next question.
    Q_INVOKABLE void newChat();

signals:
    void sourcesChanged();
    void barChanged();
    void barFocusedChanged();
    void chatChanged();

private:
    void openChat(const QString &prompt, bool quick);
    void setChat(bool open, const QString &prompt, bool quick, bool fullScreen);

    QPointer<ReferenceMainViewModel> m_mainView;
    QPointer<MockRecordingSurface> m_recording;
    QString m_chatPrompt;
    bool m_chatOpen = false;
    bool m_chatQuick = false;
    bool m_chatFullScreen = false;
    bool m_barFocused = false;
};
