#include "MeetingApp.h"

namespace {

struct Row
{
    MeetingApp app;
    const char *raw;
    const char *bundleID;
    const char *displayName;
    bool isBrowser;
    const char *sampleLabel;
};

const Row rows[] = {
    {MeetingApp::zoom, "zoom", "us.zoom.xos", "Zoom", false, "Zoom"},
    {MeetingApp::teams, "teams", "com.microsoft.teams2", "Microsoft Teams", false, "Microsoft Teams"},
    {MeetingApp::chrome, "chrome", "com.google.Chrome", "Chrome", true, "Chrome \u00B7 Google Meet"},
    {MeetingApp::safari, "safari", "com.apple.Safari", "Safari", true, "Safari \u00B7 Google Meet"},
};

const Row &row(MeetingApp app)
{
    return rows[int(app)];
}

} // namespace

const QList<MeetingApp> &MeetingApps::allCases()
{
    static const QList<MeetingApp> all{MeetingApp::zoom, MeetingApp::teams, MeetingApp::chrome, MeetingApp::safari};
    return all;
}

std::optional<MeetingApp> MeetingApps::fromBundleID(const QString &bundleID)
{
    for (const Row &r : rows)
        if (bundleID == QLatin1String(r.bundleID))
            return r.app;
    return std::nullopt;
}

std::optional<MeetingApp> MeetingApps::fromRawValue(const QString &raw)
{
    for (const Row &r : rows)
        if (raw == QLatin1String(r.raw))
            return r.app;
    return std::nullopt;
}

QString MeetingApps::rawValue(MeetingApp app) { return QString::fromLatin1(row(app).raw); }
QString MeetingApps::bundleID(MeetingApp app) { return QString::fromLatin1(row(app).bundleID); }
QString MeetingApps::displayName(MeetingApp app) { return QString::fromUtf8(row(app).displayName); }
bool MeetingApps::isBrowser(MeetingApp app) { return row(app).isBrowser; }
QString MeetingApps::sampleLabel(MeetingApp app) { return QString::fromUtf8(row(app).sampleLabel); }

DetectedApp MeetingApps::detectedApp(MeetingApp app)
{
    return {bundleID(app), displayName(app), isBrowser(app)};
}

const MeetingApps::LinuxIdentity &MeetingApps::linuxIdentity(MeetingApp app)
{
    static const LinuxIdentity zoom{
        {QStringLiteral("Zoom"), QStringLiteral("zoom"), QStringLiteral("us.zoom.Zoom"), QStringLiteral("zoom_zoom-client")},
        {QStringLiteral("zoom"), QStringLiteral("zoom.real"), QStringLiteral("ZoomLauncher"), QStringLiteral("ZoomWebviewHost")},
        {QStringLiteral("us.zoom.Zoom")},
        {QStringLiteral("ZOOM VoiceEngine"), QStringLiteral("Zoom")},
        {QStringLiteral("zoom")}};
    static const LinuxIdentity teams{
        {QStringLiteral("teams-for-linux"), QStringLiteral("com.github.IsmaelMartinez.teams_for_linux"),
         QStringLiteral("teams"), QStringLiteral("teams-insiders")},
        {QStringLiteral("teams-for-linux"), QStringLiteral("teams"), QStringLiteral("teams-insiders")},
        {QStringLiteral("com.github.IsmaelMartinez.teams_for_linux")},
        {QStringLiteral("Microsoft Teams"), QStringLiteral("teams-for-linux")},
        {QStringLiteral("teams-for-linux"), QStringLiteral("microsoft teams - preview")}};
    static const LinuxIdentity chrome{
        {QStringLiteral("google-chrome"), QStringLiteral("com.google.Chrome")},
        {QStringLiteral("chrome"), QStringLiteral("google-chrome"), QStringLiteral("google-chrome-stable")},
        {QStringLiteral("com.google.Chrome")},
        {QStringLiteral("Google Chrome"), QStringLiteral("Google Chrome input")},
        {QStringLiteral("google-chrome")}};
    // No build for this desktop; the row stays so the table keeps its four cases.
    static const LinuxIdentity safari{};
    switch (app) {
    case MeetingApp::zoom: return zoom;
    case MeetingApp::teams: return teams;
    case MeetingApp::chrome: return chrome;
    case MeetingApp::safari: break;
    }
    return safari;
}

std::optional<MeetingApp> MeetingApps::fromProcess(const ProcessIdentity &p)
{
    for (MeetingApp app : allCases()) {
        const LinuxIdentity &id = linuxIdentity(app);
        if ((!p.flatpakId.isEmpty() && id.flatpakIds.contains(p.flatpakId))
            || (!p.desktopId.isEmpty() && id.desktopIds.contains(p.desktopId))
            || (!p.binary.isEmpty() && id.binaries.contains(p.binary))
            || (!p.clientName.isEmpty() && id.clientNames.contains(p.clientName, Qt::CaseInsensitive))
            || (!p.windowClass.isEmpty() && id.windowClasses.contains(p.windowClass, Qt::CaseInsensitive)))
            return app;
    }
    return std::nullopt;
}

QString MeetingApps::identifierOf(const ProcessIdentity &p)
{
    if (const auto app = fromProcess(p))
        return bundleID(*app);
    for (const QString &candidate : {p.flatpakId, p.desktopId, p.binary, p.clientName})
        if (!candidate.isEmpty())
            return candidate;
    return {};
}
