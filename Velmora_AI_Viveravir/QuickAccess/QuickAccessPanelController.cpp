/*
 * Places a floating panel on the screen and ties its closing to the end of a recording session.
 * presentPanel() builds the view model and window when there is no window yet; later calls reuse
 * them, since closing only hides the window. The view model's callbacks come back here: a stop
 * arms m_awaitingCompletion, and once attach() has connected a session end, phaseChanged()
 * finishes the session and hides the panel. Notes go to the supplied quick-note handler if there
 * is one, otherwise to the notes store or the recording. The default Qt Quick window is at the
 * end.
 */
#include "QuickAccess/QuickAccessPanelController.h"

#include "Design/FloatingViewShape.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "NoteData/NotesStore.h"
#include "Onboarding/PermissionsManager.h"
#include "QuickAccess/FloatingFrames.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

RecordingStateSessionEnd::RecordingStateSessionEnd(RecordingState &state, QObject *parent)
    : QuickAccessSessionEnd(parent), m_state(&state)
{
    connect(&state, &RecordingState::summarizationPhaseChanged, this, &QuickAccessSessionEnd::changed);
}

bool RecordingStateSessionEnd::isOver() const
{
    if (!m_state)
        return false;
    using Kind = RecordingSummarizationPhase::Kind;
    const Kind kind = m_state->summarizationPhase().kind;
    // A skipped or failed summary ends the session just as a finished one does, so the panel
    // doesn't wait on after either.
    return kind == Kind::done || kind == Kind::skipped || kind == Kind::failed;
}

bool RecordingStateSessionEnd::finish()
{
    if (m_state)
        m_state->dismissSession();
    return true;
}

QuickAccessPanelController::QuickAccessPanelController(Dependencies dependencies, QObject *parent)
    : QuickAccessWindowController(parent), m_d(std::move(dependencies))
{
    // Missing dependencies get defaults here, so later code calls cursor, screens and makeWindow
    // without testing them.
    if (!m_d.cursor)
        m_d.cursor = [] { return QCursor::pos(); };
    if (!m_d.screens)
        m_d.screens = [] {
            QList<Screen> out;
            const QList<QScreen *> all = QGuiApplication::screens();
            QScreen *primary = QGuiApplication::primaryScreen();
            // The primary screen goes first because panelFrame() takes the first entry as the
            // reference for the y flip and as its fallback.
            if (primary)
                out.append({primary->geometry(), primary->availableGeometry()});
            for (QScreen *s : all)
                if (s != primary)
                    out.append({s->geometry(), s->availableGeometry()});
            return out;
        };
    if (!m_d.makeWindow)
        m_d.makeWindow = makeQuickAccessQuickWindow;
}

QuickAccessPanelController::~QuickAccessPanelController()
{
    // The window's view binds to the model: it goes first.
    m_window.reset();
}

void QuickAccessPanelController::attach()
{
    // Drops the connection of an earlier attach(), so that calling it again doesn't deliver each
    // change twice.
    QObject::disconnect(m_phase);
    m_end = m_d.sessionEnd;
    if (!m_end && m_d.recording) {
        // Built once and kept; a session end supplied in the dependencies takes precedence over
        // it.
        if (!m_ownEnd)
            m_ownEnd = std::make_unique<RecordingStateSessionEnd>(*m_d.recording);
        m_end = m_ownEnd.get();
    }
    if (m_end)
        m_phase = connect(m_end.data(), &QuickAccessSessionEnd::changed, this,
                          &QuickAccessPanelController::phaseChanged);
    phaseChanged(); // the current value at once
}

void QuickAccessPanelController::phaseChanged()
{
    // Only a stop made from the panel arms the flag, so a session that ends otherwise leaves the
    // window as it is.
    if (!m_awaitingCompletion || !m_end || !m_end->isOver())
        return;
    // Cleared before finish(), so a change signalled from inside that call returns at the check
    // above.
    m_awaitingCompletion = false;
    // A session that could not be filed is kept, with its transcript and
    // summary, for the main window to show.
    m_end->finish();
    if (m_window)
        m_window->orderOut();
}

void QuickAccessPanelController::track(const QString &event, const QVariantMap &properties)
{
    if (m_d.track)
        m_d.track(event, properties);
}

QRect QuickAccessPanelController::panelFrameOn(const Screen &screen, double height, qreal primaryHeight)
{
    // Worked out with the origin at the bottom left: centred on the visible
    // area, the bottom edge 8 below it (the card's own padding lifts it).
    const QRectF visible = FloatingFrames::fromQt(QRectF(screen.available), primaryHeight);
    const double h = std::clamp(height, double(minHeight), double(maxHeight));
    // With y growing upward, top() is the smallest y and so the lower edge. On a 1080 high primary
    // screen whose available area is the upper 1040, it is 40 and the frame starts at 32; a height
    // of 200 then gives a Qt y of 1080 - 32 - 200 = 848, with the bottom at 1048.
    const QRectF frame(visible.center().x() - panelWidth / 2.0, visible.top() - 8, panelWidth, h);
    return FloatingFrames::toQt(frame, primaryHeight).toRect();
}

QRect QuickAccessPanelController::panelFrame(double height) const
{
    const QList<Screen> screens = m_d.screens();
    if (screens.isEmpty())
        return {0, 0, panelWidth, int(std::clamp(height, double(minHeight), double(maxHeight)))};
    // The primary screen's bottom edge in Qt coordinates, used for every screen because they all
    // share one coordinate space.
    const qreal primaryHeight = screens.first().frame.height() + screens.first().frame.y();
    const QPoint pointer = m_d.cursor();
    // The panel opens on the screen under the pointer, or on the first one when no screen contains
    // it.
    Screen chosen = screens.first();
    for (const Screen &s : screens)
        if (s.frame.contains(pointer)) {
            chosen = s;
            break;
        }
    return panelFrameOn(chosen, height, primaryHeight);
}

void QuickAccessPanelController::makePanel()
{
    // The callbacks hold a guarded pointer, so one that runs after the controller is gone does
    // nothing.
    QPointer<QuickAccessPanelController> self(this);
    QuickAccessViewModel::Callbacks cb;
    cb.onStop = [self] {
        if (self)
            self->m_awaitingCompletion = true;
    };
    cb.onOpenInNotes = [self] {
        if (!self)
            return;
        // Disarmed so that the session isn't finished and dismissed by phaseChanged() while the
        // user looks at it in the main window.
        self->m_awaitingCompletion = false;
        if (self->m_window)
            self->m_window->orderOut();
        if (self->m_d.showMainWindow)
            self->m_d.showMainWindow();
    };
    cb.onOpenPermissions = [self] {
        if (!self)
            return;
        if (self->m_window)
            self->m_window->orderOut();
        if (self->m_d.showMainWindow)
            self->m_d.showMainWindow();
    };
    cb.onDismiss = [self] {
        if (self)
            self->dismiss(QStringLiteral("esc"));
    };
    cb.onResizeBegan = [self] {
        // The drag is measured from this height, not from the last frame, so movement past a limit
        // doesn't add up. Without a window it is empty and the changes are ignored.
        if (self)
            self->m_resizeStartHeight = self->m_window ? std::optional(self->m_window->frame().height()) : std::nullopt;
    };
    cb.onResizeChanged = [self](double upward) {
        if (!self || !self->m_window || !self->m_resizeStartHeight)
            return;
        const int h = int(std::clamp(*self->m_resizeStartHeight + upward, double(minHeight), double(maxHeight)));
        // The bottom edge stays put; the top follows the drag.
        QRect frame = self->m_window->frame();
        // QRect's bottom() is top + height - 1, hence the 1: with top 848 and height 200 it is
        // 1047, and h = 250 moves the top to 798.
        frame.setTop(frame.bottom() + 1 - h);
        self->m_window->setFrame(frame);
    };
    RecordingSurface *surface = m_d.surface.data();
    // A supplied surface wins over an adapter made from the recording; with neither, the view
    // model gets null. The progress below follows the same rule.
    if (!surface && m_d.recording) {
        m_surface = std::make_unique<RecordingStateSurface>(*m_d.recording);
        surface = m_surface.get();
    }
    DownloadProgress *progress = m_d.progress.data();
    if (!progress && m_d.downloads) {
        m_progress = std::make_unique<ModelDownloadStateProgress>(*m_d.downloads);
        progress = m_progress.get();
    }
    m_view = std::make_unique<QuickAccessViewModel>(surface, this, progress, std::move(cb), m_d.clock);
    m_view->setOptions(m_d.viewOptions);
    if (m_d.permissions) {
        m_view->setCanRecord(m_d.permissions->canRecord());
        // The view model is the connection's context, so the connection ends with it.
        connect(m_d.permissions.data(), &PermissionsManager::canRecordChanged, m_view.get(), [this] {
            if (m_view && m_d.permissions)
                m_view->setCanRecord(m_d.permissions->canRecord());
        });
    }
    // Made last, since the window binds to the finished view model.
    m_window = m_d.makeWindow(*m_view);
}

bool QuickAccessPanelController::isVisible() const
{
    return m_window && m_window->isVisible();
}

void QuickAccessPanelController::show()
{
    presentPanel();
    if (m_window)
        track(QStringLiteral("Dranivo Quick Access Opened"), {{QStringLiteral("trigger"), QStringLiteral("hotkey")}});
}

void QuickAccessPanelController::presentPanel()
{
    int height = minHeight;
    // Keeps the height the user dragged it to, while the position is worked out anew for the
    // pointer's current screen.
    if (m_window)
        height = m_window->frame().height();
    else
        makePanel();
    if (!m_window)
        return;
    m_window->setFrame(panelFrame(height));
    m_window->present();
}

void QuickAccessPanelController::dismiss(const QString &reason)
{
    // The flag set by a stop is left alone here: a session stopped and then dismissed with Esc is
    // still finished once it is over.
    track(QStringLiteral("Dranivo Quick Access Dismissed"), {{QStringLiteral("reason"), reason}});
    if (m_window)
        m_window->orderOut();
}

void QuickAccessPanelController::saveQuickNote(const QString &text)
{
    if (m_d.quickNotes) {
        m_d.quickNotes->saveQuickNote(text);
        if (m_window)
            m_window->orderOut();
        return;
    }
    // Trimming only decides whether there is anything to save and gives the tracked length; the
    // note keeps its text as typed. Blank text saves nothing, yet the panel still closes.
    const QString trimmed = text.trimmed();
    if (m_d.notes && !trimmed.isEmpty()) {
        // The database may wait seconds for a lock another program holds:
        // the panel goes at once, and comes back with the text and the
        // reason should the note not be kept.
        QPointer<QuickAccessPanelController> self(this);
        m_d.notes->addQuickNote(text, [self, text, length = int(trimmed.size())](std::optional<QUuid> id, const DataError &error) {
            if (!self)
                return;
            // An id means the note was stored; without one, error holds the reason to show.
            if (id) {
                self->track(QStringLiteral("Dranivo Quick Note Saved"), {{QStringLiteral("length"), length}});
                return;
            }
            self->quickNoteRefused(text, error);
        });
    }
    if (m_window)
        m_window->orderOut();
}

void QuickAccessPanelController::quickNoteRefused(const QString &text, const DataError &error)
{
    if (!m_view)
        return;
    // What was typed since goes after the refused text, so neither is lost.
    const QString typedSince = m_view->text();
    // If "milk" was refused and "eggs" typed since, the field holds "milk" and "eggs" on two
    // lines; typed whitespace alone is dropped.
    m_view->setText(typedSince.trimmed().isEmpty() ? text : text + QLatin1Char('\n') + typedSince);
    m_view->setSaveError(tr("The note could not be saved: %1").arg(error.description));
    // Called instead of show(), which would track an opening by hotkey.
    presentPanel();
}

void QuickAccessPanelController::setLiveNotes(const QString &text)
{
    if (m_d.quickNotes)
        return m_d.quickNotes->setLiveNotes(text);
    if (m_d.recording)
        m_d.recording->setUserNotes(text);
}

// ---- The real window ----

namespace {

class QuickWindow final : public QuickAccessWindow
{
public:
    explicit QuickWindow(QuickAccessViewModel &model)
    {
        m_view.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_view.setColor(Qt::transparent);
        m_view.setResizeMode(QQuickView::SizeRootObjectToView);
        m_view.engine()->addImportPath(QStringLiteral("qrc:/"));
        // Set before setSource(), which creates the root object, so that the QML has its model
        // from the start.
        m_view.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)}});
        m_view.setSource(QUrl(QStringLiteral("qrc:/Velmora/QuickAccess/QuickAccessView.qml")));
        m_view.setTitle(QStringLiteral("Quick access"));
        // Comes after setSource(), because there is no root object before it.
        m_shape = std::make_unique<FloatingViewShape>(m_view, m_view.rootObject());
    }
    ~QuickWindow() override { m_shape.reset(); }
    QRect frame() const override { return m_view.geometry(); }
    void setFrame(const QRect &frame) override { m_view.setGeometry(frame); }
    void present() override
    {
        m_view.show();
        m_view.raise();
        m_view.requestActivate();
        // The root is null when the QML failed to load.
        if (QQuickItem *root = m_view.rootObject())
            QMetaObject::invokeMethod(root, "presented");
    }
    void orderOut() override { m_view.hide(); }
    bool isVisible() const override { return m_view.isVisible(); }

private:
    QQuickView m_view;
    std::unique_ptr<FloatingViewShape> m_shape;
};

} // namespace

std::unique_ptr<QuickAccessWindow> makeQuickAccessQuickWindow(QuickAccessViewModel &model)
{
    return std::make_unique<QuickWindow>(model);
}
