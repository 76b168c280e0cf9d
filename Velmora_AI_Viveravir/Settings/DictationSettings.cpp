/*
 * Backs the dictation pane with stored preferences, a cached microphone list, a cached trust flag
 * and usage figures. Preferences are read from the defaults store on each call, and their setters
 * skip unchanged values, then store, signal and report the change, in that order. Devices, trust
 * and figures change only through their refresh methods, which the pane or owner has to call.
 * Apart from the defaults store, the injected functions used here may be absent, and each has a
 * fallback.
 */
#include "Settings/DictationSettings.h"

#include "Foundation/UserDefaults.h"
#include "Settings/VellixShareCardModel.h"
#include "Platform/Dictation/KeyEventSource.h"
#include "Recording/Audio/AudioInputDevice.h"

namespace {

// The keys an X server reports on their own, so holding one types nothing.
const char *const holdKeyChoices[] = {
    "Control_R", "Control_L", "Alt_R", "Alt_L", "ISO_Level3_Shift", "Super_R", "Super_L", "Shift_R", "Menu", "Caps_Lock",
};

} // namespace

DictationSettings::DictationSettings(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    Q_ASSERT(m_deps.defaults);
    // Parented to this object, which deletes it. It gets copies of the functions it needs, and its
    // figures arrive with the first refreshStats.
    m_shareCard = new VellixShareCardModel({m_deps.track, m_deps.copyText, m_deps.productPage, {}}, this);
    refreshDevices();
    // Where the platform has no trust check to offer, access counts as granted.
    m_trusted = m_deps.accessibilityTrusted ? m_deps.accessibilityTrusted() : true;
}

// Defined here because the header only forward-declares AudioInputDevice, and destroying the
// device vector needs the complete type.
DictationSettings::~DictationSettings() = default;

bool DictationSettings::dictationEnabled() const
{
    return m_deps.defaults->boolValue(QLatin1String(enabledKey)).valueOr(false);
}

bool DictationSettings::alwaysShowPill() const
{
    return m_deps.defaults->boolValue(QLatin1String(alwaysShowPillKey)).valueOr(false);
}

bool DictationSettings::attachToNotch() const
{
    return m_deps.defaults->boolValue(QLatin1String(attachToNotchKey)).valueOr(false);
}

QString DictationSettings::holdKey() const
{
    const QString chosen = m_deps.defaults->stringValue(QLatin1String(holdKeyKey)).valueOr(QString());
    // A missing and an empty stored value both mean the default key, so callers get a usable
    // keysym either way.
    return chosen.isEmpty() ? QString::fromLatin1(HoldKeys::defaultKeysym) : chosen;
}

QString DictationSettings::holdKeyName() const
{
    return HoldKeys::displayName(holdKey());
}

QVariantList DictationSettings::holdKeyOptions() const
{
    QVariantList out;
    for (const char *keysym : holdKeyChoices) {
        const QString k = QString::fromLatin1(keysym);
        out.append(QVariantMap{{QStringLiteral("keysym"), k}, {QStringLiteral("name"), HoldKeys::displayName(k)}});
    }
    return out;
}

// A built-in device named "Mic" reads "Mic (Built-in)"; the list and the label share this so that
// they agree.
static QString deviceTitle(const AudioInputDevice &d)
{
    return d.isBuiltIn ? d.name + DictationSettings::tr(" (Built-in)") : d.name;
}

QVariantList DictationSettings::inputDevices() const
{
    QVariantList out;
    for (const AudioInputDevice &d : m_devices)
        out.append(QVariantMap{{QStringLiteral("uid"), d.uid}, {QStringLiteral("title"), deviceTitle(d)}});
    return out;
}

QString DictationSettings::inputDeviceLabel() const
{
    // A stored device that is not connected reads as the automatic choice;
    // the stored value stays, so the name comes back with the device.
    if (const auto uid = AudioInputPreference::storedDeviceUID(*m_deps.defaults)) {
        for (const AudioInputDevice &d : m_devices) {
            if (d.uid == *uid)
                return deviceTitle(d);
        }
    }
    return tr("Auto (prefer headset)");
}

bool DictationSettings::accessibilityTrusted() const
{
    return m_trusted;
}

void DictationSettings::setDictationEnabled(bool value)
{
    // Compares with the effective value: switching off when nothing is stored writes nothing,
    // since a missing value already reads as false.
    if (value == dictationEnabled())
        return;
    m_deps.defaults->setBool(QLatin1String(enabledKey), value);
    // Sent after the store is written, so a listener that reads the property back gets the new
    // value.
    emit dictationEnabledChanged();
    trackChange(QStringLiteral("dictation_enabled"), {{QStringLiteral("enabled"), value}});
}

void DictationSettings::setAlwaysShowPill(bool value)
{
    if (value == alwaysShowPill())
        return;
    m_deps.defaults->setBool(QLatin1String(alwaysShowPillKey), value);
    emit alwaysShowPillChanged();
    trackChange(QStringLiteral("always_show_pill"), {{QStringLiteral("enabled"), value}});
}

void DictationSettings::setAttachToNotch(bool value)
{
    if (value == attachToNotch())
        return;
    m_deps.defaults->setBool(QLatin1String(attachToNotchKey), value);
    emit attachToNotchChanged();
    // Reported as a position rather than a flag: true is sent as "notch", false as "floating".
    trackChange(QStringLiteral("pill_position"), {{QStringLiteral("value"), value ? QStringLiteral("notch") : QStringLiteral("floating")}});
}

void DictationSettings::setHoldKey(const QString &keysym)
{
    bool known = false;
    for (const char *k : holdKeyChoices)
        known = known || keysym == QLatin1String(k);
    // Only keys from the list are accepted. Choosing the default while nothing is stored also
    // returns here, leaving the store without an entry.
    if (!known || keysym == holdKey())
        return;
    m_deps.defaults->setString(QLatin1String(holdKeyKey), keysym);
    emit holdKeyChanged();
    trackChange(QStringLiteral("hold_key"), {{QStringLiteral("value"), keysym}});
}

void DictationSettings::chooseInputDevice(const QString &uid)
{
    AudioInputPreference::setSelection(*m_deps.defaults, uid.isEmpty() ? AudioInputPreference::Selection::automatic()
                                                                       : AudioInputPreference::Selection::device(uid));
    // The list itself has not changed, but inputDeviceLabel announces its changes through this
    // signal. It is sent even when the same device is chosen again.
    emit inputDevicesChanged();
}

void DictationSettings::refreshDevices()
{
    std::vector<AudioInputDevice> devices = m_deps.listInputDevices ? m_deps.listInputDevices() : std::vector<AudioInputDevice>{};
    // This is polled, so an unchanged list must not signal, or QML would rebuild the rows on every
    // poll.
    if (devices == m_devices)
        return;
    m_devices = std::move(devices);
    emit inputDevicesChanged();
}

void DictationSettings::refreshTrust()
{
    const bool trusted = m_deps.accessibilityTrusted ? m_deps.accessibilityTrusted() : true;
    if (trusted == m_trusted)
        return;
    m_trusted = trusted;
    emit accessibilityTrustedChanged();
}

QVariantMap DictationSettings::stats() const
{
    // Before the first refresh the figures are zero and the saved time is empty, which is shown as
    // "0 sec".
    return {{QStringLiteral("wpm"), m_stats.wordsPerMinute},
            {QStringLiteral("words"), m_stats.words},
            {QStringLiteral("apps"), m_stats.apps},
            {QStringLiteral("saved"), m_stats.savedShort.isEmpty() ? QStringLiteral("0 sec") : m_stats.savedShort}};
}

void DictationSettings::refreshStats()
{
    m_stats = m_deps.readStats ? m_deps.readStats() : Stats{};
    // The share card gets its figures before statsChanged goes out, so card and pane agree when
    // listeners react. It takes both the long and the short form of the saved time, each with its
    // own zero text.
    m_shareCard->setFigures(m_stats.wordsPerMinute, m_stats.words,
                            m_stats.saved.isEmpty() ? QStringLiteral("0 seconds") : m_stats.saved,
                            m_stats.savedShort.isEmpty() ? QStringLiteral("0 sec") : m_stats.savedShort);
    emit statsChanged();
}

void DictationSettings::appear()
{
    // Figures are refreshed even when no tracking function is set.
    refreshStats();
    if (m_deps.track)
        m_deps.track(QStringLiteral("Dranivo Dictation Settings Viewed"), {{QStringLiteral("dictation_enabled"), dictationEnabled()}});
}

void DictationSettings::grantAccess()
{
    if (m_deps.openAccessibilitySettings)
        m_deps.openAccessibilitySettings();
}

void DictationSettings::openKeyboardSettings()
{
    if (m_deps.openKeyboardSettings)
        m_deps.openKeyboardSettings();
}

void DictationSettings::trackChange(const QString &setting, const QVariantMap &props)
{
    if (!m_deps.track)
        return;
    QVariantMap all = props;
    // Inserted last, so the setting name wins over a property of the same key. Turning dictation
    // on sends {enabled: true, setting: "dictation_enabled"}.
    all.insert(QStringLiteral("setting"), setting);
    m_deps.track(QStringLiteral("Dranivo Dictation Setting Changed"), all);
}
