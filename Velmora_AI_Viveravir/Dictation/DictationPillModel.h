/*
 * Declares the QML-facing model, whose properties are mostly computed on read and split over three
 * notify signals. changed covers state and texts, barsChanged the frequently updated level bars,
 * and presentationChanged what depends on where the pill sits. Code that alters an input has to
 * emit the signal named by each property it affects, or QML keeps showing the old value. What is
 * stored is limited to the presentation, the last phase, the voice, hover and motion flags and the
 * pasted label, beside the controller pointer and the preference callback.
 */
#pragma once

#include "Dictation/DictationController.h"
#include "Dictation/NotchBarShape.h"
#include "Dictation/PillPresentation.h"
#include "Design/Decorative/OrbConfiguration.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the dictation pill shows for the controller's state: every choice of
// the pill view (visibility, texts, bubble, level bars, voice detection,
// taps) is made here; the QML only lays it out.
class DictationPillModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The overlay makes the pill's model")
    Q_PROPERTY(DictationController *controller READ controller CONSTANT)
    Q_PROPERTY(Presentation presentation READ presentation NOTIFY presentationChanged)
    Q_PROPERTY(bool alwaysShowPill READ alwaysShowPill NOTIFY changed)
    Q_PROPERTY(bool showsPill READ showsPill NOTIFY changed)
    Q_PROPERTY(bool isTappable READ isTappable NOTIFY changed)
    Q_PROPERTY(bool showsIdlePrompt READ showsIdlePrompt NOTIFY changed)
    Q_PROPERTY(bool hasVoice READ hasVoice NOTIFY changed)
    Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY changed)
    Q_PROPERTY(double pillScale READ pillScale NOTIFY changed)
    Q_PROPERTY(double topPadding READ topPadding NOTIFY presentationChanged)
    Q_PROPERTY(Bubble bubble READ bubble NOTIFY changed)
    Q_PROPERTY(QString bubbleText READ bubbleText NOTIFY changed)
    Q_PROPERTY(QString pillText READ pillText NOTIFY changed)
    Q_PROPERTY(QString doneSuffix READ doneSuffix CONSTANT)
    Q_PROPERTY(QString idlePrompt READ idlePrompt NOTIFY changed)
    Q_PROPERTY(QVariantList barHeights READ barHeights NOTIFY barsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)
    Q_PROPERTY(QString leftZoneID READ leftZoneID NOTIFY changed)
    Q_PROPERTY(QString rightZoneID READ rightZoneID NOTIFY changed)
    // The notch bar: its outline for the state, and the zones' texts.
    Q_PROPERTY(double notchWidth READ notchWidth NOTIFY presentationChanged)
    Q_PROPERTY(double barBodyWidth READ barBodyWidth NOTIFY changed)
    Q_PROPERTY(double barHeight READ barGeometryHeight NOTIFY changed)
    Q_PROPERTY(double barCove READ barCove NOTIFY changed)
    Q_PROPERTY(double barBottomRadius READ barBottomRadius NOTIFY changed)
    Q_PROPERTY(double barContentOpacity READ barContentOpacity NOTIFY changed)
    Q_PROPERTY(double barChromeOpacity READ barChromeOpacity NOTIFY changed)
    Q_PROPERTY(double barOpacity READ barOpacity NOTIFY changed)
    Q_PROPERTY(QString leftText READ leftText NOTIFY changed)
    Q_PROPERTY(QString rightText READ rightText NOTIFY changed)
    Q_PROPERTY(OrbConfiguration orb READ orb NOTIFY changed)
    Q_PROPERTY(QColor orbHalo READ orbHalo NOTIFY changed)

public:
    // The order matters: setPresentation casts the kind of a PillPresentation to this enum by
    // number, so notchBar must stay 0, floating 1 and notchFallback 2 in step with it.
    enum class Presentation { notchBar, floating, notchFallback };
    Q_ENUM(Presentation)
    enum class Bubble { none, transcript, hint };
    Q_ENUM(Bubble)

    static constexpr float voiceThreshold = 0.04f;
    // barHeights() returns this many entries even without levels; they then all have the minimum
    // height of 4.
    static constexpr int barCount = 6;
    static constexpr const char *alwaysShowPillKey = "dictation.alwaysShowPill.v1";

    // Does not take ownership of the controller. The callback is kept and called on each read of
    // the preference, so whatever it captures must live as long as the model.
    DictationPillModel(DictationController &controller, std::function<bool()> alwaysShowPill, QObject *parent = nullptr);

    DictationController *controller() const { return m_controller; }
    Presentation presentation() const { return m_presentation; }
    void setPresentation(const PillPresentation &presentation);
    // Refers to the stored member, so its contents change with the next setPresentation; copy it
    // to keep the old values.
    const PillPresentation &pillPresentation() const { return m_pill; }

    bool alwaysShowPill() const;
    bool showsPill() const;
    bool isTappable() const;
    bool showsIdlePrompt() const;
    bool hasVoice() const { return m_hasVoice; }
    bool hovering() const { return m_hovering; }
    void setHovering(bool hovering);
    double pillScale() const;
    double topPadding() const;
    Bubble bubble() const;
    QString bubbleText() const;
    QString pillText() const;
    QString doneSuffix() const;
    QString idlePrompt() const;
    QVariantList barHeights() const;
    // Depends on its arguments alone, so it can be used without a model or controller.
    static double barHeight(double level, bool reduceMotion);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    QString leftZoneID() const;
    QString rightZoneID() const;
    NotchBarGeometry barGeometry() const;
    // Comes from the metrics and not from the phase, which is why its property notifies through
    // presentationChanged while the bar sizes below use changed.
    double notchWidth() const { return m_pill.metrics.notchWidth; }
    // This and the next five getters each build the geometry anew from the current phase and
    // metrics, so there is no cached outline to keep in step.
    double barBodyWidth() const { return barGeometry().bodyWidth; }
    double barGeometryHeight() const { return barGeometry().barHeight; }
    double barCove() const { return barGeometry().cove; }
    double barBottomRadius() const { return barGeometry().bottomRadius; }
    double barContentOpacity() const { return barGeometry().contentOpacity; }
    double barChromeOpacity() const { return barGeometry().chromeOpacity; }
    // 0 while collapsed over a virtual notch: there is no notch to hide it.
    double barOpacity() const;
    QString leftText() const;
    QString rightText() const;
    OrbConfiguration orb() const;
    // The colour of the orb's wider shadow in the notch bar.
    QColor orbHalo() const;
    static OrbConfiguration listeningOrb();
    static OrbConfiguration cleaningOrb();
    // "Typing into <app>" while pasted into another application, else "Text Copied".
    QString pastedLabel() const { return m_pastedLabel; }

    // Starts or finishes a session depending on the phase; does nothing when isTappable() is
    // false.
    Q_INVOKABLE void tap();
    // Passed straight on to the controller, with no test of the phase here.
    Q_INVOKABLE void dismiss();
    // Re-reads the preferences the pill follows.
    void refresh();

signals:
    void changed();
    // Separate from changed so that level updates refresh the bars without re-evaluating the other
    // bindings.
    void barsChanged();
    void presentationChanged();

private:
    void onPhaseChanged();
    void onLevelsChanged();

    // Not owned. Becomes null by itself when the controller is destroyed, so test it before use.
    QPointer<DictationController> m_controller;
    std::function<bool()> m_alwaysShowPill;
    PillPresentation m_pill;
    Presentation m_presentation = Presentation::floating;
    // Kept to tell a real phase change from a repeated signal when the voice flag is reset.
    DictationController::Phase m_lastPhase = DictationController::Phase::idle;
    // True once a level has passed voiceThreshold in the session; survives cleaning and done, and
    // is cleared on entering idle or listening.
    bool m_hasVoice = false;
    bool m_hovering = false;
    bool m_reduceMotion = false;
    // Empty until the first done phase, then rewritten at each one.
    QString m_pastedLabel;
};
