/*
 * Builds the pane models for the settings screen and wires them to the application's objects. The
 * constructor does nearly all of it: for each pane it fills a set of dependencies, mostly small
 * functions that read live values, and hands it to the model. Signals then keep the models
 * current. Later calls only attach a navigation to the message bus, re-read the recogniser name or
 * open a desktop page. Objects in Parts are borrowed, while the models and their helpers are owned
 * here.
 */
#include "SettingsHost/SettingsHost.h"
#include "Updates/UpdateCheck.h"

#include <QClipboard>
#include <QGuiApplication>

#include "SettingsHost/AppCalendarAccountsSource.h"
#include "SettingsHost/AppNotificationsPaneSource.h"
#include "SettingsHost/DesktopSettingsLink.h"

#include "Dictation/DictationStats.h"
#include "Foundation/AppInfo.h"
#include "Foundation/MessageBus.h"
#include "Foundation/UserDefaults.h"
#include "MeetingDetection/InstalledAppInfo.h"
#include "MeetingDetection/MeetingDetectionState.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "Platform/Audio/AudioBackend.h"
#include "Platform/Desktop/DesktopApplications.h"
#include "Recording/Audio/AudioInputDevice.h"
#include "Settings/CalendarPaneModel.h"
#include "Settings/DictationSettings.h"
#include "Settings/GeneralPaneModel.h"
#include "Settings/NotificationsPaneModel.h"
#include "Settings/SettingsNavigation.h"
#include "Updates/SoftwareUpdater.h"

SettingsHost::SettingsHost(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
{
    // These four are used without a null check or handed to models as they are; the rest of Parts
    // may be missing.
    Q_ASSERT(m_parts.defaults && m_parts.notificationSettings && m_parts.summarization && m_parts.downloads);
    MeetingDetectionState *detection = m_parts.detection;
    // Two panes read detection, so both get this same object, whether passed in or made here. The
    // host's own one lives in a member declared before the models, and is therefore destroyed
    // after them.
    if (!detection) {
        m_ownDetection = std::make_unique<MeetingDetectionState>(*m_parts.defaults, [] { return QDateTime::currentDateTimeUtc(); }, false);
        detection = m_ownDetection.get();
    }
    // Returns a function bound to one page, giving each link a callback without arguments. The
    // page travels as an int because the header does not know the Page type.
    const auto openPage = [this](DesktopSettingsLink::Page page) { return [this, page] { openDesktopPage(int(page)); }; };

    DictationSettings::Dependencies d;
    d.defaults = m_parts.defaults;
    UserDefaults *defaults = m_parts.defaults;
    // Captures the pointer rather than d, which is moved away below. Statistics are built anew on
    // each call, so a refresh sees what the defaults hold at that moment.
    d.readStats = [defaults] {
        const DictationStats stats(*defaults);
        return DictationSettings::Stats{stats.wordsPerMinute(), stats.words(), int(stats.apps().size()),
                                        stats.timeSavedShortText(), stats.timeSavedText()};
    };
    d.listInputDevices = [] { return AudioInputDevice::allInputDevices(AudioBackend::system()); };
    d.track = m_parts.track;
    d.accessibilityTrusted = [detection] { return detection->accessibilityTrusted(); };
    d.openAccessibilitySettings = openPage(DesktopSettingsLink::Page::accessibility);
    d.openKeyboardSettings = openPage(DesktopSettingsLink::Page::keyboard);
    d.copyText = [](const QString &text) {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    };
    // The page is set only for an https site. One trailing slash is dropped first, so a site given
    // with or without it yields the same address; otherwise productPage stays empty.
    if (m_parts.info)
        if (const auto site = m_parts.info->string(QStringLiteral("MakerWebsite")); site && site->startsWith(QLatin1String("https://")))
            d.productPage = (site->endsWith(QLatin1Char('/')) ? site->chopped(1) : *site) + QStringLiteral("/ai-viveravir");
    m_dictation = std::make_unique<DictationSettings>(std::move(d));
    connect(detection, &MeetingDetectionState::accessibilityTrustedChanged, m_dictation.get(), &DictationSettings::refreshTrust);
    if (m_parts.bus) {
        // The dictation model is the context object, so the connection ends with it and the lambda
        // cannot reach a destroyed model. Other names on the bus are ignored.
        connect(m_parts.bus, &MessageBus::posted, m_dictation.get(), [this](const QString &name) {
            if (name == QLatin1String(MessageBus::dictationStatsChanged))
                m_dictation->refreshStats();
        });
    }
    // Checked when called, so an owner that sets no callback needs no special case at the two
    // connects.
    const auto rearm = [this] {
        if (m_parts.dictationChanged)
            m_parts.dictationChanged();
    };
    connect(m_dictation.get(), &DictationSettings::dictationEnabledChanged, this, rearm);
    connect(m_dictation.get(), &DictationSettings::holdKeyChanged, this, rearm);

    m_desktopApps = std::make_unique<DesktopApplications>(DesktopApplications::standard());
    const QString ownID = m_parts.info ? m_parts.info->string(QStringLiteral("CFBundleIdentifier")).value_or(QString()) : QString();
    // Refers to m_desktopApps, and the notifications source below keeps a pointer to m_apps. The
    // header declares them in this order so that destruction runs from the user back to what it
    // uses; keep it when moving members.
    m_apps = std::make_unique<InstalledAppInfo>(*m_desktopApps, ownID);
    AppNotificationsPaneSource::Parts n;
    n.settings = m_parts.notificationSettings;
    n.detection = detection;
    n.permissions = m_parts.permissions;
    n.apps = m_apps.get();
    n.openAccessibilitySettings = openPage(DesktopSettingsLink::Page::accessibility);
    auto source = std::make_shared<AppNotificationsPaneSource>(std::move(n));
    m_notifications = std::make_unique<NotificationsPaneModel>(std::move(source), m_parts.track);

    GeneralPaneModel::Dependencies g;
    g.summarization = m_parts.summarization;
    g.info = m_parts.info;
    g.track = m_parts.track;
    AppUpdater *updater = m_parts.updater;
    // Asked anew on each call; without an updater the answer is false.
    g.canCheckForUpdates = [updater] { return updater && updater->canCheckForUpdates(); };
    UpdateCheck *updateCheck = m_parts.updateCheck;
    // The window's check takes precedence, and only one of the two runs per request. With neither,
    // the call does nothing.
    g.checkForUpdates = [updater, updateCheck] {
        if (updateCheck)
            updateCheck->start();
        else if (updater)
            updater->checkForUpdates();
    };
    g.presentWhatsNew = m_parts.presentWhatsNew;
    m_general = std::make_unique<GeneralPaneModel>(std::move(g));
    if (updater)
        connect(updater, &AppUpdater::canCheckForUpdatesChanged, m_general.get(), &GeneralPaneModel::updaterChanged);
    // Without a store the model stays null, and the calendar property hands that null to QML.
    if (m_parts.calendar)
        m_calendar = std::make_unique<CalendarPaneModel>(std::make_shared<AppCalendarAccountsSource>(m_parts.calendar));

    // A finished or deleted download changes which recogniser the next recording uses.
    connect(m_parts.downloads, &ModelDownloadState::changed, this, &SettingsHost::refreshSpeechRecognizer);
    // Fills in the name once at start, since the connection above acts only on later changes.
    refreshSpeechRecognizer();
}

// Defined here, where the owned types are complete; unique_ptr cannot delete the forward-declared
// types the header has.
SettingsHost::~SettingsHost() = default;

void SettingsHost::refreshSpeechRecognizer()
{
    // A missing function gives an empty name. Comparing before storing means a download change
    // that leaves the recogniser as it was emits no signal.
    const QString name = m_parts.speechRecognizer ? m_parts.speechRecognizer() : QString();
    if (name == m_speechRecognizer)
        return;
    m_speechRecognizer = name;
    emit speechRecognizerChanged();
}

void SettingsHost::attach(SettingsNavigation *navigation)
{
    // The bus may itself be null, in which case the navigation receives null.
    if (navigation)
        navigation->setBus(m_parts.bus);
}

void SettingsHost::openDesktopPage(int page)
{
    // Turns the int back into a Page; the callers in this class pass only values made from that
    // enum.
    const auto p = DesktopSettingsLink::Page(page);
    // The notice is the fallback: it appears only when no settings program could be started, and
    // only if the owner supplied a way to show it.
    if (!DesktopSettingsLink().open(p) && m_parts.showNotice)
        m_parts.showNotice(DesktopSettingsLink::instruction(p));
}
