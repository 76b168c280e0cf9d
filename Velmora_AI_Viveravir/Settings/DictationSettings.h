#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

class UserDefaults;
class VellixShareCardModel;
struct AudioInputDevice;
Q_MOC_INCLUDE("Settings/VellixShareCardModel.h")

// What the Voice dictation pane reads and writes: the master switch, the
// idle pill and its position, the hold key the dictation monitor watches and
// the microphone. Each write is stored at once; the owner hears of the
// switch and the hold key through the signals and re-arms dictation.
class DictationSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application hands its dictation settings over")
    Q_PROPERTY(bool dictationEnabled READ dictationEnabled WRITE setDictationEnabled NOTIFY dictationEnabledChanged)
    Q_PROPERTY(bool alwaysShowPill READ alwaysShowPill WRITE setAlwaysShowPill NOTIFY alwaysShowPillChanged)
    Q_PROPERTY(bool attachToNotch READ attachToNotch WRITE setAttachToNotch NOTIFY attachToNotchChanged)
    Q_PROPERTY(QString holdKey READ holdKey WRITE setHoldKey NOTIFY holdKeyChanged)
    Q_PROPERTY(QString holdKeyName READ holdKeyName NOTIFY holdKeyChanged)
    // {keysym, name} for every key the monitor can watch.
    Q_PROPERTY(QVariantList holdKeyOptions READ holdKeyOptions CONSTANT)
    // {uid, title}: the microphones, in the order the sound server lists them.
    Q_PROPERTY(QVariantList inputDevices READ inputDevices NOTIFY inputDevicesChanged)
    Q_PROPERTY(QString inputDeviceLabel READ inputDeviceLabel NOTIFY inputDevicesChanged)
    Q_PROPERTY(bool accessibilityTrusted READ accessibilityTrusted NOTIFY accessibilityTrustedChanged)
    // The "All time" figures: {wpm, words, apps, saved}, as the card shows them.
    Q_PROPERTY(QVariantMap stats READ stats NOTIFY statsChanged)
    // The share card, over the same figures.
    Q_PROPERTY(VellixShareCardModel *shareCard READ shareCard CONSTANT)

public:
    static constexpr const char *enabledKey = "dictation.enabled.v1";
    static constexpr const char *alwaysShowPillKey = "dictation.alwaysShowPill.v1";
    static constexpr const char *attachToNotchKey = "dictation.attachToNotch.v1";
    static constexpr const char *holdKeyKey = "dictation.holdKey.v1";

    struct Stats
    {
        int wordsPerMinute = 0;
        qint64 words = 0;
        int apps = 0;
        QString savedShort; // "12 sec", "4 min", "1.5 hr"
        QString saved;      // "12 seconds", "4 minutes", "1.5 hours"
    };

    struct Dependencies
    {
        // The dictation statistics; none reads as zeros.
        std::function<Stats()> readStats;
        UserDefaults *defaults = nullptr;
        std::function<std::vector<AudioInputDevice>()> listInputDevices;
        std::function<void(const QString &, const QVariantMap &)> track;
        std::function<bool()> accessibilityTrusted;
        // The "Grant access" and "Open Keyboard Settings" actions.
        std::function<void()> openAccessibilitySettings;
        std::function<void()> openKeyboardSettings;
        // The share card's clipboard and the product page its text names.
        std::function<void(const QString &)> copyText;
        QString productPage;
    };

    explicit DictationSettings(Dependencies deps, QObject *parent = nullptr);
    ~DictationSettings() override;

    bool dictationEnabled() const;
    bool alwaysShowPill() const;
    bool attachToNotch() const;
    QString holdKey() const;
    QString holdKeyName() const;
    QVariantList holdKeyOptions() const;
    QVariantList inputDevices() const;
    QString inputDeviceLabel() const;
    bool accessibilityTrusted() const;
    QVariantMap stats() const;
    VellixShareCardModel *shareCard() const { return m_shareCard; }

    void setDictationEnabled(bool value);
    void setAlwaysShowPill(bool value);
    void setAttachToNotch(bool value);
    void setHoldKey(const QString &keysym);

    // "" chooses the automatic microphone.
    Q_INVOKABLE void chooseInputDevice(const QString &uid);
    // Re-reads the microphones (the pane does it every 2 s while dictation is on).
    Q_INVOKABLE void refreshDevices();
    // Re-reads the accessibility trust (the owner calls it when it changes).
    Q_INVOKABLE void refreshTrust();
    // Re-reads the statistics (on appearing, and when a dictation is recorded).
    Q_INVOKABLE void refreshStats();
    // The pane came on screen.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void grantAccess();
    Q_INVOKABLE void openKeyboardSettings();

signals:
    void dictationEnabledChanged();
    void alwaysShowPillChanged();
    void attachToNotchChanged();
    void holdKeyChanged();
    void inputDevicesChanged();
    void accessibilityTrustedChanged();
    void statsChanged();

private:
    void trackChange(const QString &setting, const QVariantMap &props);

    Dependencies m_deps;
    std::vector<AudioInputDevice> m_devices;
    bool m_trusted = true;
    Stats m_stats;
    VellixShareCardModel *m_shareCard = nullptr;
};
