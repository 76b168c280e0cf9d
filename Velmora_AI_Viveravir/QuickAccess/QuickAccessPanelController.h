#pragma once

#include "QuickAccess/QuickAccessWindowController.h"
#include "ModelCatalog/DownloadProgress.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "NoteData/NotesStore.h"
#include "Onboarding/PermissionsManager.h"
#include "QuickAccess/QuickAccessViewModel.h"

#include <QPointer>
#include <QRect>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>


// The window the quick-access card lives in, as the controller drives it.
class QuickAccessWindow
{
public:
    virtual ~QuickAccessWindow() = default;
    // In Qt's global coordinates.
    virtual QRect frame() const = 0;
    virtual void setFrame(const QRect &frame) = 0;
    // Brings it to the front with keyboard focus in the editor.
    virtual void present() = 0;
    virtual void orderOut() = 0;
    virtual bool isVisible() const = 0;
};

// What the panel waits for after a Stop pressed in it, and what it then
// does with the stopped session.
class QuickAccessSessionEnd : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // Whether the stopped session's work is over; asked on each `changed`.
    virtual bool isOver() const = 0;
    // Files what the session made and clears it; false when nothing could be
    // filed, and the session is kept.
    virtual bool finish() = 0;

signals:
    void changed();
};

// The application's recording: it files its note itself, so the session is
// over once its summary is written, skipped or failed, and then cleared.
class RecordingStateSessionEnd final : public QuickAccessSessionEnd
{
    Q_OBJECT

public:
    explicit RecordingStateSessionEnd(RecordingState &state, QObject *parent = nullptr);
    bool isOver() const override;
    bool finish() override;

private:
    QPointer<RecordingState> m_state;
};

// The quick-access panel behind the global hot key: a 612-point-wide
// floating window at the bottom centre of the screen under the pointer, in
// which a quick note is saved or a recording started, paused and stopped.
class QuickAccessPanelController final : public QuickAccessWindowController, public QuickNoteSink
{
    Q_OBJECT

public:
    struct Screen
    {
        QRect frame;
        QRect available; // without panels and docks
    };

    struct Dependencies
    {
        QPointer<RecordingState> recording;
        QPointer<NotesStore> notes;
        QPointer<PermissionsManager> permissions;
        QPointer<ModelDownloadState> downloads;
        std::function<void(const QString &, const QVariantMap &)> track;
        std::function<void()> showMainWindow;
        std::function<QPoint()> cursor;
        // The primary screen first.
        std::function<QList<Screen>()> screens;
        std::function<std::unique_ptr<QuickAccessWindow>(QuickAccessViewModel &)> makeWindow;
        std::function<QDateTime()> clock;
        // Stand-ins for a host without the application's stores (the
        // reference build): the card reads `surface` and `progress`, quick
        // notes and live typing go to `quickNotes`, and a Stop waits for
        // `sessionEnd`. Each is used in place of the store above it.
        QPointer<RecordingSurface> surface;
        QuickNoteSink *quickNotes = nullptr;
        QPointer<DownloadProgress> progress;
        QPointer<QuickAccessSessionEnd> sessionEnd;
        QuickAccessViewModel::Options viewOptions;
    };

    static constexpr int panelWidth = 612;
    static constexpr int minHeight = 236;
    static constexpr int maxHeight = 324;

    explicit QuickAccessPanelController(Dependencies dependencies, QObject *parent = nullptr);
    ~QuickAccessPanelController() override;

    void attach() override;
    bool isVisible() const override;
    void show() override;
    void dismiss(const QString &reason) override;

    void saveQuickNote(const QString &text) override;
    void setLiveNotes(const QString &text) override;
    // The frame for a height on the screen under the pointer, in Qt's coordinates.
    QRect panelFrame(double height) const;
    static QRect panelFrameOn(const Screen &screen, double height, qreal primaryHeight);

    QuickAccessViewModel *viewModel() const { return m_view.get(); }
    QuickAccessWindow *window() const { return m_window.get(); }
    bool awaitingCompletion() const { return m_awaitingCompletion; }

private:
    void makePanel();
    void presentPanel();
    void phaseChanged();
    void quickNoteRefused(const QString &text, const DataError &error);
    void track(const QString &event, const QVariantMap &properties);

    Dependencies m_d;
    std::unique_ptr<RecordingStateSurface> m_surface;
    std::unique_ptr<ModelDownloadStateProgress> m_progress;
    std::unique_ptr<RecordingStateSessionEnd> m_ownEnd;
    std::unique_ptr<QuickAccessViewModel> m_view;
    std::unique_ptr<QuickAccessWindow> m_window;
    bool m_awaitingCompletion = false;
    std::optional<int> m_resizeStartHeight;
    QMetaObject::Connection m_phase;
    QPointer<QuickAccessSessionEnd> m_end;
};

// The real window: a frameless, always-on-top tool window showing the
// quick-access card.
std::unique_ptr<QuickAccessWindow> makeQuickAccessQuickWindow(QuickAccessViewModel &model);
