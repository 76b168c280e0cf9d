// A restyle after an edit styles only the paragraphs the edit touches and
// keeps every format the document already holds where it stays the same.
// After each keystroke of a table of edits, the document must look exactly
// as a fresh document of the same text styled in one full pass.

#include "Editor/DocumentTextView.h"
#include "Editor/NativeTextViewCoordinator.h"
#include "Editor/TextFormats.h"
#include "Styling/TextGeometry.h"

#include <QSignalSpy>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace DazidozeRizova;

namespace {

const ProportionalTextMeasurer measurer;

// Tables draw as a new picture each pass: pictures compare by their size.
QTextFormat comparable(QTextFormat format)
{
    if (const auto picture = TextFormats::picture(format.toCharFormat()))
        format.setProperty(TextFormats::renderedImage, picture->size());
    return format;
}

struct Editor {
    DocumentTextView view;
    NativeTextViewCoordinator coordinator;

    Editor(const QString &text, TextRange selection)
    {
        coordinator.measurer = &measurer;
        coordinator.fontName = QStringLiteral("Body");
        coordinator.fontSize = 15;
        coordinator.documentId = QStringLiteral("A");
        coordinator.writeText = [](const QString &, const QString &) {};
        view.coordinator = &coordinator;
        view.selection = selection;
        coordinator.attach(&view);
        coordinator.restyleDocument(text, false);
    }
    QString text() const { return TextFormats::plainText(view.doc); }
};

// Where two documents of the same text first differ in a character's or a
// paragraph's format; empty when they look the same.
std::string firstDifference(const QTextDocument &a, const QTextDocument &b)
{
    const auto charFormats = [](const QTextDocument &d) {
        QList<QTextFormat> out;
        for (QTextBlock block = d.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it)
                for (int k = 0; k < it.fragment().length(); ++k)
                    out.append(comparable(it.fragment().charFormat()));
            if (block.next().isValid())
                out.append(comparable(block.next().charFormat())); // the separator
        }
        return out;
    };
    const QList<QTextFormat> x = charFormats(a), y = charFormats(b);
    if (x.size() != y.size())
        return "different lengths";
    for (qsizetype i = 0; i < x.size(); ++i)
        if (x[i] != y[i])
            return "character format at " + std::to_string(i);
    QTextBlock p = a.begin(), q = b.begin();
    for (; p.isValid() && q.isValid(); p = p.next(), q = q.next())
        if (p.blockFormat() != q.blockFormat())
            return "paragraph format of block " + std::to_string(p.blockNumber());
    return {};
}

struct Edit {
    const char *title;
    QString note;
    QString before; // the caret goes before the first occurrence; empty: at the end
    qint64 backspaces = 0;
    QString typed; // one keystroke per character
};

const QString note = QStringLiteral(
    "# Weekly sync\n"
    "\n"
    "Some **bold** and *italic* text with `code` and a [link](https://example.org).\n"
    "\n"
    "- first item\n"
    "- [ ] open task\n"
    "\n"
    "> a quote that goes on\n"
    "\n"
    "| a | b |\n"
    "|---|---|\n"
    "| 1 | 2 |\n"
    "\n"
    "```\n"
    "let x = 1\n"
    "```\n"
    "\n"
    "Last paragraph with $x^2$ inside.\n");

const Edit edits[] = {
    {"a word inside a paragraph", note, QStringLiteral("text with"), 0, QStringLiteral("more ")},
    {"closing bold", note, QStringLiteral(" text with"), 0, QStringLiteral(" **now bold**")},
    {"opening bold that never closes", note, QStringLiteral("italic*"), 0, QStringLiteral("**")},
    {"a heading made from a paragraph", note, QStringLiteral("Last paragraph"), 0, QStringLiteral("## ")},
    {"a heading marker deleted", note, QStringLiteral("Weekly"), 2, QString()},
    {"a new list item", note, QStringLiteral("\n- [ ] open"), 0, QStringLiteral("\n- second")},
    {"a task checked", note, QStringLiteral(" ] open"), 1, QStringLiteral("x")},
    {"inline code closed", note, QStringLiteral(" and a [link]"), 0, QStringLiteral(" `more")},
    {"a table row added", note, QStringLiteral("\n\n```"), 0, QStringLiteral("\n| 3 | 4 |")},
    {"a table cell edited", note, QStringLiteral(" 2 |"), 0, QStringLiteral("22")},
    // A link being typed is coloured as unfinished at the end of the range
    // restyled, which a full pass reaches only at the end of the text.
    {"a link typed", note, QString(), 0, QStringLiteral("See [site](https://x.org)")},
    {"a paragraph split in two", note, QStringLiteral(" text with"), 0, QStringLiteral("\n\n")},
    {"two paragraphs joined", note, QStringLiteral("- first"), 2, QString()},
    {"a quote continued", note, QStringLiteral("\n\n| a"), 0, QStringLiteral("\n> more quote")},
    {"a formula typed", note, QStringLiteral(" inside."), 0, QStringLiteral(" and $y_1$")},
    {"text typed into code", note, QStringLiteral(" = 1"), 0, QStringLiteral(" + 2")},
    {"a thematic break", note, QStringLiteral("Last paragraph"), 0, QStringLiteral("---\n\n")},
};

class RestyleReuse : public ::testing::TestWithParam<Edit> {};

TEST_P(RestyleReuse, looksAsAFullPassOfTheSameTextAfterEveryKeystroke)
{
    const Edit &edit = GetParam();
    const qint64 at = edit.before.isEmpty() ? edit.note.size() : edit.note.indexOf(edit.before);
    ASSERT_GE(at, 0) << edit.title;
    Editor e(edit.note, {0, 0});
    e.view.click(at);
    const auto check = [&](const std::string &step) {
        Editor fresh(e.text(), e.view.selection);
        EXPECT_EQ(firstDifference(e.view.doc, fresh.view.doc), "") << edit.title << ", " << step;
    };
    for (qint64 k = 0; k < edit.backspaces; ++k) {
        e.view.backspace();
        check("backspace " + std::to_string(k + 1));
    }
    for (qsizetype k = 0; k < edit.typed.size(); ++k) {
        e.view.type(edit.typed.mid(k, 1));
        check("keystroke " + std::to_string(k + 1));
    }
    // And the caret moved away again, which restyles what it leaves.
    e.view.click(0);
    check("caret moved to the start");
}

INSTANTIATE_TEST_SUITE_P(Edits, RestyleReuse, ::testing::ValuesIn(edits),
                         [](const ::testing::TestParamInfo<Edit> &info) {
                             std::string name;
                             for (const char *c = info.param.title; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace

namespace {

// A restyle that finds every format in place changes nothing, so the
// layout has nothing to do again; an unchanged table keeps its picture.
TEST(RestyleReuse, aRestyleThatChangesNoFormatLeavesTheDocumentAlone)
{
    const QString text = QStringLiteral(
        "# Title\n\nSome **bold** text and `code`.\n\n- item\n- [x] done\n\n> quote\n\n| a | b |\n|---|---|\n| 1 | 2 |\n");
    Editor e(text, {0, 0});
    QSignalSpy changes(&e.view.doc, &QTextDocument::contentsChange);
    e.coordinator.restyle({{0, e.text().size()}});
    e.coordinator.restyle({{e.text().indexOf(u"Some"), 10}});
    EXPECT_EQ(changes.count(), 0);
    // Its picture is drawn again only for another look.
    const auto table = [&]() -> std::shared_ptr<const Picture> {
        for (QTextBlock b = e.view.doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (auto p = TextFormats::picture(it.fragment().charFormat()))
                    return p;
        return nullptr;
    };
    const auto before = table();
    ASSERT_TRUE(before);
    e.coordinator.restyle({{0, e.text().size()}});
    EXPECT_EQ(table(), before);
    e.coordinator.fontSize = 17;
    e.coordinator.restyle({{0, e.text().size()}});
    EXPECT_NE(table(), before);
    // A format that did change is set again.
    e.view.click(e.text().indexOf(u"bold"));
    EXPECT_GE(changes.count(), 1);
}

} // namespace
