/*
 * Keeps track of which section of a scrolling page is active. The page reports section tops and
 * its scroll position; a change in either runs follow(), which turns the tops into offsets from
 * the top of the view, keyed by translated title, and lets the static activeSection() pick one.
 * select() skips that path: it sets the active anchor directly and returns the position to scroll
 * to, and later scroll reports are judged by follow() again. The change signal goes out only when
 * the active anchor differs from the one before.
 */
#include "DesignSystem/DesignSystemViewModel.h"

#include <QCoreApplication>
#include <QVariantMap>
#include <algorithm>

using Anchor = DesignSystemViewModel::Anchor;

namespace {

// Source texts of one section; title() and description() translate them on each call. The table
// below is indexed by the Anchor value, so its rows must follow the enum's order. A row too few
// would still compile and leave null pointers at the end.
struct AnchorText
{
    const char *title;
    const char *description;
};

// In page order.
const AnchorText kAnchors[DesignSystemViewModel::anchorCount] = {
    {QT_TRANSLATE_NOOP("DesignSystemViewModel", "Colors"),
     QT_TRANSLATE_NOOP("DesignSystemViewModel", "Theme-aware tokens that flip with macOS light / dark mode, plus the constant brand and semantic colors. Gray tokens map onto Velmora's primitive gray ramp.")},
    {QT_TRANSLATE_NOOP("DesignSystemViewModel", "Typography"),
     QT_TRANSLATE_NOOP("DesignSystemViewModel", "Headings use the bundled Haffer family via Font.haffer(_:size:). Body and UI text use the system font.")},
    {QT_TRANSLATE_NOOP("DesignSystemViewModel", "Brand"),
     QT_TRANSLATE_NOOP("DesignSystemViewModel", "The Velmora mark, wordmark, and the liquid-glass welcome treatment \u2014 all vector, theme-aware.")},
    {QT_TRANSLATE_NOOP("DesignSystemViewModel", "Navigation & chrome"),
     QT_TRANSLATE_NOOP("DesignSystemViewModel", "The persistent app frame: the dashboard top bar, the left sidebar, and the transcript drawer.")},
    {QT_TRANSLATE_NOOP("DesignSystemViewModel", "Folders"),
     QT_TRANSLATE_NOOP("DesignSystemViewModel", "Folders are a local way to organize your notes, kept on this computer. Each folder carries a hashed color plus an SF Symbol or emoji, rendered by FolderIcon.")},
    {QT_TRANSLATE_NOOP("DesignSystemViewModel", "Recording"),
     QT_TRANSLATE_NOOP("DesignSystemViewModel", "The bottom-center dock and the panel it expands into \u2014 recording and processing states.")},
    {QT_TRANSLATE_NOOP("DesignSystemViewModel", "Participants"),
     QT_TRANSLATE_NOOP("DesignSystemViewModel", "Hashed-color avatars, the participants pill, and the lazy 'what should we call you?' prompt.")},
    {QT_TRANSLATE_NOOP("DesignSystemViewModel", "Notes"),
     QT_TRANSLATE_NOOP("DesignSystemViewModel", "The note list card (list + grid density) and the tag chip.")},
    {QT_TRANSLATE_NOOP("DesignSystemViewModel", "Ask AI"),
     QT_TRANSLATE_NOOP("DesignSystemViewModel", "The floating ask bar and the chat panel it opens into. The bar expands on focus to reveal quick-prompt chips.")},
    {QT_TRANSLATE_NOOP("DesignSystemViewModel", "Feedback & banners"),
     QT_TRANSLATE_NOOP("DesignSystemViewModel", "Transient surfaces: toast, the meeting-detection opt-in promo, the meeting-detected banner, and the background model-download banner.")},
    {QT_TRANSLATE_NOOP("DesignSystemViewModel", "Primitives & controls"),
     QT_TRANSLATE_NOOP("DesignSystemViewModel", "The shared pill buttons, indicators, and small reusable pieces.")},
    {QT_TRANSLATE_NOOP("DesignSystemViewModel", "Surfaces & radii"),
     QT_TRANSLATE_NOOP("DesignSystemViewModel", "Cards combine a muted surface fill, a 12pt continuous corner radius, and a 1pt border.")},
    {QT_TRANSLATE_NOOP("DesignSystemViewModel", "Motion"),
     QT_TRANSLATE_NOOP("DesignSystemViewModel", "Shared curves keep motion coherent across the app \u2014 two easings for hover/press feedback, two springs for surfaces that move and reshape.")},
};

} // namespace

DesignSystemViewModel::DesignSystemViewModel(QObject *parent)
    : QObject(parent)
{
}

// QML may hand over any number as an anchor: one out of range names nothing.
static const AnchorText *anchorText(Anchor anchor)
{
    const int i = int(anchor);
    return i >= 0 && i < DesignSystemViewModel::anchorCount ? &kAnchors[i] : nullptr;
}

QString DesignSystemViewModel::title(Anchor anchor)
{
    const AnchorText *text = anchorText(anchor);
    return text ? QCoreApplication::translate("DesignSystemViewModel", text->title) : QString();
}

QString DesignSystemViewModel::description(Anchor anchor)
{
    const AnchorText *text = anchorText(anchor);
    return text ? QCoreApplication::translate("DesignSystemViewModel", text->description) : QString();
}

// Compares translated titles, so the text must be in the language now in use, as the keys made by
// offsets() are. Should two sections translate alike, the earlier one is returned.
std::optional<Anchor> DesignSystemViewModel::anchorFromTitle(const QString &title)
{
    for (int i = 0; i < anchorCount; ++i)
        if (DesignSystemViewModel::title(Anchor(i)) == title)
            return Anchor(i);
    return std::nullopt;
}

// Replaces in place, so a title keeps the position of its first report; activeSection() settles
// ties by that order. Merging ("A", -5) into [("A", 10), ("B", 50)] gives [("A", -5), ("B", 50)].
void DesignSystemViewModel::merge(Offsets &into, const QString &title, double offset)
{
    for (auto &entry : into)
        if (entry.first == title) {
            entry.second = offset;
            return;
        }
    into.append({title, offset});
}

// Finds both candidates in one pass. With offsets -300, 20 and 400 and the line at 24, the first
// two have crossed and 20 is the larger, so the second section is active. With 40, 500 and 900
// none has crossed, and the topmost, 40, is taken.
std::optional<Anchor> DesignSystemViewModel::activeSection(const Offsets &offsets)
{
    if (offsets.isEmpty())
        return std::nullopt;
    // Strict comparisons: among equal offsets the first entry wins.
    const std::pair<QString, double> *crossed = nullptr;
    const std::pair<QString, double> *topmost = nullptr;
    for (const auto &entry : offsets) {
        if (entry.second <= activationLine && (!crossed || entry.second > crossed->second))
            crossed = &entry;
        if (!topmost || entry.second < topmost->second)
            topmost = &entry;
    }
    // `topmost` is set by the first entry, and the list is not empty here, so the pointer is never
    // null.
    return anchorFromTitle((crossed ? crossed : topmost)->first);
}

// Content 1000 high in a view of 600 can scroll to 400 at most, so a section at 700 ends at 400.
// The inner max makes the limit 0 when the content is shorter than the view; std::clamp needs an
// upper bound that is not below the lower one.
double DesignSystemViewModel::scrollTarget(double sectionTop, double contentHeight, double viewportHeight)
{
    return std::clamp(sectionTop, 0.0, std::max(0.0, contentHeight - viewportHeight));
}

QVariantList DesignSystemViewModel::anchors() const
{
    QVariantList list;
    for (int i = 0; i < anchorCount; ++i)
        list.append(QVariantMap{{QStringLiteral("anchor"), i},
                                {QStringLiteral("title"), title(Anchor(i))},
                                {QStringLiteral("description"), description(Anchor(i))}});
    return list;
}

// Sections that have not reported a top are left out rather than counted as 0. A top of 900 at
// scroll position 880 gives an offset of 20.
DesignSystemViewModel::Offsets DesignSystemViewModel::offsets() const
{
    Offsets result;
    for (int i = 0; i < anchorCount; ++i)
        if (m_tops[i])
            merge(result, title(Anchor(i)), *m_tops[i] - m_contentY);
    return result;
}

void DesignSystemViewModel::setSectionTop(Anchor anchor, double top)
{
    const int i = int(anchor);
    // An unset top equals no number, so a first report of 0 is still stored; only a repeated value
    // is dropped.
    if (i < 0 || i >= anchorCount || m_tops[i] == top)
        return;
    m_tops[i] = top;
    follow();
}

void DesignSystemViewModel::setScrollPosition(double contentY)
{
    // The position starts at 0, so a first report of 0 changes nothing; the section tops start
    // follow() by themselves.
    if (contentY == m_contentY)
        return;
    m_contentY = contentY;
    follow();
}

double DesignSystemViewModel::select(Anchor anchor, double contentHeight, double viewportHeight)
{
    const int i = int(anchor);
    // An anchor out of range returns the current position, so the page stays where it is and the
    // highlight is kept.
    if (i < 0 || i >= anchorCount)
        return m_contentY;
    if (anchor != m_active) {
        m_active = anchor;
        emit activeSectionChanged();
    }
    // A section whose top is not yet known scrolls to the start of the page.
    return scrollTarget(m_tops[i].value_or(0), contentHeight, viewportHeight);
}

// When no section can be determined, for instance before any top is reported, the previous one
// stays active.
void DesignSystemViewModel::follow()
{
    const auto next = activeSection(offsets());
    if (next && *next != m_active) {
        m_active = *next;
        emit activeSectionChanged();
    }
}
