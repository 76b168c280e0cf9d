#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UserDefaults;

// The reference build's "dev." switches in its preferences, as one
// observable object: every reader binds here, so a write from the design
// debug menu redraws every open view at once. Each key has one default,
// used by every reader.
class DeveloperSwitches : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(bool showSampleNotes READ showSampleNotes WRITE setShowSampleNotes NOTIFY showSampleNotesChanged)
    Q_PROPERTY(int bgDownloadStyle READ bgDownloadStyle WRITE setBgDownloadStyle NOTIFY bgDownloadStyleChanged)
    Q_PROPERTY(int transcriptStyle READ transcriptStyle WRITE setTranscriptStyle NOTIFY transcriptStyleChanged)
    Q_PROPERTY(bool feedbackForceFailure READ feedbackForceFailure WRITE setFeedbackForceFailure NOTIFY feedbackForceFailureChanged)
public:
    static constexpr const char *showSampleNotesKey = "dev.showSampleNotes";
    static constexpr const char *bgDownloadStyleKey = "dev.bgDownloadStyle";
    static constexpr const char *transcriptStyleKey = "dev.transcriptStyle";
    static constexpr const char *feedbackForceFailureKey = "dev.feedbackForceFailure";

    explicit DeveloperSwitches(UserDefaults &defaults, QObject *parent = nullptr);

    bool showSampleNotes() const { return m_showSampleNotes; }
    int bgDownloadStyle() const { return m_bgDownloadStyle; }
    int transcriptStyle() const { return m_transcriptStyle; }
    bool feedbackForceFailure() const { return m_feedbackForceFailure; }
    // Each write goes to the preferences, even of an unchanged value.
    void setShowSampleNotes(bool show);
    void setBgDownloadStyle(int style);
    void setTranscriptStyle(int style);
    void setFeedbackForceFailure(bool fail);

    // The background-download treatments' titles: 1 to 10, "Off" otherwise.
    Q_INVOKABLE static QString downloadStyleTitle(int style);
    // The transcript layouts' names: 1 to 11, "Style <n>" otherwise.
    Q_INVOKABLE static QString transcriptStyleName(int style);

signals:
    void showSampleNotesChanged();
    void bgDownloadStyleChanged();
    void transcriptStyleChanged();
    void feedbackForceFailureChanged();

private:
    UserDefaults &m_defaults;
    bool m_showSampleNotes = false;
    int m_bgDownloadStyle = 1;
    int m_transcriptStyle = 1;
    bool m_feedbackForceFailure = false;
};
