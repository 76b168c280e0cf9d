/*
 * Checks the models behind the design system page: section anchors and scroll tracking, color
 * tokens, type rows, motion texts and the sample cards. The anchor tests go from pure functions
 * over a list of offsets to a live model, where section tops and a scroll position yield the
 * highlighted entry. The color and motion tests compare what the page displays with the theme
 * table the kit installs, so the texts and the tokens cannot drift apart unnoticed. The last test
 * builds a whole mock environment in a temporary directory and confirms that playing with the
 * samples leaves its recorder and its own detection alone.
 */
#include "DesignSystem/ColorTokenSectionModel.h"
#include "States/DesignSystemSamples.h"
#include "DesignSystem/DesignSystemViewModel.h"
#include "DesignSystem/MotionContentModel.h"
#include "DesignSystem/TypographySectionModel.h"

#include "Design/AppFonts.h"
#include "Design/ThemeTable.h"
#include "States/DesignMockEnvironment.h"
#include "Kit/KitTheme.h"

#include <QFontDatabase>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using Anchor = DesignSystemViewModel::Anchor;
using Offsets = DesignSystemViewModel::Offsets;

TEST(DesignSystemAnchors, ThirteenTitlesRoundTripAndNothingElseNamesASection)
{
    // Listed in the order of the Anchor values, because the loop compares titles[i] with
    // Anchor(i). A new section needs its title at the matching place.
    const char *titles[] = {"Colors", "Typography", "Brand", "Navigation & chrome", "Folders", "Recording", "Participants",
                            "Notes", "Ask AI", "Feedback & banners", "Primitives & controls", "Surfaces & radii", "Motion"};
    // Must hold before the loop, which runs to anchorCount and would otherwise read past the
    // thirteen titles.
    ASSERT_EQ(DesignSystemViewModel::anchorCount, 13);
    for (int i = 0; i < DesignSystemViewModel::anchorCount; ++i) {
        const Anchor anchor = Anchor(i);
        EXPECT_EQ(DesignSystemViewModel::title(anchor), QString::fromUtf8(titles[i]));
        EXPECT_EQ(DesignSystemViewModel::anchorFromTitle(DesignSystemViewModel::title(anchor)), anchor);
        EXPECT_FALSE(DesignSystemViewModel::description(anchor).isEmpty());
    }
    // Near misses in case, trailing space, shortened text and doubled space: the lookup wants the
    // exact title and does no trimming or folding.
    for (const char *other : {"", "colors", "Colors ", "Navigation", "Ask  AI", "Design System"})
        EXPECT_EQ(DesignSystemViewModel::anchorFromTitle(QString::fromUtf8(other)), std::nullopt) << other;

    EXPECT_EQ(DesignSystemViewModel::description(Anchor::notes), QStringLiteral("The note list card (list + grid density) and the tag chip."));
    EXPECT_TRUE(DesignSystemViewModel::description(Anchor::folders)
                    .endsWith(QStringLiteral("Each folder carries a hashed color plus an SF Symbol or emoji, rendered by FolderIcon.")));
    const QVariantList anchors = DesignSystemViewModel().anchors();
    ASSERT_EQ(anchors.size(), 13);
    // Position 8 in the list is also the numeric value of askAI, so QML can send the number
    // straight back as an anchor.
    EXPECT_EQ(anchors[8].toMap()[QStringLiteral("title")].toString(), QStringLiteral("Ask AI"));
    EXPECT_EQ(anchors[8].toMap()[QStringLiteral("anchor")].toInt(), int(Anchor::askAI));
}

// QML passes anchors as plain numbers; one outside the page's list names no section.
TEST(DesignSystemAnchors, AnAnchorOutOfRangeHasNoTitleOrDescription)
{
    // One below the first value, the first value past the end (13), and one far beyond it.
    for (const int i : {-1, DesignSystemViewModel::anchorCount, DesignSystemViewModel::anchorCount + 100}) {
        EXPECT_TRUE(DesignSystemViewModel::title(Anchor(i)).isEmpty()) << i;
        EXPECT_TRUE(DesignSystemViewModel::description(Anchor(i)).isEmpty()) << i;
    }
}

// An offset is how far a section's top lies below the top of the view, negative once scrolled
// past. Among offsets of at most 24 the greatest wins; if there are none, the smallest offset
// wins.
TEST(DesignSystemAnchors, TheActiveSectionIsTheLastToCrossTheLineElseTheTopmost)
{
    const struct
    {
        const char *what;
        // A list of pairs rather than a sorted map, since ties are settled by the order of the
        // entries. In the uncrossed tie Motion wins over Surfaces & radii although it comes later
        // on the page. In the last case "Elsewhere" at -10 is chosen as the crossed one and then
        // matches no section, so the result is empty and does not fall back to Colors.
        Offsets offsets;
        std::optional<Anchor> active;
    } cases[] = {
        {"an empty map changes nothing", {}, std::nullopt},
        {"none within 24: the topmost", {{QStringLiteral("Colors"), 180}, {QStringLiteral("Typography"), 900}, {QStringLiteral("Brand"), 1500}}, Anchor::colors},
        {"the topmost even when reported last", {{QStringLiteral("Brand"), 400}, {QStringLiteral("Typography"), 90}, {QStringLiteral("Colors"), 25}}, Anchor::colors},
        {"several crossed: the greatest at most 24", {{QStringLiteral("Colors"), -900}, {QStringLiteral("Typography"), -300}, {QStringLiteral("Brand"), 10}, {QStringLiteral("Navigation & chrome"), 600}}, Anchor::brand},
        {"exactly 24 counts as crossed", {{QStringLiteral("Colors"), -200}, {QStringLiteral("Typography"), 24}, {QStringLiteral("Brand"), 24.5}}, Anchor::typography},
        {"a tie crossed: the first in order", {{QStringLiteral("Folders"), 0}, {QStringLiteral("Recording"), 0}, {QStringLiteral("Notes"), 300}}, Anchor::folders},
        {"a tie uncrossed: the first in order", {{QStringLiteral("Motion"), 50}, {QStringLiteral("Surfaces & radii"), 50}}, Anchor::motion},
        {"a title of no section gives none", {{QStringLiteral("Colors"), 100}, {QStringLiteral("Elsewhere"), -10}}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DesignSystemViewModel::activeSection(c.offsets), c.active) << c.what;

    // A later report of a title replaces the earlier one, in its place.
    Offsets merged;
    // Colors goes in at 100, Brand follows at 5, then Colors becomes -40 while staying first. The
    // comparison covers order too, which matters because order breaks ties.
    DesignSystemViewModel::merge(merged, QStringLiteral("Colors"), 100);
    DesignSystemViewModel::merge(merged, QStringLiteral("Brand"), 5);
    DesignSystemViewModel::merge(merged, QStringLiteral("Colors"), -40);
    EXPECT_EQ(merged, (Offsets{{QStringLiteral("Colors"), -40}, {QStringLiteral("Brand"), 5}}));
}

TEST(DesignSystemAnchors, TheHighlightFollowsTheScrollAndAClickLightsItsEntryAtOnce)
{
    DesignSystemViewModel model;
    // Attached before the tops are reported, so a signal during that first layout would be
    // counted.
    QSignalSpy changes(&model, &DesignSystemViewModel::activeSectionChanged);
    // Sections every 500 below a header: the page starts on Colors.
    for (int i = 0; i < DesignSystemViewModel::anchorCount; ++i)
        model.setSectionTop(Anchor(i), 120 + 500 * i);
    EXPECT_EQ(model.activeSection(), Anchor::colors);
    // The first top, 120, is beyond the line at 24, so the topmost section is chosen. That is
    // Colors, the value the model started with, hence no signal.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(model.offsets().size(), 13);
    // Brand is section 2, so its top is 120 + 500 * 2 = 1120, and the scroll position is still 0.
    EXPECT_EQ(model.offsets()[2], std::make_pair(QStringLiteral("Brand"), 1120.0));

    // At 1096 Brand sits at exactly 24 and counts as crossed. One step back it sits at 25, so
    // Typography, at 620 - 1095 = -475, is the last one crossed. Those are the two changes counted
    // below.
    model.setScrollPosition(1120 - 24);
    EXPECT_EQ(model.activeSection(), Anchor::brand);
    model.setScrollPosition(1120 - 25);
    EXPECT_EQ(model.activeSection(), Anchor::typography);
    EXPECT_EQ(changes.count(), 2);

    // The click: lit before any scroll; the target is the section's top,
    // held inside the content (6000 high in a 700-high view).
    EXPECT_EQ(model.select(Anchor::notes, 6000, 700), 120 + 500 * 7);
    EXPECT_EQ(model.activeSection(), Anchor::notes);
    EXPECT_EQ(changes.count(), 3);
    // The target is returned again, so a repeated click can still scroll the page back to the
    // section.
    EXPECT_EQ(model.select(Anchor::notes, 6000, 700), 3620);
    EXPECT_EQ(changes.count(), 3) << "the active entry clicked again stays as it is";
    // Motion's top is 120 + 500 * 12 = 6120, but the view can scroll no further than 6000 - 700 =
    // 5300.
    EXPECT_EQ(model.select(Anchor::motion, 6000, 700), 5300);
    // At the end the scroll stops short of Motion: the offsets pick the section that crossed last.
    model.setScrollPosition(5300);
    // At 5300 Primitives, with its top at 5120, is at -180 and Surfaces, at 5620, is still 320
    // away. The scroll report therefore overrides the entry lit by the click.
    EXPECT_EQ(model.activeSection(), Anchor::primitives);

    // In order: a top that fits is kept; 2900 is cut to 3000 - 700 = 2300; a negative top becomes
    // 0; content shorter than the view gives 0, not the negative 500 - 700.
    const struct { double top, content, viewport, target; } clamps[] = {
        {400, 3000, 700, 400}, {2900, 3000, 700, 2300}, {-20, 3000, 700, 0}, {300, 500, 700, 0},
    };
    for (const auto &c : clamps)
        EXPECT_EQ(DesignSystemViewModel::scrollTarget(c.top, c.content, c.viewport), c.target) << c.top;
}

TEST(DesignSystemColors, LabelsAndBadgesComeFromTheKitTable)
{
    const ThemeTable table = KitTheme::installedTable();
    const ColorTokenSectionModel colors(table);
    // The badge names the gray step that a token's light color matches: textPrimary and gray/900
    // are both #111928, but the step itself carries no badge. Colors off the ramp have an empty
    // one, as do the dark rows. An unknown token gives empty strings for both instead of failing.
    const struct
    {
        const char *name;
        bool dark;
        const char *hex, *badge;
    } cases[] = {
        {"textPrimary", false, "#111928", "gray/900"},
        {"textMuted", false, "#6B7280", "gray/500"},
        {"chipBackground", false, "#F3F4F6", "gray/100"},
        {"border", false, "#E5E7EB", "gray/200"},
        {"sidebarBorder", false, "#E5E7EB", "gray/200"},
        {"cardBorder", false, "#E5E7EB", "gray/200"},
        {"pillBorder", false, "#E5E7EB", "gray/200"},
        {"appBackground", false, "#FFFFFF", ""},
        {"velmoraBlue", false, "#1A56DB", ""},
        {"tagEngineering", true, "#3B82F6", ""},
        {"gray/900", false, "#111928", ""},
        {"gray/50", true, "#F9FAFB", ""},
        {"textPrimary", true, "#F2F2F7", ""},
        {"calendarCardBackground", true, "#232326", ""},
        {"noSuchToken", false, "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(colors.hex(QString::fromUtf8(c.name), c.dark), QString::fromUtf8(c.hex)) << c.name << (c.dark ? " dark" : " light");
        EXPECT_EQ(colors.badgeFor(QString::fromUtf8(c.name), c.dark), QString::fromUtf8(c.badge)) << c.name << (c.dark ? " dark" : " light");
    }

    // Seven groups, and in the dark appearance no badge outside the gray ramp.
    const auto &groups = ColorTokenSectionModel::groupList();
    ASSERT_EQ(groups.size(), 7);
    int tokens = 0;
    // Starts at 1 to leave out the first group, the gray ramp itself.
    for (qsizetype g = 1; g < groups.size(); ++g)
        for (const auto &entry : groups[g].entries) {
            ++tokens;
            EXPECT_TRUE(colors.color(QString::fromUtf8(entry.name), true).isValid()) << entry.name;
            EXPECT_EQ(colors.badgeFor(QString::fromUtf8(entry.name), true), QStringLiteral("")) << entry.name;
        }
    // Proves that the loop really visited the tokens; with empty groups its checks would pass
    // without testing anything.
    EXPECT_EQ(tokens, 29);

    // Channels rounded to the nearest step, halves away from zero; opacity left out.
    EXPECT_EQ(ColorTokenSectionModel::hexString(QColor::fromRgbF(0.5, 0.2, 1.0, 0.3)), QStringLiteral("#8033FF"));
    // A color held as HSV is converted first: hue 0 at full saturation and value is pure red.
    EXPECT_EQ(ColorTokenSectionModel::hexString(QColor::fromHsv(0, 255, 255)), QStringLiteral("#FF0000"));
}

TEST(DesignSystemColors, ColumnsOfAtLeast150WithGapsOf12)
{
    // A further column fits once its 150 and a gap of 12 do: 311 holds one, 312 = 150 + 12 + 150
    // holds two, 474 holds three. The rest is shared out, so 696 gives (696 - 3 * 12) / 4 = 165.
    // Below 150 there is still one column, as wide as the space.
    const struct { double width; int columns; double columnWidth; } cases[] = {
        {0, 1, 0}, {149, 1, 149}, {311, 1, 311}, {312, 2, 150}, {473, 2, 230.5}, {474, 3, 150}, {636, 4, 150}, {696, 4, 165},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ColorTokenSectionModel::columnCount(c.width), c.columns) << c.width;
        EXPECT_DOUBLE_EQ(ColorTokenSectionModel::columnWidth(c.width), c.columnWidth) << c.width;
    }
}

// Each test runs in its own process, and nothing here registers the brand faces.
TEST(DesignSystemTypography, HeadingsFallBackToTheSystemFontAndKeepTheirRecipe)
{
    // The family checks below expect the system font, which holds just while the brand face is
    // absent. Stopping here tells a broken setup from a broken fallback.
    ASSERT_FALSE(AppFonts::hasFace(QFont::Medium)) << "the brand face was registered before the test";
    const auto &rows = TypographySectionModel::rowList();
    ASSERT_EQ(rows.size(), 8);
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    // The recipe text goes on naming the brand face during the fallback; weight and pixel size
    // must match it although the family does not.
    const struct { int row; const char *name, *recipe; int weight, pixels; } headings[] = {
        {0, "Display", "Haffer Medium \u00B7 32", QFont::Medium, 32},
        {1, "Title", "Haffer Medium \u00B7 24", QFont::Medium, 24},
        {2, "Heading", "Haffer SemiBold \u00B7 18", QFont::DemiBold, 18},
    };
    for (const auto &h : headings) {
        const auto &row = rows[h.row];
        EXPECT_STREQ(row.name, h.name);
        EXPECT_EQ(QString::fromUtf8(row.recipe), QString::fromUtf8(h.recipe));
        const QFont font = TypographySectionModel::font(row);
        EXPECT_EQ(font.family(), system) << h.name;
        EXPECT_EQ(font.weight(), h.weight) << h.name;
        EXPECT_EQ(font.pixelSize(), h.pixels) << h.name;
    }

    const QVariantList shown = TypographySectionModel().rows();
    // Rows reach QML as maps, so the keys used here are part of the contract with the page.
    const QVariantMap label = shown[6].toMap();
    EXPECT_EQ(label[QStringLiteral("sample")].toString(), QStringLiteral("NOTIFICATIONS"));
    EXPECT_EQ(label[QStringLiteral("tone")].toInt(), int(TypographySectionModel::Tone::muted));
    EXPECT_DOUBLE_EQ(label[QStringLiteral("font")].value<QFont>().letterSpacing(), 0.5);
    EXPECT_EQ(shown[5].toMap()[QStringLiteral("tone")].toInt(), int(TypographySectionModel::Tone::secondary));
    // The divider comes before row 3, directly after the three headings, and not before row 2.
    EXPECT_TRUE(shown[3].toMap()[QStringLiteral("dividerBefore")].toBool());
    EXPECT_FALSE(shown[2].toMap()[QStringLiteral("dividerBefore")].toBool());
}

TEST(DesignSystemMotion, TheTextsStateTheTokensTheKitInstalls)
{
    const auto groups = MotionContentModel::groupList();
    // Asserted, as is the row count in the loop, because the table below indexes into both.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].caption, QStringLiteral("Feedback \u2014 easings"));
    EXPECT_EQ(groups[1].caption, QStringLiteral("Surfaces \u2014 springs"));
    const struct { int group, row; const char *name, *spec; } rows[] = {
        {0, 0, "hoverAnimation", "strong ease-out \u00B7 0.15s"},
        {0, 1, "pressAnimation", "strong ease-out \u00B7 0.11s"},
        {1, 0, "expandAnimation", "spring \u00B7 resp 0.45 \u00B7 damp 0.82"},
        {1, 1, "tabAnimation", "spring \u00B7 resp 0.32 \u00B7 damp 0.86"},
    };
    for (const auto &r : rows) {
        ASSERT_EQ(groups[r.group].rows.size(), 2);
        const auto &row = groups[r.group].rows[r.row];
        EXPECT_EQ(row.name, QString::fromUtf8(r.name));
        EXPECT_EQ(row.spec, QString::fromUtf8(r.spec));
        EXPECT_FALSE(row.description.isEmpty());
    }
    // The second half ties the wording to the installed tokens: "0.15s" must be 150 ms, and the
    // springs are rebuilt from the response and damping quoted in the texts, such as 0.45 and
    // 0.82.
    const ThemeTable table = KitTheme::installedTable();
    EXPECT_EQ(table.motion(QStringLiteral("hoverAnimation"))->durationMs, 150);
    EXPECT_EQ(table.motion(QStringLiteral("pressAnimation"))->durationMs, 110);
    EXPECT_EQ(table.motion(QStringLiteral("hoverAnimation"))->bezierCurve, ThemeTokens::cubic(0.23, 1, 0.32, 1, 0.15).bezierCurve);
    EXPECT_EQ(table.motion(QStringLiteral("expandAnimation"))->durationMs, ThemeTokens::spring(0.45, 0.82).durationMs);
    EXPECT_EQ(table.motion(QStringLiteral("tabAnimation"))->bezierCurve, ThemeTokens::spring(0.32, 0.86).bezierCurve);
}

TEST(DesignSystemSamples, MadeOnceWithTheEnvironmentAndSavingNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DesignMockEnvironment environment(dir.filePath(QStringLiteral("defaults.ini")), dir.path());
    DesignSystemSamples *samples = environment.designSamples();
    ASSERT_NE(samples, nullptr);
    // A second request returns the same object, so the pointers taken from it below stay those of
    // the environment.
    EXPECT_EQ(environment.designSamples(), samples);

    // The notice card's own detection: Zoom in a Google Meet tab. Taking the
    // note withdraws it and starts nothing; the next build shows it again.
    MeetingDetectedCardModel *card = samples->noticeCard();
    EXPECT_TRUE(card->shown());
    EXPECT_TRUE(card->subtitle().contains(QStringLiteral("Zoom"))) << card->subtitle().toStdString();
    EXPECT_TRUE(card->subtitle().contains(QStringLiteral("Google Meet"))) << card->subtitle().toStdString();
    card->takeNote();
    EXPECT_FALSE(card->shown());
    // The sample card has a detection of its own, so taking its note must not start the
    // environment's recorder or show up in the environment's detection.
    EXPECT_EQ(environment.recording()->statusName(), QStringLiteral("idle"));
    EXPECT_FALSE(environment.meetingDetection()->detected());
    samples->resetNoticeCard();
    // Checked through the pointer taken before the reset: the card object is kept and shown again,
    // not replaced.
    EXPECT_TRUE(card->shown());

    MeetingDetectedBannerViewState *banner = samples->banner();
    EXPECT_FALSE(banner->isStarting());
    // Zero seconds here, and neither button below puts the banner into its starting state, so the
    // sample keeps its look while clicked.
    EXPECT_EQ(banner->autoDismissSeconds(), 0);
    EXPECT_EQ(banner->subtitle(), QStringLiteral("Zoom \u00B7 Q3 Strategy Review"));
    banner->takeNote();
    banner->snooze();
    EXPECT_FALSE(banner->isStarting());

    EXPECT_EQ(samples->selection()->count(), 3);
    EXPECT_TRUE(samples->modelDownload()->isComplete());
    // Both statuses are exposed as plain ints, hence the casts of the enum values.
    EXPECT_EQ(samples->recordingStatus(), int(RecordingState::Status::recording));
    EXPECT_EQ(samples->summarizingStatus(), int(RecordingState::Status::summarizing));
}
