/*
 * Creates the models when QML completes each host, and records what those models ask for.
 * Callbacks from the quick-access and overlay models end in lists or counters with change signals,
 * so a test can check them. For meeting offers, an adapter presents the mock surface as a
 * MeetingRecording, and the card and the banner controller both act through that one adapter.
 */
#include "Mocks/ViewPreviews.h"
#include "Mocks/MockField.h"

#include "MeetingDetection/BannerPanel.h"
#include "MeetingDetection/MeetingRecording.h"
#include "Mocks/InPlaceWindows.h"

// ---- Quick access ----

QuickAccessPreview::QuickAccessPreview(QObject *parent) : QObject(parent) {}
QuickAccessPreview::~QuickAccessPreview() = default;

// QML calls this after assigning the initial properties, so the surfaces passed to the model are
// the ones set in the markup.
void QuickAccessPreview::componentComplete()
{
    QuickAccessViewModel::Callbacks cb;
    cb.onStop = [this] { note(QStringLiteral("stop")); };
    cb.onOpenInNotes = [this] { note(QStringLiteral("open in notes")); };
    cb.onOpenPermissions = [this] { note(QStringLiteral("open permissions")); };
    cb.onDismiss = [this] { note(QStringLiteral("dismiss")); };
    // The clock is a function that reads m_now at each call, so a later change of the property
    // takes effect without a new model.
    m_model = std::make_unique<QuickAccessViewModel>(m_recording.data(), this, m_downloads.data(), std::move(cb), [this] {
        return m_now.isValid() ? m_now : QDateTime::currentDateTimeUtc();
    });
    // Passes on a value that may have been set while there was no model to receive it.
    m_model->setCanRecord(m_canRecord);
    emit modelChanged();
}

void QuickAccessPreview::setCanRecord(bool canRecord)
{
    if (m_canRecord == canRecord)
        return;
    m_canRecord = canRecord;
    // Before completion there is no model; the stored flag is applied when it is made.
    if (m_model)
        m_model->setCanRecord(canRecord);
    emit canRecordChanged();
}

void QuickAccessPreview::setLiveNotes(const QString &text)
{
    setMockField(*this, &QuickAccessPreview::notesChanged, m_live, text);
}

void QuickAccessPreview::saveQuickNote(const QString &text)
{
    m_saved << text;
    emit notesChanged();
}

void QuickAccessPreview::tick()
{
    if (m_model)
        m_model->tick();
}

void QuickAccessPreview::note(const QString &call)
{
    m_calls << call;
    emit callsChanged();
}

// ---- The floating pill ----

RecordingOverlayPreview::RecordingOverlayPreview(QObject *parent) : QObject(parent) {}
RecordingOverlayPreview::~RecordingOverlayPreview() = default;

void RecordingOverlayPreview::componentComplete()
{
    // The request to show the main window is only counted.
    m_model = std::make_unique<RecordingOverlayModel>(m_recording.data(), [this] {
        ++m_mainWindowRequests;
        emit mainWindowRequestsChanged();
    });
    emit modelChanged();
}

// ---- Meeting offers ----


// The mock surface as meeting detection sees a recording.
class MeetingOfferPreview::Recording final : public MeetingRecording
{
public:
    // The surface may be null: then nothing is connected, the status reads idle, and starting or
    // stopping does nothing. The same holds once the surface is destroyed, because it is held by a
    // QPointer.
    Recording(MockRecordingSurface *surface, QStringList &origins, MeetingOfferPreview &host)
        : m_surface(surface), m_origins(origins), m_host(host)
    {
        if (surface)
            connect(surface, &RecordingSurface::statusChanged, this, &MeetingRecording::statusChanged);
    }
    Status status() const override { return m_surface ? m_surface->status() : Status::idle; }
    void startRecording() override
    {
        if (m_surface)
            m_surface->start(RecordingSurface::EntryPoint::mainWindow, QString());
    }
    void stopRecording() override
    {
        if (m_surface)
            m_surface->stop(RecordingSurface::EntryPoint::mainWindow);
    }
    std::optional<AutoStopOrigin> autoStopOrigin() const override { return m_origin; }
    // Setting an origin adds to the host's list, while clearing it leaves the list alone, so the
    // list is a history and m_origin the current value. Bundle "a.b" with name "Demo" is listed as
    // "a.b|Demo".
    void setAutoStopOrigin(const std::optional<AutoStopOrigin> &origin) override
    {
        m_origin = origin;
        if (origin) {
            m_origins << origin->bundleID + QLatin1Char('|') + origin->appName;
            emit m_host.autoStopOriginsChanged();
        }
        emit autoStopOriginChanged();
    }

private:
    QPointer<MockRecordingSurface> m_surface;
    QStringList &m_origins;
    MeetingOfferPreview &m_host;
    std::optional<AutoStopOrigin> m_origin;
};

MeetingOfferPreview::MeetingOfferPreview(QObject *parent) : QObject(parent) {}
MeetingOfferPreview::~MeetingOfferPreview() = default;

MeetingDetectedBannerViewState *MeetingOfferPreview::banner() const
{
    // Points into the controller, so it is null before completion and valid only as long as the
    // controller.
    return m_controller ? &m_controller->viewState() : nullptr;
}

void MeetingOfferPreview::componentComplete()
{
    // The adapter is made first because the card's functions and the controller use its raw
    // pointer.
    m_meetingRecording = std::make_unique<Recording>(m_recording.data(), m_origins, *this);
    Recording *recording = m_meetingRecording.get();
    m_card = std::make_unique<MeetingDetectedCardModel>(
        m_detections.data(),
        MeetingDetectedCardModel::Recording{
            [recording] { return recording->status() == RecordingSurface::Status::idle; },
            [recording] { recording->startRecording(); },
            [recording](const QString &bundleID, const QString &appName) {
                recording->setAutoStopOrigin(MeetingRecording::AutoStopOrigin{bundleID, appName});
            }});
    m_controller = std::make_unique<MeetingDetectedBannerController>(MeetingDetectedBannerController::Dependencies{
        [](MeetingDetectedBannerViewState &) { return std::make_unique<InPlaceBannerPanel>(); }, nullptr, [](const QUrl &) { return false; }, {}, nullptr, {}, [] { return std::optional(QRectF(0, 0, 1280, 800)); },
        {}});
    m_controller->attach(m_detections.data(), recording);
    // Following needs a real detections object, so it is skipped when none was set.
    if (m_detections)
        m_controller->follow(*m_detections);
    emit modelChanged();
}
