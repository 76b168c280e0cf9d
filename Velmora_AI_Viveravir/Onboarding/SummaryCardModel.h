#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>

class DelayScheduler;
class ScheduledCall;

// The welcome page's demo note as a film: a meeting being recorded, a click
// on "Generate notes", the summary streaming in, the ask bar rising and
// being hovered. Nothing is real. The script runs only while the card is
// live (animated and motion not reduced), `plays` times from each start,
// then holds its last frame so that a page left alone stops redrawing; a
// card that is not live shows the finished note.
class SummaryCardModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(bool animated READ animated WRITE setAnimated NOTIFY liveChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY liveChanged)
    Q_PROPERTY(bool live READ live NOTIFY liveChanged)
    // Held, a live card keeps the frame it has reached and its script waits:
    // nothing on it moves (the view's own running parts follow `moving`).
    // Let go, the script plays again from its start.
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY liveChanged)
    Q_PROPERTY(bool moving READ moving NOTIFY liveChanged)
    Q_PROPERTY(bool revealed READ revealed NOTIFY changed)
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(Tab displayedTab READ displayedTab NOTIFY changed)
    Q_PROPERTY(int elapsed READ elapsed NOTIFY changed)
    Q_PROPERTY(QString timerText READ timerText NOTIFY changed)
    Q_PROPERTY(int visibleBubbles READ visibleBubbles NOTIFY changed)
    Q_PROPERTY(int streamedChars READ streamedChars NOTIFY streamedCharsChanged)
    Q_PROPERTY(bool ctaPressed READ ctaPressed NOTIFY changed)
    Q_PROPERTY(bool askVisible READ askVisible NOTIFY changed)
    Q_PROPERTY(bool askBarShown READ askBarShown NOTIFY changed)
    Q_PROPERTY(bool askHovered READ askHovered NOTIFY changed)
    Q_PROPERTY(CursorTarget cursorTarget READ cursorTarget NOTIFY changed)
    Q_PROPERTY(bool cursorArrived READ cursorArrived NOTIFY changed)
    Q_PROPERTY(bool cursorVisible READ cursorVisible NOTIFY changed)
    Q_PROPERTY(bool cursorPressed READ cursorPressed NOTIFY changed)
    Q_PROPERTY(bool showsRecordingPill READ showsRecordingPill NOTIFY changed)
    Q_PROPERTY(bool showsRecordingControls READ showsRecordingControls NOTIFY changed)
    Q_PROPERTY(bool showsGenerateButton READ showsGenerateButton NOTIFY changed)
    Q_PROPERTY(bool showsTranscript READ showsTranscript NOTIFY changed)
    Q_PROPERTY(bool streaming READ streaming NOTIFY changed)
    // Changes with the stream's front, the phase and liveness, all of which
    // streamedCharsChanged signals.
    Q_PROPERTY(int streamingRow READ streamingRow NOTIFY streamedCharsChanged)

public:
    enum class Phase { recording, cta, streaming, done };
    Q_ENUM(Phase)
    enum class Tab { summary, notes, transcript };
    Q_ENUM(Tab)
    enum class CursorTarget { none, generate, ask };
    Q_ENUM(CursorTarget)

    // How much of one summary row shows: the revealed characters, of which
    // those from `faintFrom` on are drawn faint.
    struct RowText
    {
        int revealed = 0;
        int faintFrom = 0;
        bool operator==(const RowText &) const = default;
    };
    static RowText rowText(int rowStart, int rowLength, int front, bool faintBand);
    static constexpr int faintBand = 18;
    static constexpr int plays = 1;

    explicit SummaryCardModel(QObject *parent = nullptr);
    ~SummaryCardModel() override;

    // Starts (or restarts) the script on this scheduler.
    void setScheduler(DelayScheduler *scheduler);

    // A card made by QML starts playing once it is complete.
    void classBegin() override {}
    void componentComplete() override { restart(); }

    bool animated() const { return m_animated; }
    void setAnimated(bool animated);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    bool live() const { return m_animated && !m_reduceMotion; }
    bool held() const { return m_held; }
    void setHeld(bool held);
    bool moving() const { return live() && !m_held; }

    bool revealed() const { return m_revealed; }
    Phase phase() const { return m_phase; }
    Tab tab() const { return m_tab; }
    Tab displayedTab() const { return live() ? m_tab : Tab::summary; }
    int elapsed() const { return m_elapsed; }
    QString timerText() const;
    int visibleBubbles() const { return m_visibleBubbles; }
    int streamedChars() const { return m_streamedChars; }
    bool ctaPressed() const { return m_ctaPressed; }
    bool askVisible() const { return m_askVisible; }
    bool askBarShown() const { return !live() || m_askVisible; }
    bool askHovered() const { return m_askHovered; }
    CursorTarget cursorTarget() const { return m_cursorTarget; }
    bool cursorArrived() const { return m_cursorArrived; }
    bool cursorVisible() const { return m_cursorVisible; }
    bool cursorPressed() const { return m_cursorPressed; }
    bool showsRecordingPill() const { return live() && (m_phase == Phase::recording || m_phase == Phase::cta); }
    bool showsRecordingControls() const { return live() && m_phase == Phase::recording; }
    bool showsGenerateButton() const { return live() && m_phase == Phase::cta; }
    bool showsTranscript() const { return live() && m_tab == Tab::transcript; }
    bool streaming() const { return live() && m_phase == Phase::streaming; }
    // The stream's front: every character when the card is not live.
    int front() const;
    // The row at the stream's front while streaming; -1 otherwise.
    int streamingRow() const;

    // The revealed part of summary row `row`: {revealed, faintFrom}.
    Q_INVOKABLE QVariantMap rowState(int row) const;

signals:
    void liveChanged();
    void changed();
    void streamedCharsChanged();

private:
    void restart();
    void after(std::chrono::milliseconds delay, void (SummaryCardModel::*step)());
    void play();
    void reveal();
    void cycle();
    void recordingTick();
    void toCta();
    void cursorIn();
    void press();
    void release();
    void toStreaming();
    void streamStep();
    void toDone();
    void showAsk();
    void cursorToAsk();
    void cursorOntoAsk();
    void hoverAsk();

    DelayScheduler *m_scheduler = nullptr;
    std::unique_ptr<ScheduledCall> m_pending;

    bool m_animated = true;
    bool m_reduceMotion = false;
    bool m_held = false;
    bool m_revealed = false;
    Phase m_phase = Phase::recording;
    Tab m_tab = Tab::transcript;
    int m_elapsed = 18;
    int m_visibleBubbles = 1;
    int m_streamedChars = 0;
    bool m_ctaPressed = false;
    bool m_askVisible = false;
    CursorTarget m_cursorTarget = CursorTarget::none;
    bool m_cursorArrived = false;
    bool m_cursorVisible = false;
    bool m_cursorPressed = false;
    bool m_askHovered = false;
    int m_played = 0;
    int m_recordingMs = 0;
    int m_nextTickMs = 1000;
};
