// The editor's commands through the coordinator: the change gate with text
// kept off block lines, formatting commands and their storage text, the bus
// requests, find and replace with their highlights and undo.

#include "CoordinatorFixture.h"
#include "EditorCommandCases.h"
#include "Editor/MarkdownDecorationPainter.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalSpy>
#include <QPainter>
#include <QImage>

#include <gtest/gtest.h>

using namespace DazidozeRizova;
using namespace CoordinatorFixture;
using namespace EditorCommandCases;
using Name = MarkdownEditorBus::Name;
using Command = MarkdownFormattingCommands::Command;

namespace {

// Types a key the way the view does: through the gate first.
void typeKey(Editor &e, const QString &key)
{
    // When the gate answers false, the view types nothing, so whatever the gate did with the key
    // stands alone; typing it regardless would insert it a second time.
    if (e.coordinator.shouldChangeText(e.view.selection, key))
        e.view.type(key);
}

// The selection comes from the view rather than from the test, so one string comparison checks the
// text and the caret together.
QString shown(Editor &e)
{
    return render(e.text(), e.view.selection);
}

MarkdownEditorBus busWith(std::initializer_list<std::pair<Name, const char *>> names)
{
    // Names left out of the list keep the value a fresh bus gives them, so each test lists just
    // the requests and notices it needs.
    MarkdownEditorBus bus;
    bus.scope = QStringLiteral("editor-1");
    for (const auto &[name, text] : names)
        bus[name] = QString::fromLatin1(text);
    return bus;
}

// The default scope matches the one busWith sets; a test passes another to speak for a different
// editor. Callers check the result straight after posting, so delivery has to be synchronous.
void post(const char *name, QVariantMap info = {}, const char *scope = "editor-1")
{
    MarkdownEditorNotificationCenter::instance().post({QString::fromLatin1(name), QString::fromLatin1(scope), info});
}

TEST(EditorCommands, textTypedAgainstAFormulaOrEmbedGoesOntoTheLineBeside)
{
    struct Row {
        const char *before;
        const char *key;
        const char *after;
    };
    // The line beside is used if there is one and made if not. In the first row the caret is at 9
    // with a newline after it, so "a" goes to 10, ahead of "next"; in the second nothing follows,
    // so a newline is added before the "a". Before an embed it works the other way: onto the end
    // of "para", or onto a new line above. The last row shows that Return gets no extra newline.
    const Row rows[] = {
        {"$$\nx^2\n$$‸\nnext", "a", "$$\nx^2\n$$\na‸next"},
        {"$$\nx^2\n$$‸", "a", "$$\nx^2\n$$\na‸"},
        {"para\n‸![[pic.png]]", "a", "paraa‸\n![[pic.png]]"},
        {"‸![[pic.png]]", "a", "a‸\n![[pic.png]]"},
        // Typing over a selection replaces it where it is.
        {"para\n«![[pic.png]]»", "a", "para\na‸"},
        {"$$\nx^2\n$$«\nne»xt", "a", "$$\nx^2\n$$a‸xt"},
        {"$$\nx^2\n$$‸", "\n", "$$\nx^2\n$$\n‸"},
    };
    // Each row has an editor of its own, so no text, selection or undo history carries over to the
    // next.
    for (const Row &r : rows) {
        const Marked m = parse(QString::fromUtf8(r.before));
        Editor e(m.text);
        e.view.selection = m.selection;
        typeKey(e, QString::fromUtf8(r.key));
        EXPECT_EQ(shown(e), QString::fromUtf8(r.after)) << r.before;
    }
}

TEST(EditorCommands, aHelperEditIsOneUndoStepAndReachesTheHost)
{
    Editor e(QStringLiteral("- one"));
    e.put(5);
    // Return at the end of a list item brings the next item's marker with it, so one key inserts
    // three characters: the newline, the dash and the space.
    typeKey(e, QStringLiteral("\n"));
    EXPECT_EQ(shown(e), QStringLiteral("- one\n- ‸"));
    typeKey(e, QStringLiteral("t"));
    typeKey(e, QStringLiteral("\t"));
    // Tab indents the whole item: the tab goes to the start of the line, not to the caret, which
    // stays behind the "t".
    EXPECT_EQ(shown(e), QStringLiteral("- one\n\t- t‸"));
    turn();
    ASSERT_FALSE(e.writes.isEmpty());
    EXPECT_EQ(e.writes.last().second, QStringLiteral("- one\n\t- t"));
    // Three keys made three steps, undone in reverse: first the tab, then the "t", then the
    // newline together with its marker.
    ASSERT_TRUE(e.coordinator.undo());
    EXPECT_EQ(e.text(), QStringLiteral("- one\n- t"));
    ASSERT_TRUE(e.coordinator.undo());
    ASSERT_TRUE(e.coordinator.undo());
    EXPECT_EQ(e.text(), QStringLiteral("- one"));
    // Undo and redo pass the gate untouched.
    EXPECT_TRUE(e.coordinator.redo());
    // A single redo brings back newline and marker together, which shows they were recorded as one
    // step.
    EXPECT_EQ(e.text(), QStringLiteral("- one\n- "));
}

TEST(EditorCommands, aCommandKeepsWikiLinkIdentifiersAndEmbedWidthsInTheStoredText)
{
    Editor e(QStringLiteral("See [[Name|node-1]] and ![[pic.png|320]]\n\nsome word"));
    // The caret is looked up in the editor's text, not counted in the literal, because the
    // identifier and width belong to the stored form and positions in the two need not agree.
    const qint64 caret = e.text().indexOf(u"word") + 2;
    e.put(caret);
    // The commands pile up on one text, so later ones meet the markup left by earlier ones.
    for (Command c : {Command::bold, Command::blockquote, Command::link, Command::codeBlock, Command::horizontalRule,
                      Command::image}) {
        // A command may move the selection or shorten the text, so the caret is set anew each time
        // and held within the current length.
        e.put(std::min<qint64>(caret, e.text().size()));
        ASSERT_TRUE(e.coordinator.runFormattingCommand(c));
        turn();
        ASSERT_FALSE(e.writes.isEmpty());
        // Only the start is compared, since the commands work on the last paragraph and change it
        // each time; the first line must reach the host with its identifier and width intact.
        EXPECT_TRUE(e.writes.last().second.startsWith(QStringLiteral("See [[Name|node-1]] and ![[pic.png|320]]")))
            << int(c) << ": " << e.writes.last().second.toStdString();
    }
}

TEST(EditorCommands, aReadOnlyEditorRefusesCommands)
{
    Editor e(QStringLiteral("word"));
    e.view.editable = false;
    e.put(2);
    EXPECT_FALSE(e.coordinator.runFormattingCommand(Command::bold));
    EXPECT_EQ(e.text(), QStringLiteral("word"));
}

TEST(EditorCommands, busRequestsRunTheirCommandsOnceForTheirEditorOnly)
{
    Editor e(QStringLiteral("# Title\nsome word"));
    // The notice is given a name as well, so that posting it below tests that a known name which
    // is no request is ignored.
    e.coordinator.configuration.services.bus = busWith({{Name::applyBoldRequest, "bold"},
                                                         {Name::applyHeadingRequest, "heading"},
                                                         {Name::applyLinkRequest, "link"},
                                                         {Name::selectionBoldDidChange, "isBold"}});
    // A second configuration with the same bus: still one handler per name.
    e.coordinator.configuration = e.coordinator.configuration;
    // With nothing selected, bold takes in the word around the caret; here the caret is at 14,
    // inside "word", which starts at 13.
    e.put(e.text().indexOf(u"word") + 1);
    post("bold");
    EXPECT_EQ(e.text(), QStringLiteral("# Title\nsome **word**"));
    post("bold", {}, "editor-2"); // another editor's
    post("isBold");              // a notice, never a request
    EXPECT_EQ(e.text(), QStringLiteral("# Title\nsome **word**"));
    e.put(3);
    // The level must be an integer. A QVariant would convert the string "2" willingly, so this
    // checks that the type is tested before the value is used.
    post("heading", {{QStringLiteral("level"), QStringLiteral("2")}});
    EXPECT_EQ(e.text(), QStringLiteral("# Title\nsome **word**"));
    post("heading", {{QStringLiteral("level"), 2}});
    // The new level replaces the old marker instead of adding to it: "#" becomes "##".
    EXPECT_EQ(e.text(), QStringLiteral("## Title\nsome **word**"));
    e.put(e.text().size());
    post("link", {{QStringLiteral("url"), QStringLiteral("https://a.example")}});
    // With no selection and no word at the caret, the link gets an empty label and the given
    // address.
    EXPECT_EQ(e.text(), QStringLiteral("## Title\nsome **word**[](https://a.example)"));
}

TEST(EditorCommands, aReleasedCoordinatorHearsNothing)
{
    auto e = std::make_unique<Editor>(QStringLiteral("word"));
    e->coordinator.configuration.services.bus = busWith({{Name::applyBoldRequest, "bold"}});
    // The notification center is a singleton and outlives the editor, so the handlers have to go
    // when the coordinator does.
    e.reset();
    post("bold"); // would crash on a dangling handler
    SUCCEED();
}

TEST(EditorCommands, findPaintsMatchesOnTheirOwnLayerAndReportsTheCount)
{
    Editor e(QStringLiteral("Café `cafe` and ==CAFE== text"));
    e.coordinator.configuration.services.bus = busWith({{Name::findQuery, "find"},
                                                         {Name::findResults, "found"},
                                                         {Name::findClearHighlights, "clear"},
                                                         {Name::findScrollToRange, "scroll"}});
    // The list is declared before the listener and so destroyed after it; the connection ends with
    // the listener, and no later post can write to a dead list.
    QList<int> counts;
    QObject listener;
    QObject::connect(&MarkdownEditorNotificationCenter::instance(), &MarkdownEditorNotificationCenter::posted,
                     &listener, [&](const MarkdownEditorBusMessage &m) {
                         // The center carries requests as well as results, for any editor, so both
                         // name and scope are checked.
                         if (m.name == u"found" && m.scope == u"editor-1")
                             counts.append(m.userInfo.value(QStringLiteral("count")).toInt());
                     });
    // This lookup is case-sensitive and skips "Café", finding the code span at 6; the next finds
    // "CAFE" at 18. The editor's own search ignores case and accents and so matches all three.
    const qint64 code = e.text().indexOf(u"cafe");
    const QColor codeBackground = e.formatAt(code).background().color();
    const qint64 mark = e.text().indexOf(u"CAFE");
    const QColor markBackground = e.formatAt(mark).background().color();

    post("find", {{QStringLiteral("query"), QStringLiteral("cafe")}, {QStringLiteral("currentIndex"), 7}});
    EXPECT_EQ(counts, QList<int>{3});
    // Held by reference, so the checks further down see the highlights as they are after each
    // post.
    const auto &h = e.coordinator.findHighlights();
    EXPECT_EQ(h.ranges, (QList<TextRange>{{0, 4}, {code, 4}, {mark, 4}}));
    // The index asked for was 7, but with three matches it is held to the last one, 2.
    EXPECT_EQ(h.current, 2);
    // The text's own backgrounds stay: code and highlight keep theirs.
    EXPECT_EQ(e.formatAt(code).background().color(), codeBackground);
    EXPECT_EQ(e.formatAt(mark).background().color(), markBackground);

    post("find", {{QStringLiteral("query"), QString()}});
    // An empty query clears the highlights and still reports, so the host learns that the count is
    // now 0.
    EXPECT_EQ(counts.last(), 0);
    EXPECT_TRUE(h.ranges.isEmpty());
    post("find", {{QStringLiteral("query"), 12}}); // not a string: ignored
    EXPECT_EQ(counts.size(), 2);

    // The host's own ranges, past-the-end ones dropped; no count.
    post("scroll", {{QStringLiteral("currentIndex"), 0},
                    {QStringLiteral("allRanges"), QVariantList{QVariantMap{{QStringLiteral("location"), 0}, {QStringLiteral("length"), 4}},
                                                               QVariantMap{{QStringLiteral("location"), 200}, {QStringLiteral("length"), 4}}}}});
    EXPECT_EQ(h.ranges, (QList<TextRange>{{0, 4}}));
    EXPECT_EQ(h.current, 0);
    EXPECT_EQ(counts.size(), 2);
    // Edits move the highlights along; one they touch goes.
    e.put(0);
    e.view.type(QStringLiteral("> "));
    // Two characters typed at 0, right at the start of the range, count as before it: {0, 4} moves
    // to {2, 4} and is not dropped.
    EXPECT_EQ(h.ranges, (QList<TextRange>{{2, 4}}));
    post("clear");
    EXPECT_TRUE(h.ranges.isEmpty());
}

TEST(EditorCommands, replaceCurrentAndReplaceAllAreUndoableSteps)
{
    Editor e(QStringLiteral("one two One two ONE"));
    e.coordinator.configuration.services.bus = busWith({{Name::replaceCurrent, "replace"},
                                                         {Name::replaceAll, "replaceAll"},
                                                         {Name::findResults, "found"}});
    QList<int> counts;
    QObject listener;
    QObject::connect(&MarkdownEditorNotificationCenter::instance(), &MarkdownEditorNotificationCenter::posted,
                     &listener, [&](const MarkdownEditorBusMessage &m) {
                         if (m.name == u"found")
                             counts.append(m.userInfo.value(QStringLiteral("count")).toInt());
                     });
    // A replacement holding the query: the same index then names it.
    post("replace", {{QStringLiteral("query"), QStringLiteral("one")},
                     {QStringLiteral("replacement"), QStringLiteral("someone")},
                     {QStringLiteral("currentIndex"), 1}});
    EXPECT_EQ(e.text(), QStringLiteral("one two someone two ONE"));
    EXPECT_EQ(counts, QList<int>{3});
    EXPECT_EQ(e.coordinator.findHighlights().current, 1);
    // "someone" begins at 8, so the "one" inside it is at 12. The search runs again after the
    // replacement and does not ask for whole words, hence still three matches.
    EXPECT_EQ(e.coordinator.findHighlights().ranges[1], (TextRange{12, 3}));
    EXPECT_EQ(e.coordinator.undoManager().undoActionName(), u"Replace");

    post("replaceAll", {{QStringLiteral("query"), QStringLiteral("two")}, {QStringLiteral("replacement"), QStringLiteral("2")}});
    EXPECT_EQ(e.text(), QStringLiteral("one 2 someone 2 ONE"));
    // The count is of matches left, not of replacements made: two were replaced and none remain.
    EXPECT_EQ(counts.last(), 0);
    EXPECT_EQ(e.coordinator.undoManager().undoActionName(), u"Replace All");
    // Both replacements come back with a single undo.
    ASSERT_TRUE(e.coordinator.undo());
    EXPECT_EQ(e.text(), QStringLiteral("one two someone two ONE"));
    ASSERT_TRUE(e.coordinator.undo());
    EXPECT_EQ(e.text(), QStringLiteral("one two One two ONE"));

    // Nothing to replace: a count of 0, the text and its history as they were.
    const int steps = counts.size();
    post("replaceAll", {{QStringLiteral("query"), QStringLiteral("six")}, {QStringLiteral("replacement"), QStringLiteral("6")}});
    EXPECT_EQ(counts.size(), steps + 1);
    EXPECT_EQ(counts.last(), 0);
    // Both earlier steps have been undone, so even an empty step recorded by the fruitless
    // replacement would show here.
    EXPECT_FALSE(e.coordinator.undoManager().canUndo());
    // A read-only editor replaces nothing and posts nothing.
    e.view.editable = false;
    post("replaceAll", {{QStringLiteral("query"), QStringLiteral("one")}, {QStringLiteral("replacement"), QStringLiteral("1")}});
    EXPECT_EQ(counts.size(), steps + 1);
    EXPECT_EQ(e.text(), QStringLiteral("one two One two ONE"));
}

// Answers any request with the same picture, so the test depends on no file and no name.
class OnePicture final : public EmbeddedImageProvider {
public:
    std::optional<QImage> image(const EmbeddedImageRequest &) const override
    {
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::red);
        return image;
    }
    QVariant fingerprint() const override { return 1; }
};

TEST(EditorCommands, anEmbeddedPictureIsDrawnOnceWithTheCaretOnItsLineOrAway)
{
    // Braces are needed: with parentheses this would declare a function. The editor starts empty
    // so that the provider is in place before the text with the embed is styled.
    Editor e{QString()};
    e.coordinator.configuration.services.images = std::make_shared<OnePicture>();
    e.coordinator.restyleDocument(QStringLiteral("intro\n\n![[pic.png]]\n\nend"), false);
    for (const qint64 caret : {qint64(0), e.text().indexOf(u"pic") + 1}) {
        e.view.click(caret);
        e.coordinator.restyle({{0, e.text().size()}});
        // Called for its effect: asking for the size makes the layout finish, and the picture's
        // place depends on that.
        e.view.doc.documentLayout()->documentSize();
        EXPECT_EQ(MarkdownDecorationPainter::pictureRects(e.view.doc).size(), 1) << "caret at " << caret;
    }
}

// A list item's bullet stands clear of its text: its ink ends a third of a
// line before the first letter, for a marker narrower or wider than the dot.
TEST(MarkdownDecorationPainterTest, ABulletStandsClearOfItsText)
{
    for (const QString &item : {QStringLiteral("- Budget is approved"), QStringLiteral("*   Budget is approved")}) {
        Editor e(item + QStringLiteral("\n\nafter"));
        // The caret goes to the last paragraph, so the item is measured as it looks when it is not
        // being edited.
        e.view.click(e.text().size());
        e.coordinator.restyle({{0, e.text().size()}});
        const QSizeF size = e.view.doc.documentLayout()->documentSize();
        // toSize rounds, so one more pixel each way keeps a fractional edge from being cut off.
        QImage image(size.toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter must be finished before the pixels are read, hence the inner scope. Only
            // decorations are painted, not the text, so ink on the item's line is the bullet's.
            QPainter p(&image);
            MarkdownDecorationPainter painter;
            painter.document = &e.view.doc;
            painter.baseFont = e.view.doc.defaultFont();
            painter.paint(p, QRectF(QPointF(0, 0), size));
        }
        const QTextBlock block = e.view.doc.firstBlock();
        const QTextLine line = block.layout()->lineAt(0);
        // The text starts at 2 for "- " and at 4 for "*   ".
        const int first = int(item.indexOf(u'B'));
        const qreal textX = block.layout()->position().x() + line.cursorToX(first);
        int inkRight = -1;
        const qreal top = block.layout()->position().y() + line.y();
        // Only the rows of the item's first line are scanned, and faint antialiased pixels are
        // passed over.
        for (int y = int(top); y < int(top + line.height()) && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 64)
                    inkRight = std::max(inkRight, x);
        // Without ink the value stays -1 and the distance check below would pass with no bullet at
        // all.
        ASSERT_GE(inkRight, 0) << "a bullet is drawn for " << item.toStdString();
        EXPECT_GE(textX - (inkRight + 1), 0.3 * line.height()) << item.toStdString() << ": ink to " << inkRight
                                                                << ", text at " << textX;
    }
}

} // namespace
