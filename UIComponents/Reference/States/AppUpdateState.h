#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppInfo;

// The reference build's update notice: whether a newer version is on offer
// and how urgent, which notice design shows it, whether an optional notice
// was put away for this run, and which what's-new layout is previewed. It
// never checks for updates; an update is on offer only when a holder sets one.
class AppUpdateState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    // Two enums share value names ("optional", "required"): QML reads them scoped.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT)
    Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY availableChanged)
    Q_PROPERTY(QString availableVersion READ availableVersion NOTIFY availableChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY availableChanged)
    Q_PROPERTY(BannerStyle bannerStyle READ bannerStyle WRITE setBannerStyle NOTIFY bannerStyleChanged)
    Q_PROPERTY(bool dismissedThisSession READ dismissedThisSession WRITE setDismissedThisSession NOTIFY dismissedThisSessionChanged)
    Q_PROPERTY(bool showsBanner READ showsBanner NOTIFY noticeChanged)
    Q_PROPERTY(bool isRequired READ isRequired NOTIFY availableChanged)
    Q_PROPERTY(qint64 downloadMB READ downloadMB NOTIFY availableChanged)
    // "84 MB": whole megabytes, no grouping.
    Q_PROPERTY(QString downloadText READ downloadText NOTIFY availableChanged)
    // The gentle card's and the popover's title, and the required card's detail line.
    Q_PROPERTY(QString readyTitle READ readyTitle NOTIFY availableChanged)
    Q_PROPERTY(QString requiredDetail READ requiredDetail NOTIFY availableChanged)
    Q_PROPERTY(BannerVariant bannerVariant READ bannerVariant NOTIFY bannerVariantChanged)
    Q_PROPERTY(bool showsChip READ showsChip NOTIFY chipChanged)
    Q_PROPERTY(bool hasWhatsNewPreview READ hasWhatsNewPreview NOTIFY whatsNewPreviewChanged)
    // Meaningful only while hasWhatsNewPreview.
    Q_PROPERTY(WhatsNewStyle whatsNewPreviewStyle READ whatsNewPreviewStyle NOTIFY whatsNewPreviewChanged)
public:
    enum class Severity { optional, required };
    Q_ENUM(Severity)
    enum class BannerStyle { thinStrip, gentleCard, toolbarChip };
    Q_ENUM(BannerStyle)
    enum class WhatsNewStyle {
        carousel, heroList, cornerPopover, centeredList, grid, timeline,
        tintedCards, compactList, loom, heroSpotlight, screenshotList, darkPromo
    };
    Q_ENUM(WhatsNewStyle)
    enum class Sample { none, optional, required };
    Q_ENUM(Sample)
    // What the in-page banner draws: nothing, one of the two designs in either
    // severity, or nothing because the toolbar chip carries the notice.
    enum class BannerVariant { none, thinStripOptional, thinStripRequired, gentleCardOptional, gentleCardRequired, toolbarChip };
    Q_ENUM(BannerVariant)

    struct UpdateInfo
    {
        QString version;
        Severity severity = Severity::optional;
        QString headline;
        qint64 downloadMB = 0;
        bool operator==(const UpdateInfo &) const = default;
    };

    // The version is the information list's "CFBundleShortVersionString", else "—".
    explicit AppUpdateState(QObject *parent = nullptr);
    explicit AppUpdateState(const AppInfo &info, QObject *parent = nullptr);

    static QString rawValue(BannerStyle style);
    static std::optional<BannerStyle> bannerStyleFrom(const QString &raw);
    static QString title(BannerStyle style);
    Q_INVOKABLE static QString bannerStyleTitle(AppUpdateState::BannerStyle style) { return title(style); }
    static bool isInline(BannerStyle style) { return style != BannerStyle::toolbarChip; }
    static QList<BannerStyle> allBannerStyles();
    static QString rawValue(WhatsNewStyle style);
    static std::optional<WhatsNewStyle> whatsNewStyleFrom(const QString &raw);
    static QString title(WhatsNewStyle style);
    static QList<WhatsNewStyle> allWhatsNewStyles();
    static const QList<WhatsNewStyle> &modalStyles();
    static bool isLayoutCard(WhatsNewStyle style) { return int(style) > int(WhatsNewStyle::centeredList); }
    static std::optional<UpdateInfo> sampleContent(Sample sample);
    // The banner follows the update and the style only; whether a notice is
    // wanted at all (showsBanner) is its host's question.
    static BannerVariant bannerVariant(const std::optional<UpdateInfo> &update, BannerStyle style);
    static QString downloadText(qint64 megabytes);

    QString currentVersion() const { return m_currentVersion; }
    const std::optional<UpdateInfo> &available() const { return m_available; }
    void setAvailable(const std::optional<UpdateInfo> &update);
    bool hasUpdate() const { return m_available.has_value(); }
    QString availableVersion() const { return m_available ? m_available->version : QString(); }
    QString headline() const { return m_available ? m_available->headline : QString(); }
    qint64 downloadMB() const { return m_available ? m_available->downloadMB : 0; }
    QString downloadText() const { return m_available ? downloadText(m_available->downloadMB) : QString(); }
    QString readyTitle() const;
    QString requiredDetail() const;
    BannerVariant bannerVariant() const { return bannerVariant(m_available, m_bannerStyle); }
    // The chip asks showsBanner itself: it shows only for a wanted notice in its style.
    bool showsChip() const { return showsBanner() && m_bannerStyle == BannerStyle::toolbarChip; }
    bool hasWhatsNewPreview() const { return m_whatsNew.has_value(); }
    WhatsNewStyle whatsNewPreviewStyle() const { return m_whatsNew.value_or(WhatsNewStyle::carousel); }
    BannerStyle bannerStyle() const { return m_bannerStyle; }
    void setBannerStyle(BannerStyle style);
    const std::optional<WhatsNewStyle> &whatsNewPreview() const { return m_whatsNew; }
    bool dismissedThisSession() const { return m_dismissed; }
    void setDismissedThisSession(bool dismissed);

    // A required update always shows; an optional one unless put away.
    bool showsBanner() const;
    bool isRequired() const { return m_available && m_available->severity == Severity::required; }
    // Puts an optional notice away for this run; a required one stays.
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void previewWhatsNew(AppUpdateState::WhatsNewStyle style);
    Q_INVOKABLE void closeWhatsNewPreview();
    // Undismissed, then the sample's update.
    Q_INVOKABLE void apply(AppUpdateState::Sample sample);

signals:
    void availableChanged();
    void bannerStyleChanged();
    void whatsNewPreviewChanged();
    void dismissedThisSessionChanged();
    void noticeChanged();
    void bannerVariantChanged();
    void chipChanged();

private:
    void setWhatsNew(const std::optional<WhatsNewStyle> &style);

    QString m_currentVersion;
    std::optional<UpdateInfo> m_available;
    BannerStyle m_bannerStyle = BannerStyle::gentleCard;
    std::optional<WhatsNewStyle> m_whatsNew;
    bool m_dismissed = false;
};
