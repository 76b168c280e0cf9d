/*
 * Checks calculations behind the note editor that need no widget on screen: the editor
 * configuration built from defaults and a palette, the toolbar's place beside a selection, the
 * side on which its tips hang, and the text of note links. The functions are called on the class
 * with plain values and their results compared with literals. A deliberate change of look or
 * spacing therefore has to be made here as well.
 */
#include "NoteScreen/MarkdownNoteEditorModel.h"
#include "NoteScreen/NoteLinkPickerModel.h"

#include <QUuid>

#include <gtest/gtest.h>

using DazidozeRizova::MarkdownEditorConfiguration;
using Config = MarkdownEditorConfiguration;

namespace {

// The four colours differ, so a theme role given the wrong one is noticed. QColor ignores the
// alpha byte of a QRgb, so these values are opaque although that byte is zero.
const MarkdownNoteEditorModel::Colors colors{QColor(QRgb(0x1F2937)), QColor(QRgb(0x717680)),
                                             QColor(QRgb(0x9CA3AF)), QColor(QRgb(0x1A56DB))};

} // namespace

TEST(MarkdownNoteEditorModelTest, ApplicationConfigurationInTheApplicationsLook)
{
    const Config c = MarkdownNoteEditorModel::applicationConfiguration(Config::defaults(), colors);
    EXPECT_EQ(c.heightBehavior, Config::HeightBehavior::fitsContent);
    EXPECT_EQ(c.scrollers, Config::ScrollersPolicy::hidden());
    // Six entries, one for each Markdown heading level.
    EXPECT_EQ(c.headings.fontMultipliers, (QList<qreal>{1.6, 1.27, 1.13, 1.0, 0.92, 0.85}));
    EXPECT_EQ(c.headings.topSpacingEm, (QList<qreal>{0.75, 0.7, 0.65, 0.6, 0.55, 0.5}));
    EXPECT_EQ(c.paragraph.spacingFactor, 0.45);
    EXPECT_EQ(c.paragraph.lineHeightExtraSpacing, 4.0);
    EXPECT_EQ(c.lists, (Config::ListStyle{true, true, 8, 3, 4}));
    EXPECT_EQ(c.overscroll, (Config::OverscrollPolicy{0, 0, 0, 0.15, 0.85}));
    EXPECT_EQ(c.theme.bodyText, colors.textPrimary);
    EXPECT_EQ(c.theme.mutedText, colors.textSecondary);
    EXPECT_EQ(c.theme.headingMarker, colors.textSecondary);
    EXPECT_EQ(c.theme.strikethroughColor, colors.textSecondary);
    EXPECT_EQ(c.theme.disabledText, colors.textTertiary);
    EXPECT_EQ(c.theme.link, colors.velmoraBlue);
    EXPECT_EQ(c.theme.incompleteLink, colors.velmoraBlue);
    // QColor stores alpha as a rounded integer, so 0.18 is compared with a tolerance.
    EXPECT_NEAR(c.theme.highlightColor.alphaF(), 0.18, 0.01);
    // rgb() reports an opaque alpha, so this compares the colour alone and leaves the translucency
    // to the check above.
    EXPECT_EQ(c.theme.highlightColor.rgb(), colors.velmoraBlue.rgb());
    // What the application does not choose keeps the editor's defaults.
    EXPECT_EQ(c.markers, Config::defaults().markers);
    EXPECT_EQ(c.textInsets, Config::defaults().textInsets);
}

TEST(MarkdownNoteEditorModelTest, EachEditorScrollsOrGrowsAndKeepsItsPictures)
{
    // The folder need not exist, since the store is only passed along and compared by pointer.
    auto images = std::make_shared<NoteImageStore>(QStringLiteral("/tmp/none/attachments"));
    const Config scrolling = MarkdownNoteEditorModel::editorConfiguration(Config::defaults(), colors, true, images);
    EXPECT_EQ(scrolling.heightBehavior, Config::HeightBehavior::scrolls);
    EXPECT_EQ(scrolling.scrollers, Config::ScrollersPolicy::verticalOnly());
    EXPECT_EQ(scrolling.overscroll, (Config::OverscrollPolicy{0, 64, 64, 0.15, 0.85}));
    EXPECT_EQ(scrolling.textInsets, (Config::TextInsets{24, 16}));
    EXPECT_EQ(scrolling.services.images.get(), images.get());

    // The flag that made the first editor scroll is false here, so this one grows with its text
    // but has the same insets. A null store leaves the default image service in place and does not
    // clear it.
    const Config growing = MarkdownNoteEditorModel::editorConfiguration(Config::defaults(), colors, false, nullptr);
    EXPECT_EQ(growing.heightBehavior, Config::HeightBehavior::fitsContent);
    EXPECT_EQ(growing.textInsets, (Config::TextInsets{24, 16}));
    EXPECT_EQ(growing.services.images.get(), Config::defaults().services.images.get());
}

TEST(MarkdownNoteEditorModelTest, ToolbarSitsAboveTheSelectionOrBelowItInsideTheEditor)
{
    struct Case {
        const char *what;
        QRectF anchor;
        QSizeF editor;
        QPointF expected;
    };
    // Vertically, the toolbar goes 8 above the anchor: 100 - 40 - 8 = 52. With the anchor at 30
    // that would be -18, so it goes 8 below: 30 + 20 + 8 = 58. For the tall selection, below would
    // be 20 + 380 + 8 = 408, which is clamped to 420 - 40 = 380.
    const QSizeF toolbar(300, 40);
    // Horizontally, the toolbar is centred on the anchor: 200 + 50 - 150 = 100. Near the right
    // edge 625 is clamped to 800 - 300 = 500, and near the left edge -125 becomes 0. In the narrow
    // editor the right limit is itself negative, 200 - 300 = -100, so the left limit of 0 has to
    // win.
    const QList<Case> cases{
        {"centred 8 above", {200, 100, 100, 20}, {800, 400}, {100, 52}},
        {"too near the top: 8 below", {200, 30, 100, 20}, {800, 400}, {100, 58}},
        {"below, clamped to the bottom", {200, 20, 100, 380}, {800, 420}, {100, 380}},
        {"near the right edge", {760, 100, 30, 20}, {800, 400}, {500, 52}},
        {"near the left edge", {10, 100, 30, 20}, {800, 400}, {0, 52}},
        {"editor narrower than the toolbar", {50, 100, 30, 20}, {200, 400}, {0, 52}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MarkdownNoteEditorModel::toolbarPosition(c.anchor, toolbar, c.editor), c.expected) << c.what;
}

// The toolbar's tips never cover the selected line: above a toolbar over
// the line, below one under it; below too when the editor's top is too near.
TEST(MarkdownNoteEditorModelTest, ToolbarTipsHangAwayFromTheLine)
{
    // The line spans 100 to 120. A toolbar at 52 is above it with at least 24 free over the
    // toolbar, so tips go up; at 128 it is below the line, and at 20 fewer than 24 are free, so
    // tips go down.
    const QRectF line(200, 100, 100, 20);
    EXPECT_FALSE(MarkdownNoteEditorModel::toolbarTipsBelow(52, line, 24)) << "toolbar above the line";
    EXPECT_TRUE(MarkdownNoteEditorModel::toolbarTipsBelow(128, line, 24)) << "toolbar below the line";
    EXPECT_TRUE(MarkdownNoteEditorModel::toolbarTipsBelow(20, line, 24)) << "no room above the toolbar";
    EXPECT_FALSE(MarkdownNoteEditorModel::toolbarTipsBelow(30, line, 24)) << "just room above";
}

TEST(NoteLinkPickerModelTest, TypedNameAndTheStoredLink)
{
    // The query is the text between the brackets, cut at the bar that introduces an id and trimmed
    // at both ends.
    EXPECT_EQ(NoteLinkPickerModel::queryOf(QStringLiteral("[[Plan]]")), QStringLiteral("Plan"));
    EXPECT_EQ(NoteLinkPickerModel::queryOf(QStringLiteral("[[]]")), QStringLiteral(""));
    EXPECT_EQ(NoteLinkPickerModel::queryOf(QStringLiteral("[[ Road map |ABC]]")), QStringLiteral("Road map"));
    const QUuid id = QUuid::fromString(QStringLiteral("{0b0f3c1e-0000-4000-8000-000000000001}"));
    // The id is written in upper case without braces. In the second title the double bracket is
    // split by a space, the bar becomes a slash and the line break a space, because each would
    // otherwise be read as part of the link's own syntax or break its line.
    EXPECT_EQ(NoteLinkPickerModel::linkFragment(QStringLiteral("Weekly sync"), id), QStringLiteral("[[Weekly sync|0B0F3C1E-0000-4000-8000-000000000001]]"));
    // A title never ends or splits the link it is written into.
    EXPECT_EQ(NoteLinkPickerModel::linkFragment(QStringLiteral("a]]b|c\nd"), id), QStringLiteral("[[a] ]b/c d|0B0F3C1E-0000-4000-8000-000000000001]]"));
}
