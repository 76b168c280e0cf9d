/*
 * Computes every animated element from the time alone, without timers or stored progress. A moment
 * becomes seconds since the reference date; step turns these into a position in a repeating cycle
 * of words and rest steps, and the typed text and the highlights are read off that position. The
 * markup functions build on those two and return an empty string during the rest. Equal times and
 * arguments therefore give equal frames, whichever element asks.
 */
#include "ExploreTranscript/TXPhases.h"

#include "Design/DotSpinnerTicker.h"
#include "ExploreTranscript/TXSample.h"
#include "NotePage/TranscriptTurns.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double referenceEpochSeconds = 978307200.0; // 2001-01-01T00:00:00Z

// std::fmod keeps the sign of its dividend, so a negative remainder is shifted up: -1 modulo 10
// gives 9. Infinite or NaN input gives 0, because converting it to an integer would be undefined.
qint64 floorMod(double value, qint64 modulus)
{
    const double whole = std::floor(value);
    if (!std::isfinite(whole) || modulus <= 0)
        return 0;
    const double m = std::fmod(whole, double(modulus));
    return qint64(m < 0 ? m + double(modulus) : m);
}

// Escaping has to come before the replacement, or the ampersand of "&nbsp;" would itself be
// escaped.
QString escaped(const QString &text)
{
    // Styled text folds runs of blanks: keep them.
    return text.toHtmlEscaped().replace(QStringLiteral("  "), QStringLiteral("&nbsp; "));
}

// HexArgb keeps the alpha that atOpacity sets. The markup goes in as it is, so callers escape
// plain text first.
QString colored(const QColor &color, const QString &markup)
{
    return QStringLiteral("<font color=\"%1\">%2</font>").arg(color.name(QColor::HexArgb), markup);
}

// Scales the existing alpha instead of replacing it: 0.5 at opacity 0.8 becomes 0.4.
QColor atOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

} // namespace

double TXPhases::secondsSinceReference(const QDateTime &when)
{
    return double(when.toMSecsSinceEpoch()) / 1000.0 - referenceEpochSeconds;
}

int TXPhases::step(double t, int wordCount, double period)
{
    // Written as a negation so that a NaN period is caught along with zero and negative ones.
    if (!(period > 0))
        return 0;
    // Five words make a cycle of 12 steps. At t = 2.5 and period 0.24, t / period is about 10.4,
    // so the step is 10, which lies in the rest. The sum is made in 64 bits so that a huge word
    // count cannot overflow.
    return int(floorMod(t / period, qint64(std::max(wordCount, 0)) + restSteps));
}

QString TXPhases::typedText(const QStringList &words, double t)
{
    const int n = int(words.size());
    // For five words, steps 0 to 4 show 1, 1, 2, 3 and 4 words, and the text is empty from step 5
    // on.
    const int s = step(t, n, typingPeriod);
    if (s >= n)
        return QString();
    return words.mid(0, std::max(s, 1)).join(u' ');
}

QString TXPhases::brailleFrame(double t)
{
    const QStringList &frames = DotSpinnerTicker::brailleFrames();
    return frames.at(int(floorMod(t / 0.09, frames.size())));
}

bool TXPhases::bubbleFinished(double t)
{
    // A time before the reference gives a negative remainder, hence the shift: -0.5 becomes 3.5,
    // which counts as finished.
    double p = std::fmod(t, 4.0);
    if (p < 0)
        p += 4.0;
    return p >= 3.0;
}

QList<TXPhases::Highlight> TXPhases::highlights(int wordCount, double t)
{
    // With three words and step 1 the roles are spoken, current, upcoming. A count of zero or less
    // returns an empty list here, before reserve is reached.
    const int k = step(t, wordCount, highlightPeriod);
    QList<Highlight> out;
    if (k >= wordCount)
        return out;
    out.reserve(wordCount);
    for (int i = 0; i < wordCount; ++i)
        out.append(i < k ? Highlight::spoken : i == k ? Highlight::current : Highlight::upcoming);
    return out;
}

QString TXPhases::highlightMarkup(const QStringList &words, double t, const QColor &spoken, const QColor &current,
                                  const QColor &upcoming)
{
    const QList<Highlight> roles = highlights(int(words.size()), t);
    QString out;
    for (int i = 0; i < roles.size(); ++i) {
        const QColor &c = roles[i] == Highlight::spoken ? spoken : roles[i] == Highlight::current ? current : upcoming;
        // The space before a word takes the word's colour.
        out += colored(c, (i > 0 ? QStringLiteral(" ") : QString()) + escaped(words.at(i)));
    }
    return out;
}

QString TXPhases::liveLineMarkup(const QStringList &words, double t, const QColor &base, const QColor &braille)
{
    const QString typed = typedText(words, t);
    if (typed.isEmpty())
        return QString();
    // Styled text scales a font by steps: size 2 is the step just under the line's.
    return colored(base, escaped(typed) + QStringLiteral("&nbsp; "))
        + QStringLiteral("<font size=\"2\">%1</font>").arg(colored(atOpacity(braille, 0.8), brailleFrame(t)));
}

// Doubling t counts half seconds, and even counts are wide: 0.3 s gives 0 and is wide, 0.7 s gives
// 1 and is not.
bool TXPhases::pulseWide(double t) { return floorMod(2.0 * t, 2) == 0; }

bool TXPhases::caretOn(double t) { return floorMod(2.0 * t, 2) == 0; }

QString TXPhases::scriptTypingMarkup(bool isMe, const QStringList &words, double t, const QColor &typedColor)
{
    const QString typed = typedText(words, t);
    if (typed.isEmpty())
        return QString();
    const QString caret = caretOn(t) ? QStringLiteral("\u258F") : QStringLiteral("&nbsp;");
    // The typed text is passed on unescaped because scriptLineMarkup escapes its parts; doing it
    // here too would show entities as text.
    return TXSample::scriptLineMarkup(isMe, typed + u' ', typedColor) + colored(TXSample::accentColor(isMe), caret);
}

double TXPhases::glowAngle(double t) { return TranscriptTurns::glowAngle(epochMilliseconds(t)); }

// Undoes secondsSinceReference, so both must use the same epoch constant.
double TXPhases::epochMilliseconds(double t) { return (t + referenceEpochSeconds) * 1000.0; }
