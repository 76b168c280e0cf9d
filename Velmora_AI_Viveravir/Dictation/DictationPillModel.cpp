/*
 * Turns the dictation controller's phase, audio levels and partial text into the values the pill
 * view binds to. Controller signals arrive in onPhaseChanged and onLevelsChanged, which update the
 * stored voice flag and pasted label and then emit changed or barsChanged. The other texts, zones
 * and sizes are worked out from the controller each time a getter is read. Taps go the other way,
 * through tap() into beginListening or finishListening. The code allows for a null m_controller,
 * because a QPointer clears itself when the controller is destroyed.
 */
#include "Dictation/DictationPillModel.h"

#include <algorithm>
#include <cmath>

using Phase = DictationController::Phase;

namespace {
// The desktop's named colours on the dark appearance the pill is drawn on.
const QColor cyan(0x64, 0xD2, 0xFF);
const QColor blue(0x0A, 0x84, 0xFF);
const QColor teal(0x40, 0xC8, 0xE0);
} // namespace

OrbConfiguration DictationPillModel::listeningOrb()
{
    OrbConfiguration orb;
    orb.glowColor = Qt::white;
    orb.backgroundColors = {cyan, Qt::white, blue};
    orb.particleColor = Qt::white;
    orb.showBackground = true;
    orb.showWavyBlobs = true;
    orb.showParticles = false;
    orb.showGlowEffects = true;
    orb.showShadow = true;
    orb.coreGlowIntensity = 0.75;
    orb.speed = 40;
    return orb;
}

// Differs from the listening orb only in its colours, its core glow (1.0 against 0.75) and its
// speed (75 against 40).
OrbConfiguration DictationPillModel::cleaningOrb()
{
    OrbConfiguration orb;
    orb.glowColor = cyan;
    orb.backgroundColors = {blue, cyan, teal};
    orb.particleColor = Qt::white;
    orb.showBackground = true;
    orb.showWavyBlobs = true;
    orb.showParticles = false;
    orb.showGlowEffects = true;
    orb.showShadow = true;
    orb.coreGlowIntensity = 1.0;
    orb.speed = 75;
    return orb;
}

DictationPillModel::DictationPillModel(DictationController &controller, std::function<bool()> alwaysShowPill, QObject *parent)
    : QObject(parent), m_controller(&controller), m_alwaysShowPill(std::move(alwaysShowPill))
{
    // Taken from the controller so the first phaseChanged is compared with the phase it was really
    // in, not with the default idle.
    m_lastPhase = controller.phase();
    connect(&controller, &DictationController::phaseChanged, this, &DictationPillModel::onPhaseChanged);
    connect(&controller, &DictationController::audioLevelsChanged, this, &DictationPillModel::onLevelsChanged);
    // Forwarded signal to signal: nothing is cached from these two values, so the getters only
    // need to be read again.
    connect(&controller, &DictationController::livePartialChanged, this, &DictationPillModel::changed);
    connect(&controller, &DictationController::holdKeyNameChanged, this, &DictationPillModel::changed);
}

void DictationPillModel::setPresentation(const PillPresentation &presentation)
{
    // Compares the whole struct, so new notch metrics get through even when the kind stays the
    // same.
    if (m_pill == presentation)
        return;
    m_pill = presentation;
    m_presentation = Presentation(int(presentation.kind));
    emit presentationChanged();
    emit changed();
}

void DictationPillModel::refresh()
{
    // The preference is a plain callback with no change signal, so bindings must be told to read
    // it again.
    emit changed();
    emit barsChanged();
}

bool DictationPillModel::alwaysShowPill() const
{
    // Calling an empty std::function throws, so a missing callback is tested first and counts as
    // false.
    return m_alwaysShowPill && m_alwaysShowPill();
}

void DictationPillModel::onPhaseChanged()
{
    const Phase phase = m_controller ? m_controller->phase() : Phase::idle;
    // Each session starts without voice. The comparison with m_lastPhase keeps a repeated signal
    // for the same phase from wiping out voice already heard.
    if (phase != m_lastPhase && (phase == Phase::idle || phase == Phase::listening))
        m_hasVoice = false;
    m_lastPhase = phase;
    if (phase == Phase::done) {
        // Read when the result appears: it names whatever is in front then.
        m_pastedLabel = tr("Text Copied");
        // m_controller cannot be null here: a null controller was mapped to idle above, so the
        // done branch is not entered.
        if (m_controller->autoPasted() && m_controller->inserter()) {
            const auto front = m_controller->inserter()->frontmostApplication();
            // An unknown or unnamed front application, or this process itself, leaves the label at
            // "Text Copied".
            if (front && !front->name.isEmpty() && !front->isThisProcess)
                m_pastedLabel = tr("Typing into ") + front->name;
        }
    }
    emit changed();
    emit barsChanged();
}

void DictationPillModel::onLevelsChanged()
{
    // The flag latches: once a peak passes the threshold, later silence does not clear it, and the
    // levels are no longer searched.
    if (m_controller && !m_hasVoice && m_controller->phase() == Phase::listening) {
        const QVector<float> levels = m_controller->audioLevels();
        // The empty test must come first, since max_element would return end(), which may not be
        // dereferenced. A peak of 0.03 leaves the flag alone, 0.05 sets it.
        if (!levels.isEmpty() && *std::max_element(levels.begin(), levels.end()) > voiceThreshold) {
            m_hasVoice = true;
            emit changed();
        }
    }
    // Sent for every level update, while changed goes out only on the first voice, so texts and
    // zones are not recomputed for each audio update.
    emit barsChanged();
}

bool DictationPillModel::showsPill() const
{
    // The notch bar counts as shown even when idle; its collapsed geometry and barOpacity() decide
    // what is seen of it.
    if (m_presentation == Presentation::notchBar)
        return true;
    return !(m_controller && m_controller->phase() == Phase::idle && !alwaysShowPill());
}

bool DictationPillModel::isTappable() const
{
    if (!m_controller)
        return false;
    const Phase phase = m_controller->phase();
    // The two cases match the two actions in tap(); in the other phases a tap does nothing.
    return (phase == Phase::idle && alwaysShowPill()) || phase == Phase::listening;
}

bool DictationPillModel::showsIdlePrompt() const
{
    return m_controller && m_controller->phase() == Phase::idle && alwaysShowPill();
}

void DictationPillModel::setHovering(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    emit changed();
}

void DictationPillModel::setReduceMotion(bool reduce)
{
    if (m_reduceMotion == reduce)
        return;
    m_reduceMotion = reduce;
    emit changed();
    emit barsChanged();
}

double DictationPillModel::pillScale() const
{
    // The pill grows under the pointer only while a tap would have an effect.
    return isTappable() && m_hovering ? 1.04 : 1.0;
}

double DictationPillModel::topPadding() const
{
    switch (m_presentation) {
    case Presentation::notchBar:
        return 0;
    case Presentation::floating:
        return 30;
    case Presentation::notchFallback:
        return 8;
    }
    // Reached only for a number outside the enumerators, which the integer cast in setPresentation
    // would let through.
    return 0;
}

DictationPillModel::Bubble DictationPillModel::bubble() const
{
    if (!m_controller)
        return Bubble::none;
    switch (m_controller->phase()) {
    case Phase::listening:
        if (!m_controller->livePartial().isEmpty())
            return Bubble::transcript;
        // The notch bar needs no hint bubble because leftText() already says "Start speaking"
        // until voice is heard.
        return m_presentation == Presentation::notchBar ? Bubble::none : Bubble::hint;
    case Phase::done:
        return Bubble::transcript;
    default:
        return Bubble::none;
    }
}

QString DictationPillModel::bubbleText() const
{
    switch (bubble()) {
    case Bubble::transcript:
        // bubble() gives transcript only with a controller present, so the pointer needs no test
        // of its own here.
        return m_controller->phase() == Phase::done ? m_controller->doneText() : m_controller->livePartial();
    case Bubble::hint:
        return tr("Start speaking");
    case Bubble::none:
        break;
    }
    return {};
}

QString DictationPillModel::pillText() const
{
    if (!m_controller)
        return {};
    switch (m_controller->phase()) {
    case Phase::cleaning:
        return QStringLiteral("Cleaning up\u2026");
    case Phase::done:
        // The label was fixed when the done phase arrived, so switching windows afterwards does
        // not change it.
        return m_controller->autoPasted() ? m_pastedLabel : tr("Text Copied");
    case Phase::error:
        return m_controller->errorMessage();
    default:
        return {};
    }
}

QString DictationPillModel::doneSuffix() const
{
    return tr(" - Ctrl+V to paste");
}

QString DictationPillModel::idlePrompt() const
{
    return tr("Hold %1 to dictate").arg(m_controller ? m_controller->holdKeyName() : QString());
}

// Maps a level to a height from 4 to 20. The square root lifts quiet levels: 0.04 gives 4 + 16 *
// 0.32 = 9.12, and from about 0.39 upwards the bar is full. Negative levels are raised to 0 first,
// as their root would be NaN.
double DictationPillModel::barHeight(double level, bool reduceMotion)
{
    if (reduceMotion)
        return 4;
    return 4 + 16 * std::min(1.0, 1.6 * std::sqrt(std::max(level, 0.0)));
}

QVariantList DictationPillModel::barHeights() const
{
    const QVector<float> levels = m_controller ? m_controller->audioLevels() : QVector<float>();
    QVariantList heights;
    for (int i = 0; i < barCount; ++i) {
        // Takes every fourth level and wraps round: with 10 levels the bars read 0, 4, 8, 2, 6, 0.
        // The empty test also prevents a modulo by zero.
        const double level = levels.isEmpty() ? 0.0 : double(levels[(i * 4) % levels.size()]);
        heights.append(barHeight(level, m_reduceMotion));
    }
    return heights;
}

QString DictationPillModel::leftZoneID() const
{
    const Phase phase = m_controller ? m_controller->phase() : Phase::idle;
    switch (phase) {
    case Phase::error:
        return QStringLiteral("error");
    case Phase::done:
        return QStringLiteral("done");
    case Phase::cleaning:
        return QStringLiteral("cleaning");
    case Phase::listening:
        // The ID changes on the first voice although the phase does not.
        return m_hasVoice ? QStringLiteral("listening") : QStringLiteral("prompt");
    case Phase::idle:
        return showsIdlePrompt() ? QStringLiteral("idle-prompt") : QStringLiteral("idle");
    }
    return {};
}

QString DictationPillModel::rightZoneID() const
{
    const Phase phase = m_controller ? m_controller->phase() : Phase::idle;
    switch (phase) {
    case Phase::error:
        return QStringLiteral("error");
    case Phase::done:
        return QStringLiteral("paste");
    case Phase::cleaning:
        return QStringLiteral("spinner");
    case Phase::listening:
        return QStringLiteral("waveform");
    case Phase::idle:
        // Shares its ID with listening, so going from the idle prompt to listening leaves the
        // right zone's ID unchanged.
        return showsIdlePrompt() ? QStringLiteral("waveform") : QStringLiteral("idle");
    }
    return {};
}

NotchBarGeometry DictationPillModel::barGeometry() const
{
    const bool collapsed = m_controller && m_controller->phase() == Phase::idle && !alwaysShowPill();
    return NotchBarGeometry::forState(collapsed, m_pill.metrics.notchWidth, m_pill.metrics.notchHeight);
}

double DictationPillModel::barOpacity() const
{
    const NotchBarGeometry geometry = barGeometry();
    // An exact comparison works because forState fills the geometry with literal opacities, not
    // computed ones.
    const bool collapsed = geometry.contentOpacity == 0;
    return collapsed && m_pill.metrics.virtualNotch ? 0 : 1;
}

QString DictationPillModel::leftText() const
{
    if (!m_controller)
        return {};
    switch (m_controller->phase()) {
    case Phase::error:
    case Phase::done:
    case Phase::cleaning:
        return pillText();
    case Phase::listening:
        return m_hasVoice ? QStringLiteral("Listening\u2026") : QStringLiteral("Start speaking");
    case Phase::idle:
        return showsIdlePrompt() ? idlePrompt() : QString();
    }
    return {};
}

QString DictationPillModel::rightText() const
{
    if (!m_controller)
        return {};
    switch (m_controller->phase()) {
    case Phase::error:
        return QStringLiteral("try again");
    case Phase::done:
        return tr("Ctrl+V to paste");
    default:
        return {};
    }
}

OrbConfiguration DictationPillModel::orb() const
{
    return m_controller && m_controller->phase() == Phase::cleaning ? cleaningOrb() : listeningOrb();
}

void DictationPillModel::tap()
{
    // Also covers a null controller, so the calls below can use the pointer directly.
    if (!isTappable())
        return;
    if (m_controller->phase() == Phase::idle)
        m_controller->beginListening(true);
    else if (m_controller->phase() == Phase::listening)
        m_controller->finishListening();
}

void DictationPillModel::dismiss()
{
    if (m_controller)
        m_controller->dismissCompletion();
}

QColor DictationPillModel::orbHalo() const
{
    return m_controller && m_controller->phase() == Phase::cleaning ? blue : cyan;
}
