// The Qt Quick editor in a window: typed keys and an input method's
// composition reach the host's text, copy writes every form, paste cleans
// what it takes and refuses oversized files.

#include "Editor/EditorClipboard.h"
#include "Editor/PastedImageStore.h"
#include "Editor/NativeTextViewWrapper.h"
#include <QTemporaryDir>

#include <QClipboard>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

// The QML module is linked in statically, so this macro is what pulls its plugin into the test
// binary and lets the engine resolve the editor's types. It stays at global scope, because the
// symbol it refers to is declared outside any namespace.
Q_IMPORT_QML_PLUGIN(DazidozeRizovaEditorPlugin)

using namespace DazidozeRizova;

namespace {

// A live editor in a window of its own, built afresh wherever a test needs one so that no text,
// focus or undo step carries over. Members are destroyed in reverse order, so root goes before the
// window it is shown in and the engine that made it.
struct EditorWindow {
    QQmlEngine engine;
    QQuickWindow window;
    // This is the owner of the item tree. setParentItem below sets just the visual parent, which
    // does not take ownership.
    std::unique_ptr<QQuickItem> root;
    // Borrowed from root's properties, as edit is too; neither pointer may be used once root is
    // gone.
    NativeTextViewWrapper *wrapper = nullptr;
    QQuickItem *edit = nullptr;

    // A constructor cannot use gtest's ASSERT macros, since they return from a void function.
    // Failures are therefore recorded with EXPECT or ADD_FAILURE, and a null root leaves by hand.
    EditorWindow()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/DazidozeRizova/Editor/MarkdownEditor.qml")));
        if (component.isError())
            ADD_FAILURE() << qPrintable(component.errorString());
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        EXPECT_TRUE(root) << qPrintable(component.errorString());
        if (!root)
            return;
        root->setSize({600, 400});
        // The id comes back as the first argument of textEdited, and it is the same for each
        // EditorWindow, so two windows in turn show the same document to a shared undo store.
        root->setProperty("documentId", QStringLiteral("A"));
        root->setParentItem(window.contentItem());
        window.resize(600, 400);
        window.show();
        // Key events sent to the window go to its active focus item, which exists only in an
        // active window. Exposure and activation are therefore awaited before focus is forced.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        wrapper = root->property("editor").value<NativeTextViewWrapper *>();
        edit = root->property("textItem").value<QQuickItem *>();
        edit->forceActiveFocus();
        settle();
        EXPECT_TRUE(edit->hasActiveFocus());
    }
    // Runs the event loop three times, so that work queued while one round is handled gets its
    // turn in the next. It does not wait for time to pass, so a delayed timer may still be pending
    // afterwards.
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Puts text in from the host's side, without key events, and settles so that the caller can
    // place the caret or press keys straight away.
    void setText(const QString &text)
    {
        wrapper->setText(text);
        wrapper->update();
        settle();
    }
};

// Types "caf", composes an accent over it and commits "é", checking the text item and the host's
// copy separately, because a composition in progress may show in the first and must not reach the
// second.
TEST(EditorView, typedKeysAndACompositionReachTheHostOnce)
{
    EditorWindow w;
    QSignalSpy edits(w.wrapper, &NativeTextViewWrapper::textEdited);
    for (char c : {'c', 'a', 'f'})
        QTest::keyClick(&w.window, c);
    w.settle();
    EXPECT_EQ(w.edit->property("text").toString(), QStringLiteral("caf"));
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("caf"));
    // A baseline taken after typing, as the number of signals three keys give is not fixed here;
    // what counts is that composing adds none and committing adds exactly one.
    const int before = int(edits.size());

    // An event with a preedit string and no commit string: the accent is shown as composition,
    // while the document stays "caf".
    QInputMethodEvent preedit(QStringLiteral("´"), {});
    QCoreApplication::sendEvent(w.edit, &preedit);
    w.settle();
    EXPECT_EQ(w.edit->property("preeditText").toString(), QStringLiteral("´"));
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("caf"));
    EXPECT_EQ(edits.size(), before);

    // The preedit of this event is empty, so it ends the composition in the same step that inserts
    // "é".
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("é"));
    QCoreApplication::sendEvent(w.edit, &commit);
    w.settle();
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("café"));
    // Fatal on a mismatch, because the next line reads the last recorded signal.
    ASSERT_EQ(edits.size(), before + 1);
    EXPECT_EQ(edits.last().at(0).toString(), QStringLiteral("A"));

    // Undo is the editor's own, per document: the typing is one step, and
    // styling never entered it.
    QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier);
    w.settle();
    EXPECT_EQ(w.wrapper->text(), QString());
    QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    w.settle();
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("café"));
}

// One Ctrl+C must fill three clipboard formats from the same selection: the source as plain text,
// the same source under the raw markdown type, and rendered HTML.
TEST(EditorView, copyWritesPlainTextRawMarkdownAndHTML)
{
    EditorWindow w;
    w.setText(QStringLiteral("- [x] **done** task"));
    // Called by name, since edit is held as a plain QQuickItem, which has no selectAll of its own
    // in C++.
    QMetaObject::invokeMethod(w.edit, "selectAll");
    w.settle();
    QTest::keyClick(&w.window, Qt::Key_C, Qt::ControlModifier);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), QStringLiteral("- [x] **done** task"));
    EXPECT_EQ(QString::fromUtf8(data->data(EditorClipboard::rawMarkdownType)), QStringLiteral("- [x] **done** task"));
    EXPECT_TRUE(data->html().startsWith(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>")));
    EXPECT_TRUE(data->html().contains(QStringLiteral("<strong>done</strong>")));
    EXPECT_TRUE(data->html().contains(QStringLiteral("checked")));
}

// Pastes four clipboards into one editor in turn, so each expectation builds on the text the
// earlier pastes left, with the caret at its end.
TEST(EditorView, pasteCleansTextAndCapsTheSizeOfFiles)
{
    EditorWindow w;
    // Allocated and not deleted here because setMimeData takes ownership; the other clipboard
    // objects in these tests are handed over in the same way.
    auto *plain = new QMimeData;
    // The outer blank lines go, both bullet signs become "-" with the indent of the second kept,
    // and the five line feeds before "end" shrink to two, which is one blank line.
    plain->setText(QStringLiteral("\n\n• one\n  ◦ two\n\n\n\n\nend\n\n"));
    QGuiApplication::clipboard()->setMimeData(plain);
    QTest::keyClick(&w.window, Qt::Key_V, Qt::ControlModifier);
    w.settle();
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("- one\n  - two\n\nend"));

    // Raw markdown wins over the plain form.
    auto *raw = new QMimeData;
    raw->setText(QStringLiteral("plain"));
    // The leading space is there to be trimmed: the text must then end in "end**raw**", with
    // nothing between the old text and the new.
    raw->setData(EditorClipboard::rawMarkdownType, QByteArrayLiteral(" **raw**"));
    QGuiApplication::clipboard()->setMimeData(raw);
    QTest::keyClick(&w.window, Qt::Key_V, Qt::ControlModifier);
    w.settle();
    EXPECT_TRUE(w.wrapper->text().endsWith(QStringLiteral("end**raw**")));

    // A markdown file by its address: read when small, refused when large.
    QTemporaryDir dir;
    const QString small = dir.path() + QStringLiteral("/note.md");
    const QString large = dir.path() + QStringLiteral("/huge.md");
    {
        // The inner block closes both files, which flushes them to disk before a paste looks at
        // their size.
        QFile f(small);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# From a file\n");
        QFile g(large);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused.
        g.write(QByteArray(EditorClipboard::maximumPastedFileBytes + 1, 'a'));
    }
    QSignalSpy refusals(w.wrapper->textView(), &NativeTextView::pasteRefused);
    auto *bigFile = new QMimeData;
    bigFile->setUrls({QUrl::fromLocalFile(large)});
    EXPECT_TRUE(EditorClipboard::canPaste(*bigFile)); // judged by name, never read
    QGuiApplication::clipboard()->setMimeData(bigFile);
    const QString before = w.wrapper->text();
    QTest::keyClick(&w.window, Qt::Key_V, Qt::ControlModifier);
    w.settle();
    EXPECT_EQ(w.wrapper->text(), before);
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals[0][0].toString().contains(QStringLiteral("huge.md")));

    auto *file = new QMimeData;
    file->setUrls({QUrl::fromLocalFile(small)});
    QGuiApplication::clipboard()->setMimeData(file);
    QTest::keyClick(&w.window, Qt::Key_V, Qt::ControlModifier);
    w.settle();
    // The file ends in a line feed that the pasted text no longer has, so files are cleaned like
    // clipboard text.
    EXPECT_TRUE(w.wrapper->text().endsWith(QStringLiteral("# From a file")));
}

// Keeps what it is handed and answers an embed named after its count.
class FakeImageStore final : public PastedImageStore {
public:
    // The picture is recorded before the refusal is looked at, so a test can tell that it was
    // offered even when it was turned down. The count is read after the append, which makes the
    // first name "pasted-1".
    std::optional<QString> storePastedImage(const PastedImage &image) override
    {
        stored.append(image);
        if (refuse)
            return std::nullopt;
        return QStringLiteral("![[pasted-%1.%2]]").arg(stored.size()).arg(image.fileExtension);
    }
    QList<PastedImage> stored;
    bool refuse = false;
};

// Encodes a 4 by 3 picture in memory. The buffer writes straight into bytes, so the array holds
// the finished PNG once save returns.
QByteArray pngOf(const QColor &colour)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Runs a table of clipboards, each in a new editor with a new store, and checks the resulting
// text, what was stored, and that a single undo restores the starting text.
TEST(EditorView, eachClipboardKindPastesAsTextOrAStoredPicture)
{
    QTemporaryDir dir;
    // The capitals are deliberate: the embed and the stored extension must both read "jpg". The
    // content is no real JPEG, so the format can come only from the file name.
    const QString picturePath = dir.path() + QStringLiteral("/photo.JPG");
    {
        QFile f(picturePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpeg bytes");
    }
    // One row of the table. The caret mark is removed from before to give the starting text, while
    // after is the exact text expected and carries no mark.
    struct Case {
        const char *name;
        QString before; // the caret stands at "|"
        // A function, not an object, because the clipboard takes ownership of what it gets; each
        // case builds its own data just before the paste.
        std::function<QMimeData *()> clipboard;
        bool plainPaste;
        QString after;
        QString storedExtension; // empty: nothing stored
    };
    // The picture rows show that line breaks are added only where one is missing: "see|this" gets
    // one on both sides, "|text" just one after, and a caret on an empty last line none.
    const QList<Case> cases = {
        {"pixels become a PNG in the store, on their own line", QStringLiteral("see|this"),
         [] {
             auto *d = new QMimeData;
             d->setImageData(QImage(QSize(4, 3), QImage::Format_RGB32));
             return d;
         },
         false, QStringLiteral("see\n![[pasted-1.png]]\nthis"), QStringLiteral("png")},
        {"PNG bytes as they are, at a line start", QStringLiteral("|text"),
         [] {
             auto *d = new QMimeData;
             d->setData(QStringLiteral("image/png"), pngOf(Qt::red));
             return d;
         },
         false, QStringLiteral("![[pasted-1.png]]\ntext"), QStringLiteral("png")},
        {"an image file keeps its format", QStringLiteral("a\n|"),
         [picturePath] {
             auto *d = new QMimeData;
             d->setUrls({QUrl::fromLocalFile(picturePath)});
             return d;
         },
         false, QStringLiteral("a\n![[pasted-1.jpg]]"), QStringLiteral("jpg")},
        {"rich HTML becomes markdown", QStringLiteral("|"),
         [] {
             auto *d = new QMimeData;
             // Both forms are offered, and the list must win over the flat "one two" beside it.
             d->setHtml(QStringLiteral("<ul><li>one</li><li><strong>two</strong></li></ul>"));
             d->setText(QStringLiteral("one two"));
             return d;
         },
         false, QStringLiteral("- one\n- **two**"), QString()},
        {"pasted lines stay in the quote", QStringLiteral("> quoted |"),
         [] {
             auto *d = new QMimeData;
             // The caret is inside a quote, so the second line gets its own "> "; without it the
             // line would no longer be marked as part of the quote.
             d->setText(QStringLiteral("first\nsecond"));
             return d;
         },
         false, QStringLiteral("> quoted first\n> second"), QString()},
        {"a table row gets its line break", QStringLiteral("|"),
         [] {
             auto *d = new QMimeData;
             d->setText(QStringLiteral("| a | b |"));
             return d;
         },
         false, QStringLiteral("| a | b |\n"), QString()},
        {"plain paste takes the text as it stands", QStringLiteral("> q|"),
         [] {
             auto *d = new QMimeData;
             d->setHtml(QStringLiteral("<ul><li>one</li></ul>"));
             // Spaces, bullet and blank lines all survive, the HTML is ignored, and unlike the
             // ordinary paste above the later lines get no "> ".
             d->setText(QStringLiteral("  • one\n\n\n\ntwo  "));
             return d;
         },
         true, QStringLiteral("> q  • one\n\n\n\ntwo  "), QString()},
        {"plain paste never stores a picture", QStringLiteral("|"),
         [] {
             auto *d = new QMimeData;
             d->setImageData(QImage(QSize(2, 2), QImage::Format_RGB32));
             return d;
         },
         true, QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow w;
        auto store = std::make_shared<FakeImageStore>();
        w.wrapper->setPastedImageStore(store);
        // The mark's index is also the caret position once the mark is gone, as nothing before it
        // moves: "see|this" gives 3 in "seethis".
        const qsizetype caret = c.before.indexOf(u'|');
        w.setText(QString(c.before).remove(caret, 1));
        w.edit->setProperty("cursorPosition", int(caret));
        w.settle();
        QGuiApplication::clipboard()->setMimeData(c.clipboard());
        QTest::keyClick(&w.window, Qt::Key_V,
                        c.plainPaste ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        w.settle();
        EXPECT_EQ(w.wrapper->text(), c.after);
        if (c.storedExtension.isEmpty()) {
            EXPECT_TRUE(store->stored.isEmpty());
        } else {
            // Fatal, because the next lines index the first entry. A failure here ends the whole
            // test, so later cases do not run.
            ASSERT_EQ(store->stored.size(), 1);
            EXPECT_EQ(store->stored[0].fileExtension, c.storedExtension);
            EXPECT_FALSE(store->stored[0].data.isEmpty());
        }
        // One undo takes the whole paste away.
        if (c.after != QString(c.before).remove(caret, 1)) {
            // Skipped when the paste was meant to change nothing, since there is then no paste
            // step to take back.
            QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier);
            w.settle();
            EXPECT_EQ(w.wrapper->text(), QString(c.before).remove(caret, 1));
        }
    }
}

// The store is offered the picture once and answers with no embed, so the paste must go on to the
// text on the same clipboard and not end empty-handed.
TEST(EditorView, aPictureTheStoreDoesNotKeepFallsBackToText)
{
    EditorWindow w;
    auto store = std::make_shared<FakeImageStore>();
    store->refuse = true;
    w.wrapper->setPastedImageStore(store);
    auto *d = new QMimeData;
    d->setImageData(QImage(QSize(2, 2), QImage::Format_RGB32));
    d->setText(QStringLiteral("caption"));
    QGuiApplication::clipboard()->setMimeData(d);
    QTest::keyClick(&w.window, Qt::Key_V, Qt::ControlModifier);
    w.settle();
    EXPECT_EQ(store->stored.size(), 1);
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("caption"));
}

// A refused file differs from a picture the store declines: the clipboard's text, here the path
// itself, must not be pasted in its place, and the user gets one message.
TEST(EditorView, aPictureFileThatIsNoRegularFileIsRefusedAloud)
{
    QTemporaryDir dir;
    const QString fifo = dir.path() + QStringLiteral("/pipe.png");
    // Nothing ever writes to this pipe, so opening it for a blocking read would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EditorWindow w;
    auto store = std::make_shared<FakeImageStore>();
    w.wrapper->setPastedImageStore(store);
    QSignalSpy refusals(w.wrapper->textView(), &NativeTextView::pasteRefused);
    auto *d = new QMimeData;
    d->setUrls({QUrl::fromLocalFile(fifo)});
    d->setText(fifo);
    QGuiApplication::clipboard()->setMimeData(d);
    QTest::keyClick(&w.window, Qt::Key_V, Qt::ControlModifier);
    w.settle();
    EXPECT_TRUE(store->stored.isEmpty());
    EXPECT_EQ(w.wrapper->text(), QString());
    ASSERT_EQ(refusals.size(), 1);
    // The message names the file without its folder.
    EXPECT_EQ(refusals[0][0].toString(), QStringLiteral("“pipe.png” is not a regular file and was not pasted."));
}

TEST(EditorView, returnInAQuoteContinuesItAndOnAnEmptyQuoteLineEndsIt)
{
    EditorWindow w;
    w.setText(QStringLiteral("> first"));
    // Position 7 is the end of "> first".
    w.edit->setProperty("cursorPosition", 7);
    w.settle();
    QTest::keyClick(&w.window, Qt::Key_Return);
    w.settle();
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("> first\n> "));
    // The seven characters, a line feed and the new "> " put the caret at 10. The second Return
    // takes those two characters away again, which leaves it at 8.
    EXPECT_EQ(w.edit->property("cursorPosition").toInt(), 10);
    QTest::keyClick(&w.window, Qt::Key_Return);
    w.settle();
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("> first\n"));
    EXPECT_EQ(w.edit->property("cursorPosition").toInt(), 8);
    // Outside a quote Return types a line feed.
    QTest::keyClick(&w.window, Qt::Key_Return);
    w.settle();
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("> first\n\n"));
}

// Sends one key click per character and leaves settling to the caller. Characters outside Latin-1
// turn into 0 in the conversion, so the text must keep to simple keys.
void typeKeys(QWindow &window, const QString &text)
{
    for (QChar c : text)
        QTest::keyClick(&window, char(c.toLatin1()));
}

// Follows one document through list keys, bold, undo and redo; each step starts from the text the
// last one left, so their order matters.
TEST(EditorView, keysContinueListsIndentFormatAndUndo)
{
    EditorWindow w;
    w.setText(QString());
    typeKeys(w.window, QStringLiteral("- milk"));
    // Return supplies the next "- ", which is why only "eggs" is typed and the item still has its
    // marker.
    QTest::keyClick(&w.window, Qt::Key_Return);
    typeKeys(w.window, QStringLiteral("eggs"));
    // The caret is at the end of the item, yet the tab goes in at the start of the line and nests
    // the whole item.
    QTest::keyClick(&w.window, Qt::Key_Tab);
    w.settle();
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("- milk\n\t- eggs"));
    QTest::keyClick(&w.window, Qt::Key_Backtab, Qt::ShiftModifier);
    w.settle();
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("- milk\n- eggs"));
    // Return on an empty item ends the list.
    QTest::keyClick(&w.window, Qt::Key_Return);
    QTest::keyClick(&w.window, Qt::Key_Return);
    w.settle();
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("- milk\n- eggs\n"));
    // Ctrl+B with the caret in a word bolds the word.
    w.edit->setProperty("cursorPosition", 4);
    w.settle();
    QTest::keyClick(&w.window, Qt::Key_B, Qt::ControlModifier);
    w.settle();
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("- **milk**\n- eggs\n"));
    EXPECT_EQ(w.edit->property("cursorPosition").toInt(), 6);
    QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier);
    w.settle();
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("- milk\n- eggs\n"));
    // Ctrl+Y and, further down, Ctrl+Shift+Z must both redo the same step.
    QTest::keyClick(&w.window, Qt::Key_Y, Qt::ControlModifier);
    w.settle();
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("- **milk**\n- eggs\n"));
    QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    w.settle();
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("- **milk**\n- eggs\n"));
}

// An editor on the shared store shows "note", has " one" typed at its end
// and, when given one, takes the text its page pushes in as it goes.
void leaveNoteOne(EditorUndoHistories &histories, const std::optional<QString> &pushedAsItGoes = std::nullopt)
{
    EditorWindow w;
    w.wrapper->setUndoHistories(&histories);
    w.setText(QStringLiteral("note"));
    w.edit->setProperty("cursorPosition", 4);
    typeKeys(w.window, QStringLiteral(" one"));
    w.settle();
    ASSERT_EQ(w.wrapper->text(), QStringLiteral("note one"));
    if (pushedAsItGoes)
        w.setText(*pushedAsItGoes);
}

// What a new editor on the store shows after Ctrl+Z over `text`.
QString afterUndo(EditorUndoHistories &histories, const QString &text)
{
    EditorWindow w;
    w.wrapper->setUndoHistories(&histories);
    w.setText(text);
    QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier);
    w.settle();
    return w.wrapper->text();
}

TEST(EditorView, aSharedStoreKeepsADocumentsUndoHistoryAcrossEditors)
{
    EditorUndoHistories histories;
    leaveNoteOne(histories);
    // The note as it was left: its history comes back.
    EXPECT_EQ(afterUndo(histories, QStringLiteral("note one")), QStringLiteral("note"));
    // Changed elsewhere meanwhile: no step may apply to it.
    EXPECT_EQ(afterUndo(histories, QStringLiteral("changed")), QStringLiteral("changed"));
}

// A page going away empties the fields it binds before its editor goes:
// the note's history is kept against the text it was made on, not that.
TEST(EditorView, aNoteEmptiedByItsPageAsItGoesKeepsItsUndoHistory)
{
    EditorUndoHistories histories;
    // An empty QString is still a value in the optional, so the push does happen; leaving the
    // argument out would skip it.
    leaveNoteOne(histories, QString());
    EXPECT_EQ(afterUndo(histories, QStringLiteral("note one")), QStringLiteral("note"));
}

TEST(EditorView, theContextMenuOffersWhatTheSelectionAllows)
{
    EditorWindow w;
    w.setText(QStringLiteral("some text"));
    // Joins the action names with spaces and marks disabled ones. An entry without an action adds
    // an empty string, so it shows up as a double space in the expected text.
    auto actions = [&] {
        QStringList out;
        for (const QVariant &v : w.wrapper->contextMenuEntries()) {
            const QVariantMap m = v.toMap();
            out.append(m.value(QStringLiteral("action")).toString() + (m.value(QStringLiteral("enabled")).toBool() ? QStringLiteral("") : QStringLiteral("(off)")));
        }
        return out.join(u' ');
    };
    // Fills the clipboard first, so that the paste entries have something to offer.
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    w.edit->setProperty("cursorPosition", 2);
    w.settle();
    EXPECT_EQ(actions(), QStringLiteral("cut(off) copy(off) paste pasteAsPlainText  bold italic strikethrough highlight "
                                        "inlineCode link  selectAll"));
    QMetaObject::invokeMethod(w.edit, "select", Q_ARG(int, 0), Q_ARG(int, 4));
    w.settle();
    EXPECT_TRUE(actions().startsWith(QStringLiteral("cut copy paste")));
    w.wrapper->triggerContextMenuAction(QStringLiteral("bold"));
    w.settle();
    EXPECT_EQ(w.wrapper->text(), QStringLiteral("**some** text"));
    w.wrapper->setEditable(false);
    w.wrapper->update();
    w.settle();
    // Selects again after the switch to read-only, so that copy is offered because of a selection
    // and the missing cut and paste can be put down to the editor not being editable.
    QMetaObject::invokeMethod(w.edit, "select", Q_ARG(int, 0), Q_ARG(int, 4));
    w.settle();
    EXPECT_EQ(actions(), QStringLiteral("copy  selectAll"));
    // The host may change the menu.
    w.wrapper->onBuildContextMenu = [](QList<ContextMenuEntry> entries, TextRange) {
        // Drops selectAll. The entry without an action before it is then the last, which explains
        // the trailing space in "copy ".
        entries.removeLast();
        return entries;
    };
    EXPECT_EQ(actions(), QStringLiteral("copy "));
}

// Compares the positions on screen of two first letters, so it checks that the tab character is
// drawn as one configured indent step and not at some tab stop of its own.
TEST(EditorView, aTabIndentsAListItemByOneNestingStep)
{
    EditorWindow w;
    w.setText(QStringLiteral("- milk\n- eggs"));
    w.edit->setProperty("cursorPosition", 9);
    w.settle();
    QTest::keyClick(&w.window, Qt::Key_Tab);
    w.settle();
    ASSERT_EQ(w.wrapper->text(), QStringLiteral("- milk\n\t- eggs"));
    NativeTextView *view = w.wrapper->textView();
    const qreal step = w.wrapper->configuration().lists.indentPerLevel;
    const qreal top = view->rectFor(2, 1).left();
    // The inserted tab moves the "e" of "eggs" from 9 to 10; index 2 is the "m" of "milk".
    const qreal nested = view->rectFor(10, 1).left();
    EXPECT_NEAR(nested - top, step, 1.0) << "milk at " << top << ", eggs at " << nested;
}

TEST(EditorView, thePointerShowsWhatAClickWouldDo)
{
    EditorWindow w;
    w.setText(QStringLiteral("- [ ] a task to tick\n\nplain words and [a link](https://example.org) here"));
    w.edit->setProperty("cursorPosition", 0);
    w.settle();
    NativeTextView *view = w.wrapper->textView();
    // Takes a point in the viewport, turns it into the text item's coordinates by removing the
    // item's offset and adding the scroll, then moves the mouse there and reads the resulting
    // cursor.
    auto shapeAt = [&](const QPointF &viewportPoint) {
        // Hover events reach the text item through the window.
        const QPointF inItem = viewportPoint - view->textItemPosition() + QPointF(0, view->scrollY());
        QTest::mouseMove(&w.window, w.edit->mapToScene(inItem).toPoint());
        w.settle();
        return w.edit->cursor().shape();
    };
    // The caret leaves the task line before the rectangles are taken, so they describe the layout
    // that the pointer will meet.
    w.edit->setProperty("cursorPosition", int(w.wrapper->text().size()));
    w.settle();
    const QRectF task = view->rectFor(6, 1);
    const qreal side = task.height();
    const QRectF link = view->rectFor(int(w.wrapper->text().indexOf(u"a link")) + 1, 1);
    const QRectF words = view->rectFor(int(w.wrapper->text().indexOf(u"plain")), 3);
    // The box sits left of the marker's hidden text.
    const QRectF marker = view->rectFor(2, 3);
    // Half a line height and two pixels left of the marker, at mid-height, which should fall
    // inside the drawn box.
    const QPointF box(marker.left() - side / 2 - 2, marker.center().y());
    EXPECT_EQ(shapeAt(box), Qt::ArrowCursor);
    EXPECT_EQ(shapeAt(words.center()), Qt::IBeamCursor);
    view->isCursorExcluded = [](const QPointF &) { return true; };
    // One pixel aside, so that the pointer really moves after the hook is set and the shape is
    // worked out again.
    EXPECT_EQ(shapeAt(words.center() + QPointF(1, 0)), Qt::ArrowCursor);
    view->isCursorExcluded = nullptr;
    w.wrapper->setEditable(false);
    w.wrapper->update();
    w.settle();
    // With editing off, a click on a link follows it, while plain words no longer show the text
    // cursor.
    EXPECT_EQ(shapeAt(link.center()), Qt::PointingHandCursor);
    EXPECT_EQ(shapeAt(words.center()), Qt::ArrowCursor);
}

// Text files and picture files alike: a FIFO would block the editor for
// ever and a device reads as nothing or without end.
TEST(EditorClipboard, onlyRegularFilesArePastedAndARefusalSaysWhy)
{
    QTemporaryDir dir;
    {
        QFile f(dir.path() + QStringLiteral("/real.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("through a link\n");
    }
    for (const QString &extension : {QStringLiteral("md"), QStringLiteral("png")}) {
        SCOPED_TRACE(extension.toStdString());
        const auto named = [&](const char *stem) -> QString { return QString::fromLatin1(stem) + u'.' + extension; };
        const auto path = [&](const char *stem) -> QString { return dir.path() + u'/' + named(stem); };
        ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero")));
        ASSERT_TRUE(QDir().mkpath(path("folder")));
        // A link to a regular file is accepted, while the link to a device above is not: what
        // counts is the target, not the link.
        ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/real.txt"), path("linked")));
        const auto notRegular = [&](const char *stem) {
            return QStringLiteral("“%1” is not a regular file and was not pasted.").arg(named(stem));
        };
        const struct
        {
            QString path, text, refusal;
        } cases[] = {
            {path("pipe"), {}, notRegular("pipe")},
            {path("zero"), {}, notRegular("zero")},
            {path("folder"), {}, notRegular("folder")},
            {path("gone"), {}, QStringLiteral("“%1” could not be read and was not pasted.").arg(named("gone"))},
            {path("linked"), QStringLiteral("through a link"), {}},
        };
        for (const auto &c : cases) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(c.path)});
            if (extension == u"md") {
                const auto pasted = EditorClipboard::pastedText(data);
                EXPECT_EQ(pasted.text, c.text) << c.path.toStdString();
                EXPECT_EQ(pasted.refusal.value_or(QString()), c.refusal) << c.path.toStdString();
            } else {
                const auto pasted = PasteboardImageReader::pastedImage(data);
                // Picture bytes come back as they are in the file, with its final line feed, so
                // they are trimmed before the comparison; the text reader has already dropped it.
                EXPECT_EQ(pasted.image ? QString::fromUtf8(pasted.image->data).trimmed() : QString(), c.text)
                    << c.path.toStdString();
                EXPECT_EQ(pasted.refusal.value_or(QString()), c.refusal) << c.path.toStdString();
            }
        }
    }
}

// Paragraphs and spans alone do not count as rich, nor does bold text in a single paragraph; a
// list does, and so does bold text once there are two paragraphs.
TEST(EditorClipboard, richHTMLIsTellingBlocksFromParagraphs)
{
    using EditorClipboard::looksLikeRichHTML;
    EXPECT_TRUE(looksLikeRichHTML(QStringLiteral("<ul><li>a</li></ul>")));
    EXPECT_FALSE(looksLikeRichHTML(QStringLiteral("<p>a</p><p><span>b</span></p>")));
    EXPECT_FALSE(looksLikeRichHTML(QStringLiteral("<p><strong>only one</strong></p>")));
    EXPECT_TRUE(looksLikeRichHTML(QStringLiteral("<p>a</p><p><strong>b</strong></p>")));
    EXPECT_FALSE(looksLikeRichHTML(QStringLiteral("<p>a</p><p>b<br></p><body>"))); // "b" inside "br"/"body"
    // A bullet sign in the middle of a line is ordinary text and stays; the paste test above
    // covers those at line starts.
    EXPECT_EQ(EditorClipboard::cleanedPastedText(QStringLiteral("a • b")), QStringLiteral("a • b"));
}

} // namespace
