/*
 * Keeps one active tab as the central state of a settings page and works out the page kind, title,
 * subtitle and exploration topic from it on each read. A row tap, a feedback request and a bus
 * message all change the tab through setActive(), which also decides when the feedback form starts
 * afresh. The text table and the navigation list lean on the order of the Tab enumeration, so
 * reordering it means changing them too. Profile values and the calendar pane come from the
 * environment, which may be null.
 */
#include "SettingsFeedback/SettingsShellModel.h"

#include "Foundation/MessageBus.h"
#include "NoteData/UserNameStore.h"
#include "States/DesignMockEnvironment.h"
#include "Settings/CalendarPaneModel.h"
#include "SettingsHost/AppCalendarAccountsSource.h"

#include <QMetaEnum>
#include <QVariantMap>

using Tab = SettingsShellModel::Tab;
using Detail = SettingsShellModel::Detail;

namespace {

// Source texts stay untranslated here and are looked up when read. The context in each
// QT_TRANSLATE_NOOP has to equal the class name, as tr() searches under that name.
struct TabText
{
    const char *title;
    // An empty string, not a null pointer, marks a tab without a subtitle, because subtitle()
    // reads the first character. The array size is fixed by tabCount, so a forgotten row would
    // still compile and leave null texts at the end.
    const char *subtitle;
};

// In the enumeration's order.
const TabText kTabTexts[SettingsShellModel::tabCount] = {
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Preferences"), QT_TRANSLATE_NOOP("SettingsShellModel", "Default microphone, summary behavior, and keyboard shortcuts.")},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Profile"), QT_TRANSLATE_NOOP("SettingsShellModel", "Your name, photo, and how you appear on shared notes.")},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Calendar"), QT_TRANSLATE_NOOP("SettingsShellModel", "Connect your calendar to auto-attach meetings to notes.")},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Notifications"), QT_TRANSLATE_NOOP("SettingsShellModel", "When Velmora pings you \u2014 recording stopped, summary ready, storage full.")},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Keyboard Shortcuts"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Connectors"), QT_TRANSLATE_NOOP("SettingsShellModel", "Hook Velmora up to Slack, Notion, and the tools your team lives in.")},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Get help"), QT_TRANSLATE_NOOP("SettingsShellModel", "Guides, troubleshooting, and FAQ.")},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "General"), QT_TRANSLATE_NOOP("SettingsShellModel", "Theme, language, startup behavior, and storage location.")},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Team"), QT_TRANSLATE_NOOP("SettingsShellModel", "Invite teammates and manage who can see shared notes.")},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Folders"), QT_TRANSLATE_NOOP("SettingsShellModel", "Organize notes into folders for each team or project.")},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Billing"), QT_TRANSLATE_NOOP("SettingsShellModel", "Plan, payment method, and invoices.")},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Referrals"), QT_TRANSLATE_NOOP("SettingsShellModel", "Invite friends to Velmora and earn rewards.")},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Design System"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Exploration"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Recording bar"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Recording widget"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Note item card"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Note icon"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Ask AI bar"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Notion note page"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Notion full page"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Dot spinner"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Upcoming events"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Name prompt modal"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Meeting-detection promo"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Meeting banner"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Meeting reminder"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Connect Calendar banner"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Calendar onboarding"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Transcript panel"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Background download"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "App-update banner"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "What's new modal"), ""},
    {QT_TRANSLATE_NOOP("SettingsShellModel", "Send feedback"), ""},
};

// The sample organisation of the profile's address.
constexpr const char *kMailDomain = "velmora-team.example";

} // namespace

SettingsShellModel::SettingsShellModel(QObject *parent)
    : QObject(parent)
{
}

// Defined here, where CalendarPaneModel is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
SettingsShellModel::~SettingsShellModel() = default;

// A value outside the enumeration has no key and gives a null string.
QString SettingsShellModel::rawValue(Tab tab)
{
    return QString::fromLatin1(QMetaEnum::fromType<Tab>().valueToKey(int(tab)));
}

// Looks the text up and turns the result back into its key, which must equal the input exactly:
// "general" gives 7, and 7 gives "general" again, so it is accepted.
std::optional<Tab> SettingsShellModel::tabFromRawValue(const QString &raw)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<Tab>().keyToValue(raw.toLatin1().constData(), &ok);
    // keyToValue also takes "A|B" and the scoped "Tab::a"; a raw value is one bare name.
    if (!ok || rawValue(Tab(value)) != raw)
        return std::nullopt;
    return Tab(value);
}

QString SettingsShellModel::title(Tab tab)
{
    // The enumerator is the index and is not range checked, so tab must be a real one, 0 to 33.
    return tr(kTabTexts[int(tab)].title);
}

QString SettingsShellModel::subtitle(Tab tab)
{
    const char *text = kTabTexts[int(tab)].subtitle;
    return *text ? tr(text) : QString();
}

Detail SettingsShellModel::detailOf(Tab tab)
{
    switch (tab) {
    case Tab::preferences: return Detail::preferences;
    case Tab::calendar: return Detail::calendar;
    case Tab::keyboardShortcuts: return Detail::keyboardShortcuts;
    case Tab::general: return Detail::general;
    case Tab::designSystem: return Detail::designSystem;
    case Tab::sendFeedback: return Detail::sendFeedback;
    case Tab::profile:
    case Tab::notifications:
    case Tab::connectors:
    case Tab::getHelp:
    case Tab::team:
    case Tab::spaces:
    case Tab::billing:
    case Tab::referrals: return Detail::comingSoon;
    // Takes the exploration hub and its 19 topics. A new tab without a case of its own would
    // silently land here too.
    default: return Detail::exploration;
    }
}

// Topics are numbered by their distance from the first, so their enumerators must stay contiguous.
// explorationNoteCard is 16 and the first topic 14, which gives 2. The hub, 13, falls below zero;
// sendFeedback, 33, would give 19 and is stopped only by the upper bound.
int SettingsShellModel::explorationTopicOf(Tab tab)
{
    const int i = int(tab) - int(Tab::explorationRecordingBar);
    return i >= 0 && tab <= Tab::explorationWhatsNewModal ? i : -1;
}

// Built on the first call and shared afterwards, so the returned reference stays valid.
// connectors, getHelp, team, billing and referrals have no row, though select() still accepts
// them.
const QList<SettingsShellModel::NavSection> &SettingsShellModel::navigation()
{
    static const QList<NavSection> table = [] {
        QList<NavRow> developer{{Tab::designSystem, "paintpalette", false}, {Tab::exploration, "wand.and.stars", false}};
        // Paired with the topic tabs by position alone.
        static const char *const topicIcons[] = {
            "waveform", "rectangle.portrait", "doc.text", "person.crop.circle", "sparkles", "doc.richtext",
            "doc.text.image", "ellipsis", "calendar.day.timeline.left", "person.text.rectangle", "bell.badge",
            "bell.and.waves.left.and.right", "calendar.badge.clock", "calendar.badge.plus", "calendar.badge.clock",
            "text.bubble", "arrow.down.circle", "arrow.up.circle", "sparkles.rectangle.stack",
        };
        // 19 is the number of icons and of topic tabs, 14 to 32. A new topic means changing the
        // enumeration, kTabTexts, the icons and this bound together.
        for (int i = 0; i < 19; ++i)
            developer.append({Tab(int(Tab::explorationRecordingBar) + i), topicIcons[i], true});
        developer.append({Tab::sendFeedback, "bubble.left", false});
        return QList<NavSection>{
            {nullptr,
             {{Tab::preferences, "slider.horizontal.3", false},
              {Tab::profile, "person", false},
              {Tab::calendar, "calendar", false},
              {Tab::notifications, "bell", false},
              {Tab::keyboardShortcuts, "keyboard", false}}},
            {QT_TRANSLATE_NOOP("SettingsShellModel", "Workspace"), {{Tab::general, "building.2", false}, {Tab::spaces, "folder", false}}},
            {QT_TRANSLATE_NOOP("SettingsShellModel", "Developer"), developer},
        };
    }();
    return table;
}

// Translates on each call, since the static table holds only source texts, and hands each tab over
// as its integer.
QVariantList SettingsShellModel::sections() const
{
    QVariantList out;
    for (const NavSection &s : navigation()) {
        QVariantList rows;
        for (const NavRow &r : s.rows)
            rows.append(QVariantMap{{QStringLiteral("tab"), int(r.tab)},
                                    {QStringLiteral("label"), title(r.tab)},
                                    {QStringLiteral("icon"), QString::fromLatin1(r.icon)},
                                    {QStringLiteral("indented"), r.indented}});
        out.append(QVariantMap{{QStringLiteral("title"), s.title ? tr(s.title) : QString()}, {QStringLiteral("rows"), rows}});
    }
    return out;
}

QString SettingsShellModel::feedbackBody(Tab tab)
{
    return QStringLiteral("Re: ") + title(tab) + QStringLiteral(" \u2014 ");
}

QString SettingsShellModel::mockProfileEmail(const QString &resolvedName)
{
    // Empty parts are dropped, so leading or doubled spaces do not make an empty first word: "
    // Ada Byron" gives "ada".
    const QStringList words = resolvedName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString first = words.isEmpty() ? QStringLiteral("me") : words.first().toLower();
    return first + QLatin1Char('@') + QLatin1String(kMailDomain);
}

QString SettingsShellModel::initialOf(const QString &resolvedName)
{
    // One character as a reader sees it, not half of a surrogate pair.
    const QString trimmed = resolvedName.trimmed();
    if (trimmed.isEmpty())
        return QString();
    // The size check covers a text that is nothing but a lone high surrogate.
    const int length = trimmed.at(0).isHighSurrogate() && trimmed.size() > 1 ? 2 : 1;
    return trimmed.left(length).toUpper();
}

// Everything tied to the old environment goes first, then the new parts are set up. The signals
// come last, so a reader woken by them finds the new calendar model and name in place.
void SettingsShellModel::setEnvironment(DesignMockEnvironment *environment)
{
    if (m_environment == environment)
        return;
    // Without this the previous environment could still switch tabs or announce a name. On the
    // first call both handles are empty and disconnecting does nothing.
    QObject::disconnect(m_busConnection);
    QObject::disconnect(m_nameConnection);
    m_environment = environment;
    m_calendar.reset();
    if (environment) {
        m_calendar = std::make_unique<CalendarPaneModel>(std::make_shared<AppCalendarAccountsSource>(environment->calendarStore()));
        m_busConnection = connect(environment->messageBus(), &MessageBus::posted, this, [this](const QString &name) {
            if (name == QLatin1String(MessageBus::openMeetingDetectionSettings))
                setActive(Tab::preferences);
        });
        // Forwarded signal to signal: name, initial and address share profileChanged, so one
        // change of the stored name refreshes all three.
        m_nameConnection = connect(environment->userNameStore(), &UserNameStore::displayNameChanged, this,
                                   &SettingsShellModel::profileChanged);
    }
    emit environmentChanged();
    emit profileChanged();
}

// Nothing is cached. With no environment, or once it is destroyed and the QPointer has cleared
// itself, the initial becomes "M" and the address starts with "me".
QString SettingsShellModel::profileName() const
{
    return m_environment ? m_environment->userNameStore()->resolvedName() : QStringLiteral("Me");
}

void SettingsShellModel::select(Tab tab)
{
    setActive(tab);
}

void SettingsShellModel::requestFeedback(Tab tab)
{
    // Must be stored before setActive(), which uses it up in the same call. The pending body alone
    // starts a new form, even when the feedback tab is already shown.
    m_pendingBody = feedbackBody(tab);
    setActive(Tab::sendFeedback);
}

void SettingsShellModel::setActive(Tab tab)
{
    const bool changed = tab != m_active;
    // Choosing the feedback tab again with nothing pending keeps the current form. A request made
    // from the calendar tab sets both flags: the kind becomes "feature", the body "Re: Calendar —
    // ", and both signals go out.
    const bool newForm = tab == Tab::sendFeedback && (changed || m_pendingBody);
    m_active = tab;
    if (newForm) {
        // The pending request goes to this form only; the next visit starts empty.
        m_formKind = m_pendingBody ? QStringLiteral("feature") : QString();
        m_formBody = m_pendingBody.value_or(QString());
        // Cleared before the signal, so a slot that selects a tab again cannot use the same
        // request twice.
        m_pendingBody.reset();
        emit feedbackFormChanged();
    }
    // Sent after the form's signal, so the starting values are already set when the page switches.
    if (changed)
        emit activeTabChanged();
}

void SettingsShellModel::returnToWelcome()
{
    if (m_environment)
        m_environment->restartOnboarding();
}
