#pragma once

#include "Recording/RecordingSurface.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

class DownloadProgress;

// What the quick-access card shows and does: the typed note, which action
// the bottom bar offers, the recording's elapsed time, and the keys of the
// editor. It reads the recording and the downloads through their surfaces;
// the window controller hands it the callbacks of the window it wires.
class QuickAccessViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the quick-access window controller")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(PanelState panelState READ panelState NOTIFY stateChanged)
    Q_PROPERTY(bool isRecordingActive READ isRecordingActive NOTIFY stateChanged)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY stateChanged)
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY stateChanged)
    Q_PROPERTY(bool actionEnabled READ actionEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool showsReturnHint READ showsReturnHint NOTIFY stateChanged)
    Q_PROPERTY(QString characterCountText READ characterCountText NOTIFY textChanged)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)
    Q_PROPERTY(int elapsed READ elapsed NOTIFY elapsedChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY elapsedChanged)
    Q_PROPERTY(QList<float> levels READ levels NOTIFY levelsChanged)

public:
    enum class PanelState { ready, starting, recording, summarizing, permissionsNeeded, downloading };
    Q_ENUM(PanelState)

    struct Callbacks
    {
        // Before the recording is asked to stop.
        std::function<void()> onStop;
        std::function<void()> onOpenInNotes;
        std::function<void()> onOpenPermissions;
        std::function<void()> onDismiss;
        std::function<void()> onResizeBegan;
        std::function<void(double)> onResizeChanged;
    };

    struct Options
    {
        // Recording waits for every model, and the percent is their mean;
        // otherwise the speech model alone gates it.
        bool waitsForAllModels = false;
    };

    QuickAccessViewModel(RecordingSurface *recording, QuickNoteSink *notes, DownloadProgress *downloads,
                         Callbacks callbacks, std::function<QDateTime()> clock, QObject *parent = nullptr);

    static PanelState panelStateFor(bool canRecord, bool speechModelReady, int downloadPercent,
                                    RecordingSurface::Status status);

    void setOptions(const Options &options);
    // Whether the microphone may be recorded (true until told otherwise).
    bool canRecord() const { return m_canRecord; }
    void setCanRecord(bool canRecord);
    // The speech model's progress as a whole percent, halves away from zero.
    static int downloadPercentFor(double transcriptionProgress);
    // The mean of both models' progress as a whole percent, halves away from zero.
    static int downloadPercentFor(double transcriptionProgress, double summaryProgress);
    // Whether the elapsed-time clock runs (only during a recording).
    bool elapsedClockRunning() const { return m_timer.isActive(); }
    static QString elapsedTextFor(int seconds);

    QString text() const { return m_text; }
    void setText(const QString &text);
    PanelState panelState() const;
    int downloadPercent() const;
    bool isRecordingActive() const;
    bool isPaused() const;
    QString actionTitle() const;
    bool actionEnabled() const;
    bool showsReturnHint() const { return panelState() == PanelState::ready; }
    // Counted as a reader counts them: an emoji of several code points is one.
    QString characterCountText() const;
    QString placeholder() const { return tr("Type a quick note\u2026"); }
    // Why the last note could not be saved; its text stays in the editor.
    QString saveError() const { return m_saveError; }
    void setSaveError(const QString &error);
    int elapsed() const { return m_elapsed; }
    QString elapsedText() const { return elapsedTextFor(m_elapsed); }
    QList<float> levels() const;

    // Return in the editor: whether the view handled it (else it types a line break).
    Q_INVOKABLE bool returnPressed(bool shift, bool command);
    // The bar's action button.
    Q_INVOKABLE void triggerAction();
    Q_INVOKABLE void pauseResume();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void openInNotes();
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void resizeBegan();
    Q_INVOKABLE void resizeChanged(double upward);

    // The elapsed-time tick (every half second while shown).
    void tick();
    void updateTimer();

signals:
    void textChanged();
    void saveErrorChanged();
    void stateChanged();
    void elapsedChanged();
    void levelsChanged();

private:
    void statusChanged();
    void submitNote();

    QPointer<RecordingSurface> m_recording;
    QuickNoteSink *m_notes;
    QPointer<DownloadProgress> m_downloads;
    bool m_canRecord = true;
    Options m_options;
    Callbacks m_cb;
    std::function<QDateTime()> m_clock;
    QString m_text;
    QString m_saveError;
    int m_elapsed = 0;
    bool m_sawSession = false;
    QTimer m_timer;
};
