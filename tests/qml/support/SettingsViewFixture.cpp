/*
 * Supplies the settings panes with real models over contents kept in memory or in a temporary
 * folder, so QML tests can change settings without touching the user's own. The constructor builds
 * the stored defaults first, then the download, dictation, notification, general and calendar
 * models on top of them. Tests act through the panes and read the outcome back with storedBool,
 * storedString and the recorded feedback. Messages sent with post reach a navigation object
 * through the shared bus once attach has given it that bus.
 */
#include "SettingsViewFixture.h"

#include "Foundation/MessageBus.h"
#include "Foundation/UserDefaults.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "Recording/Audio/AudioInputDevice.h"
#include "Summaries/SummarizationSettingsState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Keeps the notification settings in plain fields. Each setter stores its value before it reports
// the change, so a listener that reads back at once sees the new one. Both system permissions are
// fixed as not granted, and the calls that would ask for them do nothing.
class MemoryNotifications : public NotificationsPaneSource
{
public:
    bool detection = true, summary = true, start = true, link = true;
    int lead = 1;
    QStringList excluded{QStringLiteral("org.example.Meetings")};

    bool detectionEnabled() const override { return detection; }
    void setDetectionEnabled(bool v) override { detection = v; ping(); }
    bool accessibilityTrusted() const override { return false; }
    QStringList excludedBundleIDs() const override { return excluded; }
    void setExcluded(bool e, const QString &id) override
    {
        // Removing first keeps the list free of duplicates when the same application is excluded
        // twice.
        excluded.removeAll(id);
        if (e)
            excluded.append(id);
        ping();
    }
    QList<App> candidates() const override { return {{QStringLiteral("org.example.Meetings"), QStringLiteral("Meetings")}, {QStringLiteral("org.example.Browser"), QStringLiteral("Browser")}}; }
    // Takes the part after the last dot, so "org.example.Meetings" becomes "Meetings". An id
    // without a dot comes back whole.
    QString displayName(const QString &id) const override { return id.section(QLatin1Char('.'), -1); }
    QString iconSource(const QString &) const override { return {}; }
    void openAccessibilitySettings() override {}
    bool summaryReadyEnabled() const override { return summary; }
    void setSummaryReadyEnabled(bool v) override { summary = v; ping(); }
    bool meetingStartEnabled() const override { return start; }
    void setMeetingStartEnabled(bool v) override { start = v; ping(); }
    int meetingStartLeadMinutes() const override { return lead; }
    void setMeetingStartLeadMinutes(int v) override { lead = v; ping(); }
    bool meetingStartRequiresLink() const override { return link; }
    void setMeetingStartRequiresLink(bool v) override { link = v; ping(); }
    Permission notificationPermission() const override { return Permission::denied; }
    void requestNotificationPermission() override {}
    void openNotificationSettings() override {}

private:
    void ping()
    {
        // Setters may run before anyone listens, and calling an empty callback would fail.
        if (changed)
            changed();
    }
};

class MemoryAccounts : public CalendarAccountsSource
{
public:
    // One healthy account with a name, and one without a name that needs signing in again, so both
    // kinds of row appear.
    QList<Account> list{{QStringLiteral("ana@example.com"), QStringLiteral("Ana Ruiz"), State::connected}, {QStringLiteral("ben@example.com"), std::nullopt, State::needsReauth}};
    std::optional<QString> primary = QStringLiteral("ana@example.com");

    QList<Account> accounts() const override { return list; }
    bool isConnecting() const override { return false; }
    std::optional<QString> primaryEmail() const override { return primary; }
    // Finishes at once and adds no account.
    void connect(std::function<void()> done) override
    {
        if (done)
            done();
    }
    void setPrimary(const QString &email) override
    {
        primary = email;
        ping();
    }
    void disconnect(const QString &email, std::function<void(std::optional<QString>)> done) override
    {
        list.erase(std::remove_if(list.begin(), list.end(), [&](const Account &a) { return a.email == email; }), list.end());
        if (primary == email)
            primary = list.isEmpty() ? std::nullopt : std::optional<QString>(list.first().email);
        ping();
        done(std::nullopt);
    }

private:
    void ping()
    {
        if (changed)
            changed();
    }
};

} // namespace

// Members are initialised in the order of their declaration, so m_dir must be declared before
// m_defaults, whose file lies inside it, and m_defaults before m_summarization, which is given a
// reference to it.
SettingsViewFixture::SettingsViewFixture(QObject *parent)
    : QObject(parent)
    , m_defaults(std::make_unique<UserDefaults>(QDir(m_dir.path()).filePath(QStringLiteral("defaults.ini"))))
    , m_bus(std::make_unique<MessageBus>())
    , m_summarization(std::make_unique<SummarizationSettingsState>(*m_defaults))
{
    ModelCatalog::Catalog catalog;
    catalog.speech.huggingFaceID = QStringLiteral("cmusphinx/pocketsphinx-en-us");
    catalog.speech.displayName = QStringLiteral("Speech recognition");
    catalog.speech.purpose = QStringLiteral("Turns what is said in a meeting into the live transcript.");
    catalog.speech.files = {QStringLiteral("en-us/mdef")};
    catalog.speech.approxBytes = 626'803'815;
    catalog.summary.huggingFaceID = QStringLiteral("example-org/small-instruct-model-4bit");
    catalog.summary.displayName = QStringLiteral("Summary model");
    catalog.summary.purpose = QStringLiteral("Writes each note's summary on this computer.");
    // completeSummaryModel writes a file of this name, so the two must change together.
    catalog.summary.files = {QStringLiteral("model.safetensors")};
    catalog.summary.approxBytes = 3'613'527'369;
    ModelDownloadState::Services services;
    // Tracking and error reports are swallowed, so a test run sends nothing.
    services.track = [](const QString &, const QVariantMap &) {};
    services.reportError = [](const ReportedError &, AppLog::Category, const QVariantMap &) {};
    m_downloads = std::make_unique<ModelDownloadState>(*m_defaults, ModelFolders(QDir(m_dir.path()).filePath(QStringLiteral("models")), catalog), services);
    // Shows the speech model as 42 percent downloaded. Only the state is set, and no transfer is
    // started.
    m_downloads->setProgress(0.42, ModelEngine::transcription);
    m_downloads->setStatus(ModelDownloadState::EngineStatus::downloading, ModelEngine::transcription);

    DictationSettings::Dependencies d;
    d.defaults = m_defaults.get();
    // Two fixed microphones, so the list does not depend on the machine running the tests.
    d.listInputDevices = [] {
        return std::vector<AudioInputDevice>{{1, QStringLiteral("usb-headset"), QStringLiteral("USB Headset"), false}, {2, QStringLiteral("builtin"), QStringLiteral("Internal Microphone"), true}};
    };
    d.accessibilityTrusted = [] { return false; };
    m_dictation = std::make_unique<DictationSettings>(std::move(d));
    m_notifications = std::make_unique<NotificationsPaneModel>(std::make_shared<MemoryNotifications>(), nullptr);
    GeneralPaneModel::Dependencies g;
    g.summarization = m_summarization.get();
    g.canCheckForUpdates = [] { return true; };
    m_general = std::make_unique<GeneralPaneModel>(std::move(g));
    m_calendar = std::make_unique<CalendarPaneModel>(std::make_shared<MemoryAccounts>());
}

SettingsViewFixture::~SettingsViewFixture() = default;

// Connects a navigation object that the caller keeps. Feedback is stored as kind, a bar and the
// text. Attach each object only once, because a second call would connect again and record every
// request twice.
void SettingsViewFixture::attach(SettingsNavigation *navigation)
{
    navigation->setBus(m_bus.get());
    connect(navigation, &SettingsNavigation::feedbackRequested, this, [this](const QString &kind, const QString &text) {
        m_feedback.append(kind + QStringLiteral("|") + text);
        emit feedbackChanged();
    });
}

void SettingsViewFixture::post(const QString &name)
{
    m_bus->post(name);
}

bool SettingsViewFixture::storedBool(const QString &key) const
{
    // A key that was never written reads as false, so this cannot tell it from a stored false.
    // storedString does the same with an empty string.
    return m_defaults->boolValue(key).valueOr(false);
}

QString SettingsViewFixture::storedString(const QString &key) const
{
    return m_defaults->stringValue(key).valueOr(QString());
}

// Makes the summary model look downloaded, both on disk and in the state. The file is written
// before the status changes, so anything that reacts to the status finds it there.
void SettingsViewFixture::completeSummaryModel()
{
    const QString file = m_downloads->folders().filePath(ModelEngine::summary, QStringLiteral("model.safetensors"));
    // Opening a file for writing does not create its folders, so they have to exist first.
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray(4096, 'x'));
    f.close();
    m_downloads->setProgress(1, ModelEngine::summary);
    m_downloads->setStatus(ModelDownloadState::EngineStatus::complete, ModelEngine::summary);
}
