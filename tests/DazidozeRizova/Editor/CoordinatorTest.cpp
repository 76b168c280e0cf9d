// The coordinator over a real text document: the restyle loop, text changes
// and what reaches the host, selection handling, link clicks, inline
// replacement and undo.

#include "CoordinatorFixture.h"
#include "Editor/NativeTextViewCoordinator.h"
#include "Editor/TextFormats.h"
#include "Styling/TextGeometry.h"

#include <QCoreApplication>
#include <QAbstractTextDocumentLayout>
#include <QSignalSpy>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace DazidozeRizova;
using namespace CoordinatorFixture;

namespace {

class RecordingOpener final : public LinkOpener {
public:
    void open(const QUrl &url) override { opened.append(url.toString()); }
    void confirmThenOpen(const QUrl &url) override { asked.append(url.toString()); }
    QStringList opened, asked;
};

TEST(Coordinator, parsedDocumentSplitsTokensAndCachesOneText)
{
    Editor e{QString()};
    const QString text = QStringLiteral("a `code` and $x$ and [[Name]] and **bold**");
    const auto &first = e.coordinator.parsedDocument(text);
    EXPECT_EQ(first.codeTokens.size(), 1);
    EXPECT_EQ(first.latexTokens.size(), 1);
    EXPECT_EQ(first.blockLatexTokens.size(), 0);
    EXPECT_EQ(first.wikiLinkTokens.size(), 1);
    bool bold = false;
    for (const auto &t : first.tokens)
        bold = bold || t.kind == MarkdownTokenKind::bold;
    EXPECT_TRUE(bold);
    EXPECT_EQ(&e.coordinator.parsedDocument(text), &first);
    EXPECT_EQ(e.coordinator.parsedDocument(text + u'!').tokens.size(), first.tokens.size());
}

TEST(Coordinator, restyleDocumentShowsDisplayTextAndStylesConstructs)
{
    Editor e(QStringLiteral("# Title\n\nSee [[Name|node-1]] and **bold** text"));
    EXPECT_EQ(e.text(), QStringLiteral("# Title\n\nSee [[Name]] and **bold** text"));
    // The heading is larger than the body; the hidden "**" is tiny.
    const qreal body = e.formatAt(e.text().indexOf(u"text")).fontPointSize();
    EXPECT_GT(e.formatAt(3).fontPointSize(), body);
    e.put(0);
    e.coordinator.restyle({{0, e.text().size()}});
    const qint64 marker = e.text().indexOf(u"**");
    EXPECT_LT(e.formatAt(marker).fontPointSize(), 1.0);
    EXPECT_TRUE(e.formatAt(e.text().indexOf(u"bold")).fontWeight() >= QFont::Bold);
    // The wiki link's name carries its node identifier.
    EXPECT_EQ(e.formatAt(e.text().indexOf(u"Name")).property(TextFormats::nodeLinkID).toString(), u"node-1");
    // Styling is no edit: nothing reaches the host, nothing enters undo.
    turn();
    EXPECT_TRUE(e.writes.isEmpty());
    EXPECT_FALSE(e.coordinator.undoManager().canUndo());
}

// The Qt Quick view lays the whole document out at each change it hears
// of: a note opened, styled and marked for relayout is one change, and the
// styling still stands on every line of it.
TEST(Coordinator, openingANoteIsOneChangeOfTheDocument)
{
    for (const bool raw : {false, true}) {
        SCOPED_TRACE(raw ? "raw source" : "styled");
        Editor e(QStringLiteral("note A"));
        e.coordinator.configuration.rawSourceMode = raw;
        QSignalSpy changes(&e.view.doc, &QTextDocument::contentsChanged);
        e.coordinator.documentId = QStringLiteral("B");
        e.coordinator.restyleDocument(QStringLiteral("# Title\n\nSome **bold** text\n\n- item"), true);
        EXPECT_EQ(changes.count(), 1);
        EXPECT_EQ(e.text(), QStringLiteral("# Title\n\nSome **bold** text\n\n- item"));
        if (!raw) {
            EXPECT_LT(e.formatAt(e.text().indexOf(u"**")).fontPointSize(), 1.0);
        }
        turn();
        EXPECT_TRUE(e.writes.isEmpty());
        EXPECT_FALSE(e.coordinator.undoManager().canUndo());
    }
}

// A long note opened afresh shows its first screen laid out at once and
// the rest a stretch a turn; the text is whole throughout, an edit made
// meanwhile keeps every block, and the finished layout is the one a whole
// relayout gives. A caret sent past the shown part, or typing there, lays
// out the blocks it lands on at once and leaves the rest to the stretches.
TEST(Coordinator, aLongNoteLaysOutItsFirstScreenFirst)
{
    QString note;
    for (int i = 0; note.size() < 5 * NativeTextViewCoordinator::firstScreenCharacters; ++i)
        note += QStringLiteral("## Part %1\n\nSome **bold** words and a [[link]] in line %1.\n\n").arg(i);
    const auto height = [](Editor &e) { return e.view.doc.documentLayout()->documentSize().height(); };
    const auto hiddenBlocks = [](Editor &e) {
        int n = 0;
        for (QTextBlock b = e.view.doc.begin(); b.isValid(); b = b.next())
            n += b.isVisible() ? 0 : 1;
        return n;
    };
    enum class Meanwhile { nothing, typeAtTheTop, deleteAtTheTop, caretToTheEnd, typeInTheMiddle };
    for (const Meanwhile meanwhile : {Meanwhile::nothing, Meanwhile::typeAtTheTop, Meanwhile::deleteAtTheTop,
                                      Meanwhile::caretToTheEnd, Meanwhile::typeInTheMiddle}) {
        SCOPED_TRACE(int(meanwhile));
        Editor e(QStringLiteral("note A"));
        e.coordinator.documentId = QStringLiteral("B");
        e.coordinator.restyleDocument(note, true, true);
        EXPECT_EQ(e.text(), note);
        ASSERT_TRUE(e.coordinator.isRevealingLayout());
        EXPECT_GT(hiddenBlocks(e), 0);
        const qreal firstScreen = height(e);
        EXPECT_GT(firstScreen, 0);

        QString expected = note;
        switch (meanwhile) {
        case Meanwhile::nothing:
            break;
        case Meanwhile::typeAtTheTop:
            e.put(3);
            e.view.type(QStringLiteral("x\n\n"));
            expected.insert(3, QStringLiteral("x\n\n"));
            break;
        case Meanwhile::deleteAtTheTop:
            e.view.selection = {0, 40};
            e.view.backspace();
            expected.remove(0, 40);
            break;
        case Meanwhile::caretToTheEnd:
            e.view.click(note.size());
            EXPECT_TRUE(e.view.doc.findBlock(int(note.size())).isVisible());
            EXPECT_TRUE(e.coordinator.isRevealingLayout());
            break;
        case Meanwhile::typeInTheMiddle: {
            const qsizetype middle = note.indexOf(u"Some", note.size() / 2);
            e.put(middle);
            e.view.type(QStringLiteral("x"));
            expected.insert(middle, u'x');
            const QTextBlock typed = e.view.doc.findBlock(int(middle));
            EXPECT_TRUE(typed.isVisible());
            EXPECT_FALSE(typed.previous().previous().isVisible()) << "the blocks before it wait for their stretch";
            EXPECT_GT(e.view.doc.documentLayout()->blockBoundingRect(typed).height(), 0);
            EXPECT_TRUE(e.coordinator.isRevealingLayout());
            break;
        }
        }
        int steps = 0;
        while (e.coordinator.revealLayoutStep())
            ASSERT_LT(++steps, 100);
        EXPECT_EQ(hiddenBlocks(e), 0);
        EXPECT_EQ(e.text(), expected);
        const qreal revealed = height(e);
        EXPECT_GT(revealed, firstScreen * 3);
        e.view.doc.markContentsDirty(0, e.view.doc.characterCount());
        EXPECT_DOUBLE_EQ(height(e), revealed);
        turn();
        if (meanwhile == Meanwhile::nothing || meanwhile == Meanwhile::caretToTheEnd)
            EXPECT_TRUE(e.writes.isEmpty());
        else
            EXPECT_EQ(e.writes.last().second, expected);
    }

    // Another note opened before the reveal ends shows whole.
    Editor e(QStringLiteral("note A"));
    e.coordinator.restyleDocument(note, true, true);
    e.coordinator.restyleDocument(note, true);
    EXPECT_FALSE(e.coordinator.isRevealingLayout());
    EXPECT_EQ(hiddenBlocks(e), 0);
}

// A keystroke far from the paragraph the caret last styled (its bold's
// markers shown at the top, the caret then set mid-note without a report)
// restyles both places; the layout hears of each apart and lays out again
// only around them, not every line between.
TEST(Coordinator, restyledPlacesFarApartAreLaidOutApart)
{
    QString note;
    for (int i = 0; note.size() < 6000; ++i)
        note += QStringLiteral("Line %1 with **bold** words.\n\n").arg(i);
    Editor e(note);
    const qsizetype top = note.indexOf(u"bold") + 1;
    e.view.click(top);
    ASSERT_GT(e.formatAt(top - 3).fontPointSize(), 1.0) << "the markers at the caret show";
    const qsizetype middle = note.indexOf(u"with", note.size() / 2);
    const QTextBlock between = e.view.doc.findBlock(int(note.size() / 4));
    const QRectF betweenRect = e.view.doc.documentLayout()->blockBoundingRect(between);
    QList<QRectF> laidOut;
    QObject::connect(e.view.doc.documentLayout(), &QAbstractTextDocumentLayout::update,
                     [&](const QRectF &r) { laidOut << r; });
    e.put(middle);
    e.view.type(QStringLiteral("x"));
    EXPECT_LT(e.formatAt(top - 3).fontPointSize(), 1.0) << "the markers the caret left are hidden again";
    EXPECT_LT(e.formatAt(middle + 6).fontPointSize(), 1.0) << "the typed paragraph's markers stay hidden";
    ASSERT_FALSE(laidOut.isEmpty());
    for (const QRectF &r : laidOut)
        EXPECT_TRUE(r.bottom() <= betweenRect.top() || r.top() >= betweenRect.bottom())
            << "laid out again from " << r.top() << " to " << r.bottom() << ", over the lines at " << betweenRect.top();
}

TEST(Coordinator, rawSourceModeKeepsStorageTextUnstyled)
{
    DocumentTextView view;
    NativeTextViewCoordinator c;
    c.measurer = &measurer;
    c.configuration.rawSourceMode = true;
    view.coordinator = &c;
    c.attach(&view);
    c.restyleDocument(QStringLiteral("# [[Name|node-1]]"), false);
    EXPECT_EQ(TextFormats::plainText(view.doc), QStringLiteral("# [[Name|node-1]]"));
    EXPECT_TRUE(c.activeTokenIndices.isEmpty());
    EXPECT_EQ(c.stylingPasses, 0);
}

TEST(Coordinator, typingRestylesTheCaretParagraphAndItsNeighbours)
{
    Editor e(QStringLiteral("one\ntwo\nthree\nfour\nfive"));
    const QString text = e.text();
    e.put(text.indexOf(u"three") + 2);
    e.view.type(QStringLiteral("x"));
    ASSERT_EQ(e.text(), QStringLiteral("one\ntwo\nthxree\nfour\nfive"));
    // Two, three and four: nothing beyond them.
    qint64 from = LLONG_MAX, to = 0;
    for (const TextRange &r : e.coordinator.lastStyledRanges) {
        from = std::min(from, r.location);
        to = std::max(to, r.end());
    }
    EXPECT_EQ(from, e.text().indexOf(u"two"));
    EXPECT_EQ(to, e.text().indexOf(u"five"));

    // At the very end the next neighbour is absent; at the start the previous.
    e.put(e.text().size());
    e.view.type(QStringLiteral("!"));
    EXPECT_EQ(e.coordinator.lastStyledRanges.last().end(), e.text().size());
    e.put(0);
    e.view.type(QStringLiteral("0"));
    EXPECT_EQ(e.coordinator.lastStyledRanges.first().location, 0);
}

TEST(Coordinator, aNewFenceRestylesTheWholeText)
{
    Editor e(QStringLiteral("intro\n\n``\ncode\n\nend"));
    e.put(e.text().indexOf(u"``") + 2);
    e.view.type(QStringLiteral("`"));
    ASSERT_EQ(e.coordinator.lastStyledRanges.size(), 1);
    EXPECT_EQ(e.coordinator.lastStyledRanges[0], (TextRange{0, e.text().size()}));
}

TEST(Coordinator, editsReachTheHostInStorageFormOnTheNextTurn)
{
    Editor e(QStringLiteral("See [[Name|node-1]] here"));
    e.put(e.text().size());
    e.view.type(QStringLiteral("!"));
    EXPECT_TRUE(e.writes.isEmpty()); // never from inside the change notification
    turn();
    ASSERT_EQ(e.writes.size(), 1);
    EXPECT_EQ(e.writes[0], std::make_pair(QStringLiteral("A"), QStringLiteral("See [[Name|node-1]] here!")));
    EXPECT_EQ(e.coordinator.lastSyncedText, QStringLiteral("See [[Name|node-1]] here!"));
    // Typing inside the name keeps the identifier.
    e.put(e.text().indexOf(u"Name") + 4);
    e.view.type(QStringLiteral("s"));
    turn();
    EXPECT_EQ(e.writes.last().second, QStringLiteral("See [[Names|node-1]] here!"));
}

TEST(Coordinator, aWriteQueuedBeforeADocumentSwitchNeverLandsInTheNewDocument)
{
    // Flushed before the switch: it goes to the document it was typed in.
    {
        Editor e(QStringLiteral("note A"));
        e.put(6);
        e.view.type(QStringLiteral("!"));
        e.coordinator.flushPendingTextWrite();
        e.coordinator.documentId = QStringLiteral("B");
        turn();
        ASSERT_EQ(e.writes.size(), 1);
        EXPECT_EQ(e.writes[0], std::make_pair(QStringLiteral("A"), QStringLiteral("note A!")));
    }
    // Not flushed: the write still names A and is dropped once B is shown.
    {
        Editor e(QStringLiteral("note A"));
        e.put(6);
        e.view.type(QStringLiteral("?"));
        e.coordinator.documentId = QStringLiteral("B");
        e.coordinator.restyleDocument(QStringLiteral("note B"), true);
        turn();
        EXPECT_TRUE(e.writes.isEmpty());
        EXPECT_EQ(e.text(), QStringLiteral("note B"));
    }
}

TEST(Coordinator, anInputMethodCompositionReachesTheHostOnceCommitted)
{
    Editor e(QStringLiteral("caf"));
    e.put(3);
    e.view.preedit = QStringLiteral("´");
    e.coordinator.textDidChange(); // what the view reports while composing
    turn();
    EXPECT_TRUE(e.writes.isEmpty());
    e.view.preedit.clear();
    e.view.type(QStringLiteral("é"));
    turn();
    ASSERT_EQ(e.writes.size(), 1);
    EXPECT_EQ(e.writes[0].second, QStringLiteral("café"));
}

TEST(Coordinator, caretMovesRestyleOnlyWhenWhatIsShownChanges)
{
    Editor e(QStringLiteral("plain words here\n\nsome **bold** text"));
    e.put(2);
    e.view.click(2);
    const int passes = e.coordinator.stylingPasses;
    e.view.click(5); // plain text to plain text
    EXPECT_EQ(e.coordinator.stylingPasses, passes);
    const qint64 bold = e.text().indexOf(u"bold");
    e.view.click(bold + 1); // into the bold span: its markers show
    EXPECT_EQ(e.coordinator.stylingPasses, passes + 1);
    EXPECT_GT(e.formatAt(bold - 2).fontPointSize(), 1.0);
    e.view.click(3); // and out again: hidden
    EXPECT_EQ(e.coordinator.stylingPasses, passes + 2);
    EXPECT_LT(e.formatAt(bold - 2).fontPointSize(), 1.0);
    // A drag restyles nothing until the next selection change after it.
    e.coordinator.selectionCause = SelectionCause::drag;
    e.view.setSelectedRange({bold, 2});
    EXPECT_EQ(e.coordinator.stylingPasses, passes + 2);
    EXPECT_TRUE(e.coordinator.needsRestyleAfterDrag);
    e.view.click(3);
    EXPECT_EQ(e.coordinator.stylingPasses, passes + 3);
}

TEST(Coordinator, selectionPostsFormatStateOnTheScopedBus)
{
    Editor e(QStringLiteral("some **bold** text"));
    e.coordinator.configuration.services.bus.scope = QStringLiteral("editor-1");
    e.coordinator.configuration.services.bus[MarkdownEditorBus::Name::selectionBoldDidChange] = QStringLiteral("bold?");
    QList<MarkdownEditorBusMessage> messages;
    QObject::connect(&MarkdownEditorNotificationCenter::instance(), &MarkdownEditorNotificationCenter::posted,
                     &e.coordinator, [&](const MarkdownEditorBusMessage &m) { messages.append(m); });
    e.view.click(e.text().indexOf(u"bold") + 1);
    e.view.click(1);
    ASSERT_EQ(messages.size(), 2); // only the name that is set
    EXPECT_EQ(messages[0].name, u"bold?");
    EXPECT_EQ(messages[0].scope, u"editor-1");
    EXPECT_TRUE(messages[0].userInfo.value(QStringLiteral("isBold")).toBool());
    EXPECT_FALSE(messages[1].userInfo.value(QStringLiteral("isBold")).toBool());
}

TEST(Coordinator, mailLinksOpenWithoutTheFilesTheyWouldAttach)
{
    const struct
    {
        QString link, opened;
    } cases[] = {
        {QStringLiteral("mailto:a@b.c?subject=Hi&attach=/home/u/.ssh/id_rsa&body=x"), QStringLiteral("mailto:a@b.c?subject=Hi&body=x")},
        {QStringLiteral("mailto:a@b.c?ATTACHMENT=%2Fetc%2Fshadow"), QStringLiteral("mailto:a@b.c")},
        {QStringLiteral("mailto:a@b.c?%61ttach=x&attach=y&cc=d@e.f"), QStringLiteral("mailto:a@b.c?cc=d@e.f")},
        {QStringLiteral("mailto:a@b.c?subject=attach%3Dnothing"), QStringLiteral("mailto:a@b.c?subject=attach%3Dnothing")},
    };
    for (const auto &c : cases) {
        Editor e(QStringLiteral("[mail](") + c.link + QStringLiteral(")"));
        auto opener = std::make_shared<RecordingOpener>();
        e.coordinator.linkOpener = opener;
        e.view.editable = false;
        e.coordinator.restyleDocument(e.coordinator.lastSyncedText, false);
        EXPECT_TRUE(e.coordinator.clickedOnLink(1)) << c.link.toStdString();
        EXPECT_EQ(opener->opened, QStringList{c.opened}) << c.link.toStdString();
        EXPECT_TRUE(opener->asked.isEmpty());
    }
}

TEST(Coordinator, linkClicksOpenWebAndMailAndAskForEveryOtherScheme)
{
    Editor e(QStringLiteral("[web](https://example.org) [mail](mailto:a@b.c) [file](file:///etc/passwd) "
                            "[run](javascript:alert(1)) [[Page|node-7]] ftp here"));
    auto opener = std::make_shared<RecordingOpener>();
    e.coordinator.linkOpener = opener;
    e.view.editable = false; // a click anywhere on the link follows it
    e.coordinator.restyleDocument(e.coordinator.lastSyncedText, false);
    QString clicked;
    e.coordinator.onLinkClick = [&](const QString &t) { clicked = t; };
    for (const char *word : {"web", "mail"})
        EXPECT_TRUE(e.coordinator.clickedOnLink(e.text().indexOf(QLatin1String(word)) + 1)) << word;
    // Other schemes never become links of the text.
    for (const char *word : {"file", "run"})
        EXPECT_FALSE(e.coordinator.clickedOnLink(e.text().indexOf(QLatin1String(word)) + 1)) << word;
    // A link value of any other scheme, whatever set it, is asked about.
    QTextCursor c(&e.view.doc);
    c.setPosition(int(e.text().indexOf(u"ftp")));
    c.setPosition(int(e.text().indexOf(u"ftp")) + 3, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setAnchor(true);
    f.setAnchorHref(QStringLiteral("ftp://example.org/file"));
    c.mergeCharFormat(f);
    EXPECT_TRUE(e.coordinator.clickedOnLink(e.text().indexOf(u"ftp") + 1));
    EXPECT_EQ(opener->opened, (QStringList{QStringLiteral("https://example.org"), QStringLiteral("mailto:a@b.c")}));
    EXPECT_EQ(opener->asked, (QStringList{QStringLiteral("ftp://example.org/file")}));
    // A wiki link goes to the host by its node identifier, a turn later.
    EXPECT_TRUE(e.coordinator.clickedOnLink(e.text().indexOf(u"Page") + 1));
    EXPECT_TRUE(clicked.isEmpty());
    turn();
    EXPECT_EQ(clicked, u"node-7");
}

TEST(Coordinator, clicksOnALinksOuterEdgePlaceTheCaret)
{
    Editor e(QStringLiteral("go [web](https://example.org) now"));
    e.put(e.text().size());
    e.coordinator.restyleDocument(e.coordinator.lastSyncedText, false);
    auto opener = std::make_shared<RecordingOpener>();
    e.coordinator.linkOpener = opener;
    const qint64 w = e.text().indexOf(u"web");
    // Without a known click position the edge characters count as edges.
    EXPECT_TRUE(e.coordinator.clickedOnLink(w));
    EXPECT_TRUE(opener->opened.isEmpty());
    EXPECT_EQ(e.view.selection.location, w - 1); // before the link's "["
    // That caret reveals the link's source; away from it, a click inside follows it.
    e.view.click(e.text().size());
    EXPECT_TRUE(e.coordinator.clickedOnLink(w + 1));
    EXPECT_EQ(opener->opened.size(), 1);
}

TEST(Coordinator, inlineReplacementInsertsTheLinkAsOneUndoStep)
{
    Editor e(QStringLiteral("0123456789[[Na"));
    InlineReplacementRequest r;
    r.id = QUuid::createUuid();
    r.documentId = QStringLiteral("A");
    r.selection.displayRange = {10, 4};
    r.selection.placeholder = QStringLiteral("[[Na");
    r.storageFragment = QStringLiteral("[[Name|node-1]]");
    e.coordinator.applyInlineReplacement(r);
    EXPECT_EQ(e.text(), QStringLiteral("0123456789[[Name]]"));
    EXPECT_EQ(e.view.selection, (TextRange{18, 0}));
    for (qint64 i = 12; i < 16; ++i)
        EXPECT_EQ(e.formatAt(i).property(TextFormats::nodeLinkID).toString(), u"node-1");
    EXPECT_EQ(e.coordinator.lastAppliedInlineReplacementID, r.id);
    turn();
    ASSERT_FALSE(e.writes.isEmpty());
    EXPECT_EQ(e.writes.last().second, QStringLiteral("0123456789[[Name|node-1]]"));
    EXPECT_EQ(e.coordinator.undoManager().undoActionName(), u"Insert Link");
    EXPECT_TRUE(e.coordinator.undo());
    EXPECT_EQ(e.text(), QStringLiteral("0123456789[[Na"));
}

// Notes by identifier, renamed as a test likes.
class RenamingResolver final : public WikiLinkResolver {
public:
    std::optional<WikiLinkResolution> resolve(const QString &target, TextRange) const override
    {
        return WikiLinkResolution{target, true};
    }
    std::optional<QString> displayName(const QString &id) const override
    {
        const auto it = names.constFind(id);
        return it == names.cend() ? std::nullopt : std::optional(*it);
    }
    QVariant fingerprint() const override { return 1; }
    QHash<QString, QString> names;
};

TEST(Coordinator, aLinkTheCaretLeavesShowsItsNotesNewNameAsOneUndoStep)
{
    const QString storage = QStringLiteral("See [[Roadmap|N1]] now");
    auto resolver = std::make_shared<RenamingResolver>();
    resolver->names.insert(QStringLiteral("N1"), QStringLiteral("Roadmap"));
    auto open = [&](Editor &e) {
        e.coordinator.configuration.services.wikiLinks = resolver;
        e.coordinator.restyleDocument(storage, false);
        e.coordinator.lastSyncedText = storage;
    };
    auto moveTo = [](Editor &e, qint64 at) {
        e.coordinator.selectionCause = SelectionCause::keyDown;
        e.view.setSelectedRange({at, 0});
    };

    Editor e(QString{});
    open(e);
    ASSERT_EQ(e.text(), QStringLiteral("See [[Roadmap]] now"));
    moveTo(e, 9); // into the name
    resolver->names.insert(QStringLiteral("N1"), QStringLiteral("Plan"));
    moveTo(e, 17); // out again, into "now"
    EXPECT_EQ(e.text(), QStringLiteral("See [[Plan]] now"));
    EXPECT_EQ(e.view.selection, (TextRange{14, 0})) << "the caret moves with the text after the link";
    turn();
    ASSERT_FALSE(e.writes.isEmpty());
    EXPECT_EQ(e.writes.last().second, QStringLiteral("See [[Plan|N1]] now"));
    EXPECT_EQ(e.coordinator.undoManager().undoActionName(), u"Update Link Name");

    EXPECT_TRUE(e.coordinator.undo());
    EXPECT_EQ(e.text(), QStringLiteral("See [[Roadmap]] now"));
    turn();
    EXPECT_EQ(e.writes.last().second, QStringLiteral("See [[Roadmap|N1]] now")) << "the old name keeps its note";
    EXPECT_FALSE(e.coordinator.undoManager().canUndo()) << "one step";

    // Names that would end or split the link, an empty one and an unknown
    // note leave the link as it was.
    for (const QString &bad : {QStringLiteral("Road]map"), QStringLiteral("A|B"), QStringLiteral("[x"),
                               QStringLiteral("two\nlines"), QString()}) {
        Editor f(QString{});
        resolver->names.insert(QStringLiteral("N1"), QStringLiteral("Roadmap"));
        open(f);
        moveTo(f, 9);
        if (bad.isEmpty())
            resolver->names.remove(QStringLiteral("N1"));
        else
            resolver->names.insert(QStringLiteral("N1"), bad);
        moveTo(f, 17);
        EXPECT_EQ(f.text(), QStringLiteral("See [[Roadmap]] now")) << qPrintable(bad);
        EXPECT_FALSE(f.coordinator.undoManager().canUndo()) << qPrintable(bad);
    }
}

TEST(Coordinator, inlineReplacementLeavesTextTheUserChangedSinceThePickerOpened)
{
    Editor e(QStringLiteral("0123456789[[Na"));
    InlineReplacementRequest r;
    r.id = QUuid::createUuid();
    r.selection.displayRange = {10, 4};
    r.selection.placeholder = QStringLiteral("[[Na");
    r.storageFragment = QStringLiteral("![[photo.png]]");
    r.isImageEmbedMode = true;
    // The user typed on over the placeholder: "[[No" now stands there.
    e.put(14);
    e.view.backspace();
    e.view.type(QStringLiteral("o"));
    e.coordinator.applyInlineReplacement(r);
    EXPECT_EQ(e.text(), QStringLiteral("0123456789[[No"));
    EXPECT_EQ(e.coordinator.lastAppliedInlineReplacementID, r.id);
    // Out of range: only recorded.
    r.id = QUuid::createUuid();
    r.selection.displayRange = {12, 40};
    e.coordinator.applyInlineReplacement(r);
    EXPECT_EQ(e.text(), QStringLiteral("0123456789[[No"));
}

TEST(Coordinator, undoCoalescesTypingAndKeepsOneHistoryPerDocument)
{
    Editor e(QStringLiteral("abc"));
    e.put(3);
    for (QChar ch : QStringLiteral("def"))
        e.view.type(ch);
    e.coordinator.undoManager().breakCoalescing();
    e.view.type(QStringLiteral("g"));
    EXPECT_TRUE(e.coordinator.undo());
    EXPECT_EQ(e.text(), QStringLiteral("abcdef"));
    EXPECT_TRUE(e.coordinator.undo());
    EXPECT_EQ(e.text(), QStringLiteral("abc"));
    EXPECT_TRUE(e.coordinator.redo());
    EXPECT_EQ(e.text(), QStringLiteral("abcdef"));
    // Another document starts with its own, empty history.
    e.coordinator.documentId = QStringLiteral("B");
    EXPECT_FALSE(e.coordinator.undoManager().canUndo());
    e.coordinator.documentId = QStringLiteral("A");
    EXPECT_TRUE(e.coordinator.undoManager().canUndo());
    // A document whose text changed elsewhere loses its history.
    e.coordinator.undoContentSnapshots()[QStringLiteral("A")] = QStringLiteral("abcdef");
    e.coordinator.invalidateUndoHistoryIfChanged(QStringLiteral("A"), QStringLiteral("changed"));
    EXPECT_FALSE(e.coordinator.undoManager().canUndo());
}

// A page names its note before it has read the note's text: the history
// of a note met again with an empty text waits for the host's first text,
// and stands when that is the text it was left with.
TEST(Coordinator, aNotesHistoryWaitsForItsTextAfterASwitch)
{
    struct Case {
        const char *name;
        QString arrives; // the host's text after the empty one; empty: none
        bool typeFirst;  // the user types before any text arrives
        bool keeps;
    };
    const QList<Case> cases = {
        {"the text it was left with", QStringLiteral("abcdef"), false, true},
        {"a text changed elsewhere", QStringLiteral("changed"), false, false},
        {"typing into the empty text", QString(), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Editor e(QStringLiteral("abc"));
        e.put(3);
        e.view.type(QStringLiteral("def"));
        turn();
        // Away to B, as the editor view switches, and back to A.
        e.coordinator.undoContentSnapshots()[QStringLiteral("A")] = e.coordinator.lastSyncedText;
        e.coordinator.documentId = QStringLiteral("B");
        e.coordinator.restyleDocument(QStringLiteral("note B"), true);
        e.coordinator.documentId = QStringLiteral("A");
        e.coordinator.invalidateUndoHistoryIfChanged(QStringLiteral("A"), QString());
        e.coordinator.restyleDocument(QString(), true);
        e.put(0);
        if (c.typeFirst)
            e.view.type(QStringLiteral("x"));
        if (!c.arrives.isEmpty())
            e.coordinator.restyleDocument(c.arrives, false);
        if (c.typeFirst) {
            // Only the typing is undone.
            EXPECT_TRUE(e.coordinator.undo());
            EXPECT_EQ(e.text(), QString());
        }
        EXPECT_EQ(e.coordinator.undo(), c.keeps);
        if (c.keeps) {
            EXPECT_EQ(e.text(), QStringLiteral("abc"));
        }
    }
}

TEST(Coordinator, codeBlocksAreReportedUnlessTheCaretIsInside)
{
    Editor e(QStringLiteral("intro\n\n```swift\nlet x = 1\n```\n\nend"));
    QList<CodeBlockSelection> blocks;
    e.coordinator.onCodeBlockSelectionChange = [&](const QList<CodeBlockSelection> &b) { blocks = b; };
    e.view.doc.documentLayout()->documentSize();
    e.view.click(1);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].language, std::optional<QString>(QStringLiteral("swift")));
    EXPECT_EQ(blocks[0].code, QStringLiteral("let x = 1\n"));
    EXPECT_GT(blocks[0].rect.height(), 0);
    EXPECT_EQ(blocks[0].rect.width(), 600);
    e.view.click(e.text().indexOf(u"let"));
    EXPECT_TRUE(blocks.isEmpty());
    e.view.click(e.text().size());
    EXPECT_EQ(blocks.size(), 1);
}

TEST(Coordinator, theInlinePickerOpensOnlyForTypingInsideTheBrackets)
{
    Editor e(QStringLiteral("see [[Na]] and `[[Code]]`"));
    std::optional<InlineSelectionState> state;
    int calls = 0;
    e.coordinator.onInlineSelectionChange = [&](const std::optional<InlineSelectionState> &s) {
        state = s;
        ++calls;
    };
    e.view.doc.documentLayout()->documentSize();
    e.put(8);
    e.view.type(QStringLiteral("m"));
    turn();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->kind, InlineSelectionKind::wikiLink);
    EXPECT_EQ(state->selection.displayRange, (TextRange{4, 7}));
    EXPECT_EQ(state->selection.placeholder, u"[[Nam]]");
    EXPECT_TRUE(e.coordinator.isWikiLinkActive);
    e.view.click(1);
    turn();
    EXPECT_FALSE(state.has_value());
    e.coordinator.selectionCause = SelectionCause::keyDown;
    e.view.setSelectedRange({e.text().indexOf(u"Code") + 1, 0});
    turn();
    EXPECT_FALSE(state.has_value()); // inside code: never a picker
}

TEST(LayoutBridge, rangesAndRectangles)
{
    DocumentTextView view(200);
    view.doc.setPlainText(QStringLiteral("first line\nsecond line"));
    view.doc.documentLayout()->documentSize();
    LayoutBridge bridge(&view.doc);
    const auto empty = bridge.textRange({3, 0});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->start, empty->end);
    EXPECT_FALSE(bridge.textRange({5, 100}));
    EXPECT_TRUE(bridge.boundingRect({5, 100}).isNull());
    const QRectF one = bridge.boundingRect({0, 5});
    const QRectF both = bridge.boundingRect({0, 15});
    EXPECT_GT(one.width(), 0);
    EXPECT_GT(both.height(), one.height() * 1.5);
}

// Hidden markers and addresses take no room on their line (under a pixel,
// a long address included), and leave it as tall as the same text without
// markup.
TEST(LayoutBridge, hiddenMarkersTakeNoRoom)
{
    const struct {
        const char *markup;
        const char *plain;
        int hiddenRuns;
    } cases[] = {
        {"Start **bold** and *it* end", "Start bold and it end", 4},
        {"Start [link](https://example.org/notes/weekly/2026/december/eighteenth) end", "Start link end", 2},
        {"Start ~~gone~~ ==marked== end", "Start gone marked end", 4},
        {"Start ***both*** [a](b) [c](https://example.org/c) end", "Start both a c end", 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.markup);
        Editor styled{QString::fromUtf8(c.markup)};
        Editor plain{QString::fromUtf8(c.plain)};
        const qreal height = styled.view.doc.documentLayout()->documentSize().height();
        EXPECT_EQ(height, plain.view.doc.documentLayout()->documentSize().height());
        const LayoutBridge bridge(&styled.view.doc);
        const QString text = styled.text();
        int runs = 0;
        for (qsizetype at = 0; at < text.size();) {
            const auto hidden = [&](qsizetype i) { return styled.formatAt(i).fontPointSize() < 1; };
            if (!hidden(at)) {
                ++at;
                continue;
            }
            qsizetype end = at;
            while (end < text.size() && hidden(end))
                ++end;
            SCOPED_TRACE(text.mid(at, end - at).toStdString());
            EXPECT_LT(bridge.boundingRect({at, end - at}).width(), 1.0);
            ++runs;
            at = end;
        }
        EXPECT_EQ(runs, c.hiddenRuns);
    }
}

} // namespace

namespace {

TEST(Spelling, marksStayOffCodeFormulasAndLinks)
{
    const QString text = QStringLiteral("Plain wrds `codde here` then $x + yy$ and [linkk](https://e.org) [[Wikki]] ![[imgg.png]] end");
    Editor e(text);
    auto at = [&](const char *word) { return TextRange{text.indexOf(QLatin1String(word)), qsizetype(strlen(word))}; };
    const struct {
        const char *name;
        TextRange range;
        bool allowed;
    } cases[] = {
        {"a word of the text", at("wrds"), true},
        {"inside inline code", at("codde"), false},
        {"at the end of a code span", {at("here").end() + 1, 0}, false},
        {"inside a formula", at("yy"), false},
        {"in a link's text", at("linkk"), false},
        {"in a wiki link", at("Wikki"), false},
        {"in an image embed", at("imgg"), false},
        {"after everything", at("end"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(e.coordinator.allowsSpellingMark(c.range), c.allowed);
        // Taking a mark away is always allowed.
        EXPECT_TRUE(e.coordinator.allowsSpellingMark(c.range, false));
    }
}

} // namespace

namespace {

TEST(Restyle, theFirstKeystrokeInANoteWithCodeRestylesOnlyWhatItTouches)
{
    const QString note = QStringLiteral("# Title\n\nSome text here.\n\n```\ncode\n```\n\nMore text after the code.\n");
    Editor e(note);
    e.put(note.indexOf(u"here"));
    e.view.type(QStringLiteral("x"));
    ASSERT_FALSE(e.coordinator.lastStyledRanges.isEmpty());
    for (const TextRange &r : std::as_const(e.coordinator.lastStyledRanges))
        EXPECT_LT(r.length, e.text().size() / 2) << "restyled " << r.location << "+" << r.length;
    // A new fence still restyles the whole text: what follows may now be code.
    e.put(e.text().size());
    e.view.type(QStringLiteral("```"));
    ASSERT_EQ(e.coordinator.lastStyledRanges.size(), 1);
    EXPECT_EQ(e.coordinator.lastStyledRanges[0].length, e.text().size());
}

} // namespace
