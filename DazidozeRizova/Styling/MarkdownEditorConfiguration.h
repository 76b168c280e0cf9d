/*
 * Gathers the values that decide how the editor looks and behaves: colours, style numbers for the
 * Markdown constructs, host services and scrolling. MarkdownEditorConfiguration nests one small
 * struct per concern, each with its defaults in place, so a host changes only the fields it cares
 * about. The nested structs compare with defaulted equality, so a field added to one takes part in
 * its comparison without further work. Apart from a few functions that derive an answer from the
 * fields, such as a heading's multiplier, it is plain data that the styling code reads.
 */
#pragma once

#include "MarkdownEditorServices.h"

#include <QColor>
#include <QList>

#include <optional>

namespace DazidozeRizova {

struct MarkdownEditorTheme {
    QColor bodyText;
    QColor mutedText;
    QColor disabledText;
    QColor headingMarker;
    QColor link;
    QColor incompleteLink;
    QColor findMatchHighlight;
    QColor findCurrentMatchHighlight;
    // For a formula inside a quote the styler sets this colour and the dark one to mutedText, in a
    // copy of the theme made for that one render call.
    QColor latexLightModeText;
    QColor latexDarkModeText;
    QColor strikethroughColor;
    QColor highlightColor;

    static MarkdownEditorTheme light();
    static MarkdownEditorTheme dark();
    static MarkdownEditorTheme defaults() { return light(); }
    // QColor equality takes the colour model into account, so a colour stored as RGB and the same
    // one stored as HSV make two themes unequal.
    friend bool operator==(const MarkdownEditorTheme &, const MarkdownEditorTheme &) = default;
};

struct MarkdownEditorConfiguration {
    struct SpellCheckingPolicy {
        bool continuousSpellChecking = true;
        bool grammarChecking = true;
        bool automaticSpellingCorrection = true;
        friend bool operator==(const SpellCheckingPolicy &, const SpellCheckingPolicy &) = default;
    };
    struct ScrollersPolicy {
        bool hasVerticalScroller = true;
        bool hasHorizontalScroller = false;
        bool autohidesScrollers = true;
        // The braces fill the fields in declaration order: vertical, horizontal, autohide.
        // Reordering the fields would change what both factories mean without a compile error.
        static constexpr ScrollersPolicy hidden() { return {false, false, true}; }
        static constexpr ScrollersPolicy verticalOnly() { return {true, false, true}; }
        friend bool operator==(const ScrollersPolicy &, const ScrollersPolicy &) = default;
    };
    struct TextInsets {
        qreal horizontal = 0;
        qreal vertical = 0;
        friend bool operator==(const TextInsets &, const TextInsets &) = default;
    };
    struct MarkerStyle {
        // Hidden source is set in a font of this point size and kerned by minus its measured
        // width, so that it takes up next to no room.
        qreal hiddenMarkerFontSize = 0.1;
        qreal inlineCodeMarkerAlpha = 0.5;
        qreal findMatchHighlightAlpha = 0.65;
        friend bool operator==(const MarkerStyle &, const MarkerStyle &) = default;
    };
    struct CodeBlockStyle {
        qreal fontSizeScale = 0.85;
        qreal paragraphSpacing = 2;
        qreal horizontalIndent = 12;
        friend bool operator==(const CodeBlockStyle &, const CodeBlockStyle &) = default;
    };
    struct InlineCodeStyle {
        qreal fontSizeScale = 0.85;
        friend bool operator==(const InlineCodeStyle &, const InlineCodeStyle &) = default;
    };
    struct ListStyle {
        bool helpersEnabled = true;
        bool autoClosePairsEnabled = true;
        // Also the distance between the tab stops of the base paragraph style.
        qreal indentPerLevel = 27.5;
        int maximumNestingLevel = 3;
        qreal extraLineHeight = 2;
        friend bool operator==(const ListStyle &, const ListStyle &) = default;
    };
    struct HeadingStyle {
        // Formulas inside headings do not read this list but a fixed one in the styler, so a
        // change here leaves their size alone.
        QList<qreal> fontMultipliers{2.0, 1.5, 1.17, 1.0, 0.83, 0.67};
        QList<qreal> topSpacingEm{0.35, 0.3, 0.25, 0.2, 0.15, 0.1};
        // Level 0 or below takes the first entry, a level past the end the
        // last; an empty array answers 1 and 0.
        qreal fontMultiplier(int level) const;
        qreal topSpacing(int level) const;
        friend bool operator==(const HeadingStyle &, const HeadingStyle &) = default;
    };
    struct ImageEmbedStyle {
        // A linked picture 20 points wide is enlarged to 50, and so is a smaller requested width.
        // The column's limit is applied afterwards and wins.
        qreal minimumWidth = 50;
        // The width limit when no container width is known, or when its usable part is 0 or less,
        // or reaches unreasonableMaxWidth.
        qreal fallbackMaxWidth = 650;
        qreal unreasonableMaxWidth = 1000000;
        qreal paragraphSpacing = 8;
        // Separates the source line from the picture below it while the source is active; the
        // paragraph spacing grows by this gap and the picture's height.
        qreal imageGap = 8;
        friend bool operator==(const ImageEmbedStyle &, const ImageEmbedStyle &) = default;
    };
    struct BlockLatexStyle {
        // The styler raises a negative value to 0.
        qreal paragraphSpacingBefore = 16;
        qreal paragraphSpacing = 20;
        qreal singleLetterPaddingBottom = 1;
        friend bool operator==(const BlockLatexStyle &, const BlockLatexStyle &) = default;
    };
    struct InlineLatexStyle {
        friend bool operator==(const InlineLatexStyle &, const InlineLatexStyle &) = default;
    };
    struct BlockquoteStyle {
        qreal extraLineHeight = 0;
        friend bool operator==(const BlockquoteStyle &, const BlockquoteStyle &) = default;
    };
    struct LinkStyle {
        qreal activeLinkAlpha = 0.55;
        qreal incompleteLinkAlpha = 0.7;
        friend bool operator==(const LinkStyle &, const LinkStyle &) = default;
    };
    struct ParagraphStyle {
        qreal spacingFactor = 0.3;
        qreal lineHeightExtraSpacing = 2;
        friend bool operator==(const ParagraphStyle &, const ParagraphStyle &) = default;
    };
    struct OverscrollPolicy {
        qreal percent = 0.5;
        qreal maxPoints = 450;
        qreal minPoints = 40;
        qreal activationStartFraction = 0.15;
        qreal activationRangeFraction = 0.85;
        friend bool operator==(const OverscrollPolicy &, const OverscrollPolicy &) = default;
    };
    struct DragSelectionPolicy {
        qreal movementThreshold = 5;
        qreal edgeTriggerDistance = 5;
        qreal scrollStepPerTick = 12;
        double ticksPerSecond = 60;
        friend bool operator==(const DragSelectionPolicy &, const DragSelectionPolicy &) = default;
    };
    struct SafeAreaInsets {
        qreal top = 0;
        qreal leading = 0;
        qreal trailing = 0;
        qreal bottom = 0;
        friend bool operator==(const SafeAreaInsets &, const SafeAreaInsets &) = default;
    };
    enum class HeightBehavior { scrolls, fitsContent };

    MarkdownEditorTheme theme = MarkdownEditorTheme::defaults();
    // Copies of a configuration share the service objects through their shared pointers; the bus
    // is copied by value.
    MarkdownEditorServices services = MarkdownEditorServices::defaults();
    MarkerStyle markers;
    CodeBlockStyle codeBlock;
    InlineCodeStyle inlineCode;
    ListStyle lists;
    HeadingStyle headings;
    ImageEmbedStyle imageEmbed;
    BlockLatexStyle blockLatex;
    InlineLatexStyle inlineLatex;
    BlockquoteStyle blockquote;
    LinkStyle link;
    ParagraphStyle paragraph;
    OverscrollPolicy overscroll;
    DragSelectionPolicy dragSelection;
    SafeAreaInsets safeAreaInsets;
    ScrollersPolicy scrollers;
    TextInsets textInsets;
    std::optional<qreal> readingWidth;
    SpellCheckingPolicy spellChecking;
    HeightBehavior heightBehavior = HeightBehavior::scrolls;
    bool rawSourceMode = false;

    static MarkdownEditorConfiguration defaults();

    // Whether the enclosing scroll view shows a vertical bar: never for an
    // editor that grows with its text.
    bool showsVerticalScroller() const
    {
        return scrollers.hasVerticalScroller && heightBehavior == HeightBehavior::scrolls;
    }
    // Extra space below the last line for visible height V, text height H
    // and base line height h.
    qreal bottomOverscroll(qreal visibleHeight, qreal textHeight, qreal lineHeight) const;
};

} // namespace DazidozeRizova
