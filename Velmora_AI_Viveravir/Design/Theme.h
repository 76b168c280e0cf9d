#pragma once

#include "ThemeMotion.h"
#include "ThemeTable.h"
#include "ThemeTokens.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class DesktopSettings;
class QQmlEngine;
class QJSEngine;

// The colour and motion tokens for QML, read from the process's installed
// ThemeTable. Colours follow the desktop's colour scheme live; a view can pin
// an appearance with `appearanceOverride` (tests and screenshots do).
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY appearanceChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(Override appearanceOverride READ appearanceOverride WRITE setAppearanceOverride NOTIFY appearanceChanged)
    Q_PROPERTY(Override reduceMotionOverride READ reduceMotionOverride WRITE setReduceMotionOverride NOTIFY reduceMotionChanged)
    Q_PROPERTY(QString brandFamily READ brandFamily CONSTANT)
    // The design's tips are dark on every appearance (HoverTip); each window's
    // root gives Controls' attached ToolTip the same through its palette,
    // which would otherwise be the style's pale yellow, even on a dark desktop.
    Q_PROPERTY(QColor toolTipFill READ toolTipFill CONSTANT)
    Q_PROPERTY(QColor toolTipText READ toolTipText CONSTANT)
    // The accent of primary pill buttons: "dark" (the default) or "velmora".
    // The application root writes the user's choice here.
    Q_PROPERTY(QString buttonAccent READ buttonAccent WRITE setButtonAccent NOTIFY buttonAccentChanged)
    Q_PROPERTY(QColor velmoraBlue READ velmoraBlue NOTIFY appearanceChanged)
    Q_PROPERTY(QColor velmoraBlueHover READ velmoraBlueHover NOTIFY appearanceChanged)
    Q_PROPERTY(QColor brandTint READ brandTint NOTIFY appearanceChanged)
    Q_PROPERTY(QColor brandAccent READ brandAccent NOTIFY appearanceChanged)
    Q_PROPERTY(QColor actionBlue READ actionBlue NOTIFY appearanceChanged)
    Q_PROPERTY(QColor actionBlueHover READ actionBlueHover NOTIFY appearanceChanged)
    Q_PROPERTY(QColor dangerText READ dangerText NOTIFY appearanceChanged)
    Q_PROPERTY(QColor danger READ danger NOTIFY appearanceChanged)
    Q_PROPERTY(QColor dangerBackground READ dangerBackground NOTIFY appearanceChanged)
    Q_PROPERTY(QColor warningAccent READ warningAccent NOTIFY appearanceChanged)
    Q_PROPERTY(QColor warningBorder READ warningBorder NOTIFY appearanceChanged)
    Q_PROPERTY(QColor warningBackground READ warningBackground NOTIFY appearanceChanged)
    Q_PROPERTY(QColor infoAccent READ infoAccent NOTIFY appearanceChanged)
    Q_PROPERTY(QColor infoBorder READ infoBorder NOTIFY appearanceChanged)
    Q_PROPERTY(QColor infoBackground READ infoBackground NOTIFY appearanceChanged)
    Q_PROPERTY(QColor success READ success NOTIFY appearanceChanged)
    Q_PROPERTY(QColor keyCapFill READ keyCapFill NOTIFY appearanceChanged)
    Q_PROPERTY(QColor keyCapBorder READ keyCapBorder NOTIFY appearanceChanged)
    Q_PROPERTY(QColor statsCardBackground READ statsCardBackground NOTIFY appearanceChanged)
    Q_PROPERTY(QColor statsPanelBackground READ statsPanelBackground NOTIFY appearanceChanged)
    Q_PROPERTY(QColor statsValueText READ statsValueText NOTIFY appearanceChanged)
    Q_PROPERTY(QColor statsLabelText READ statsLabelText NOTIFY appearanceChanged)
    Q_PROPERTY(QColor statsDivider READ statsDivider NOTIFY appearanceChanged)
    Q_PROPERTY(QColor appBackground READ appBackground NOTIFY appearanceChanged)
    Q_PROPERTY(QColor sidebarBackground READ sidebarBackground NOTIFY appearanceChanged)
    Q_PROPERTY(QColor surfaceMuted READ surfaceMuted NOTIFY appearanceChanged)
    Q_PROPERTY(QColor calendarCardBackground READ calendarCardBackground NOTIFY appearanceChanged)
    Q_PROPERTY(QColor chipBackground READ chipBackground NOTIFY appearanceChanged)
    Q_PROPERTY(QColor tabTrack READ tabTrack NOTIFY appearanceChanged)
    Q_PROPERTY(QColor controlSurface READ controlSurface NOTIFY appearanceChanged)
    Q_PROPERTY(QColor transcriptBubbleMe READ transcriptBubbleMe NOTIFY appearanceChanged)
    Q_PROPERTY(QColor border READ border NOTIFY appearanceChanged)
    Q_PROPERTY(QColor cardBorder READ cardBorder NOTIFY appearanceChanged)
    Q_PROPERTY(QColor pillBorder READ pillBorder NOTIFY appearanceChanged)
    Q_PROPERTY(QColor dashedBorder READ dashedBorder NOTIFY appearanceChanged)
    Q_PROPERTY(QColor textPrimary READ textPrimary NOTIFY appearanceChanged)
    Q_PROPERTY(QColor textBody READ textBody NOTIFY appearanceChanged)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY appearanceChanged)
    Q_PROPERTY(QColor textMuted READ textMuted NOTIFY appearanceChanged)
    Q_PROPERTY(QColor textPlaceholder READ textPlaceholder NOTIFY appearanceChanged)
    Q_PROPERTY(QColor textBadge READ textBadge NOTIFY appearanceChanged)
    Q_PROPERTY(QColor icon READ icon NOTIFY appearanceChanged)
    Q_PROPERTY(QColor tagDesign READ tagDesign NOTIFY appearanceChanged)
    Q_PROPERTY(QColor tagPayments READ tagPayments NOTIFY appearanceChanged)
    Q_PROPERTY(QColor tagAccounting READ tagAccounting NOTIFY appearanceChanged)
    Q_PROPERTY(QColor tagResearch READ tagResearch NOTIFY appearanceChanged)
    Q_PROPERTY(QColor avatarBlue READ avatarBlue NOTIFY appearanceChanged)
    Q_PROPERTY(QColor avatarPurple READ avatarPurple NOTIFY appearanceChanged)
    Q_PROPERTY(ThemeMotion hoverAnimation READ hoverAnimation CONSTANT)
    Q_PROPERTY(ThemeMotion pressAnimation READ pressAnimation CONSTANT)
    Q_PROPERTY(ThemeMotion tabAnimation READ tabAnimation CONSTANT)
    Q_PROPERTY(ThemeMotion paletteOpenAnimation READ paletteOpenAnimation CONSTANT)
    Q_PROPERTY(ThemeMotion paletteCloseAnimation READ paletteCloseAnimation CONSTANT)
    Q_PROPERTY(ThemeMotion dismissAnimation READ dismissAnimation CONSTANT)
    Q_PROPERTY(ThemeMotion noticeAnimation READ noticeAnimation CONSTANT)
    Q_PROPERTY(ThemeMotion tooltipShowAnimation READ tooltipShowAnimation CONSTANT)
    Q_PROPERTY(ThemeMotion tooltipHideAnimation READ tooltipHideAnimation CONSTANT)
public:
    // FollowDesktop uses the desktop's value; Off and On pin it (for the
    // appearance: Off = light, On = dark).
    enum Override { FollowDesktop, Off, On };
    Q_ENUM(Override)

    // `table` outlives the theme; the installed table unless a test names one.
    explicit Theme(DesktopSettings *settings, const ThemeTable *table = nullptr, QObject *parent = nullptr);
    static Theme *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    bool dark() const;
    bool reduceMotion() const;
    Override appearanceOverride() const { return m_appearanceOverride; }
    void setAppearanceOverride(Override value);
    Override reduceMotionOverride() const { return m_motionOverride; }
    void setReduceMotionOverride(Override value);
    QString brandFamily() const;
    QString buttonAccent() const { return m_buttonAccent; }
    void setButtonAccent(const QString &accent)
    {
        if (accent == m_buttonAccent)
            return;
        m_buttonAccent = accent;
        emit buttonAccentChanged();
    }

    QColor color(ThemeTokens::Color token) const { return m_table->color(token, dark()); }

    QColor velmoraBlue() const { return color(ThemeTokens::Color::velmoraBlue); }
    QColor velmoraBlueHover() const { return color(ThemeTokens::Color::velmoraBlueHover); }
    QColor brandTint() const { return color(ThemeTokens::Color::brandTint); }
    QColor brandAccent() const { return color(ThemeTokens::Color::brandAccent); }
    QColor actionBlue() const { return color(ThemeTokens::Color::actionBlue); }
    QColor actionBlueHover() const { return color(ThemeTokens::Color::actionBlueHover); }
    QColor dangerText() const { return color(ThemeTokens::Color::dangerText); }
    QColor danger() const { return color(ThemeTokens::Color::danger); }
    QColor dangerBackground() const { return color(ThemeTokens::Color::dangerBackground); }
    QColor warningAccent() const { return color(ThemeTokens::Color::warningAccent); }
    QColor warningBorder() const { return color(ThemeTokens::Color::warningBorder); }
    QColor warningBackground() const { return color(ThemeTokens::Color::warningBackground); }
    QColor infoAccent() const { return color(ThemeTokens::Color::infoAccent); }
    QColor infoBorder() const { return color(ThemeTokens::Color::infoBorder); }
    QColor infoBackground() const { return color(ThemeTokens::Color::infoBackground); }
    QColor success() const { return color(ThemeTokens::Color::success); }
    QColor keyCapFill() const { return color(ThemeTokens::Color::keyCapFill); }
    QColor keyCapBorder() const { return color(ThemeTokens::Color::keyCapBorder); }
    QColor statsCardBackground() const { return color(ThemeTokens::Color::statsCardBackground); }
    QColor statsPanelBackground() const { return color(ThemeTokens::Color::statsPanelBackground); }
    QColor statsValueText() const { return color(ThemeTokens::Color::statsValueText); }
    QColor statsLabelText() const { return color(ThemeTokens::Color::statsLabelText); }
    QColor statsDivider() const { return color(ThemeTokens::Color::statsDivider); }
    QColor appBackground() const { return color(ThemeTokens::Color::appBackground); }
    QColor sidebarBackground() const { return color(ThemeTokens::Color::sidebarBackground); }
    QColor surfaceMuted() const { return color(ThemeTokens::Color::surfaceMuted); }
    QColor calendarCardBackground() const { return color(ThemeTokens::Color::calendarCardBackground); }
    QColor chipBackground() const { return color(ThemeTokens::Color::chipBackground); }
    QColor tabTrack() const { return color(ThemeTokens::Color::tabTrack); }
    QColor controlSurface() const { return color(ThemeTokens::Color::controlSurface); }
    QColor transcriptBubbleMe() const { return color(ThemeTokens::Color::transcriptBubbleMe); }
    QColor border() const { return color(ThemeTokens::Color::border); }
    QColor cardBorder() const { return color(ThemeTokens::Color::cardBorder); }
    QColor pillBorder() const { return color(ThemeTokens::Color::pillBorder); }
    QColor dashedBorder() const { return color(ThemeTokens::Color::dashedBorder); }
    QColor textPrimary() const { return color(ThemeTokens::Color::textPrimary); }
    QColor textBody() const { return color(ThemeTokens::Color::textBody); }
    QColor textSecondary() const { return color(ThemeTokens::Color::textSecondary); }
    QColor textMuted() const { return color(ThemeTokens::Color::textMuted); }
    QColor textPlaceholder() const { return color(ThemeTokens::Color::textPlaceholder); }
    QColor textBadge() const { return color(ThemeTokens::Color::textBadge); }
    QColor icon() const { return color(ThemeTokens::Color::icon); }
    QColor tagDesign() const { return color(ThemeTokens::Color::tagDesign); }
    QColor tagPayments() const { return color(ThemeTokens::Color::tagPayments); }
    QColor tagAccounting() const { return color(ThemeTokens::Color::tagAccounting); }
    QColor tagResearch() const { return color(ThemeTokens::Color::tagResearch); }
    QColor avatarBlue() const { return color(ThemeTokens::Color::avatarBlue); }
    QColor avatarPurple() const { return color(ThemeTokens::Color::avatarPurple); }
    QColor toolTipFill() const { return QColor(0x1F, 0x1F, 0x22); }
    QColor toolTipText() const { return QColor(Qt::white); }

    ThemeMotion hoverAnimation() const { return motionValue(QStringLiteral("hoverAnimation")); }
    ThemeMotion pressAnimation() const { return motionValue(QStringLiteral("pressAnimation")); }
    ThemeMotion tabAnimation() const { return motionValue(QStringLiteral("tabAnimation")); }
    ThemeMotion paletteOpenAnimation() const { return motionValue(QStringLiteral("paletteOpenAnimation")); }
    ThemeMotion paletteCloseAnimation() const { return motionValue(QStringLiteral("paletteCloseAnimation")); }
    ThemeMotion dismissAnimation() const { return motionValue(QStringLiteral("dismissAnimation")); }
    ThemeMotion noticeAnimation() const { return motionValue(QStringLiteral("noticeAnimation")); }
    ThemeMotion tooltipShowAnimation() const { return motionValue(QStringLiteral("tooltipShowAnimation")); }
    ThemeMotion tooltipHideAnimation() const { return motionValue(QStringLiteral("tooltipHideAnimation")); }

    // A local two-appearance colour. QML passes `Theme.dark` (or a pinned
    // appearance) so that the binding follows the appearance.
    Q_INVOKABLE QColor adaptive(uint light, uint dark, double opacity, bool darkAppearance) const;
    // A token by name in a given appearance; invalid for an unknown name.
    Q_INVOKABLE QColor token(const QString &name, bool darkAppearance) const;
    // A motion token by name ({duration, bezierCurve[, delay]}); empty for an unknown name.
    Q_INVOKABLE QVariantMap motion(const QString &name) const;
    // The same token as a typed value; zero for an unknown name.
    ThemeMotion motionValue(const QString &name) const;
    // The spring used by toasts and other reshaping surfaces.
    Q_INVOKABLE QVariantMap spring(double response, double dampingFraction) const;
    // A spring that becomes a short ease-in-out with reduced motion; QML
    // passes `Theme.reduceMotion` so that the binding follows the setting.
    Q_INVOKABLE ThemeMotion springMotion(double response, double dampingFraction, bool reduceMotion) const;

signals:
    void appearanceChanged();
    void reduceMotionChanged();
    void buttonAccentChanged();

private:
    DesktopSettings *m_settings;
    const ThemeTable *m_table;
    Override m_appearanceOverride = FollowDesktop;
    Override m_motionOverride = FollowDesktop;
    QString m_buttonAccent = QStringLiteral("dark");
};
