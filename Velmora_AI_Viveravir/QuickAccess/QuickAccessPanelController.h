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
    void phaseChanged();
    void track(const QString &event, const QVariantMap &properties);

    Dependencies m_d;
    std::unique_ptr<RecordingStateSurface> m_surface;
    std::unique_ptr<ModelDownloadStateProgress> m_progress;
    std::unique_ptr<QuickAccessViewModel> m_view;
    std::unique_ptr<QuickAccessWindow> m_window;
    bool m_awaitingCompletion = false;
    std::optional<int> m_resizeStartHeight;
    QMetaObject::Connection m_phase;
};

// The real window: a frameless, always-on-top tool window showing the
// quick-access card.
std::unique_ptr<QuickAccessWindow> makeQuickAccessQuickWindow(QuickAccessViewModel &model);
