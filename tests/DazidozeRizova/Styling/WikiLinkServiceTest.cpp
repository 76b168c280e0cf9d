// Storage and display text of wiki links and embeds: conversions both ways,
// and the hidden identifiers surviving edits of the display text.

#include "Styling/WikiLinkService.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace DazidozeRizova;
using namespace DazidozeRizova::WikiLinkService;

namespace {

// Applies one edit and moves the map through it, as the editor does after
// typing: what the storage text becomes must be the storage text edited at
// the same place.
struct Editor {
    QString display;
    LinkMap map;

    void edit(TextEdit e, const QString &inserted)
    {
        map = carriedThrough(map, display, e);
        display.replace(e.location, e.removed, inserted);
    }
    QString storage() const { return storageText(display, map).text; }
};

TEST(WikiLinkService, typingAtTheStartOfANameKeepsItsIdentifier)
{
    // The text view hands the typed character the attributes of the "[["
    // before it, which carry no identifier; the moved map still knows it.
    const Conversion shown = displayText(QStringLiteral("go [[name|id-9]] and ![[pic.png|300]]"));
    Editor e{shown.text, shown.map};
    e.edit({5, 0, 1}, QStringLiteral("X"));
    EXPECT_EQ(e.storage().toStdString(), "go [[Xname|id-9]] and ![[pic.png|300]]");
    e.edit({20, 0, 1}, QStringLiteral("Y"));
    EXPECT_EQ(e.storage().toStdString(), "go [[Xname|id-9]] and ![[Ypic.png|300]]");
}

TEST(WikiLinkService, theIdentifierIsReadFromAnyCharacterOfTheName)
{
    const QString display = QStringLiteral("[[Xname]]");
    // Only "name" carries the identifier: the "X" was typed before it.
    const auto idAt = [](TextRange name) -> std::optional<QString> {
        return name.location <= 3 && 3 < name.end() ? std::optional(QStringLiteral("id-9")) : std::nullopt;
    };
    EXPECT_EQ(storageText(display, {}, idAt).text, QStringLiteral("[[Xname|id-9]]"));
}

TEST(WikiLinkService, editsThatTouchMarkersDropTheLinkAndOthersMove)
{
    const Conversion shown = displayText(QStringLiteral("[[a|1]] [[b|2]]"));
    Editor e{shown.text, shown.map};
    e.edit({0, 1, 0}, QString()); // deletes the first "["
    EXPECT_EQ(e.storage(), QStringLiteral("[a]] [[b|2]]"));
    e.edit({0, 0, 3}, QStringLiteral("new")); // before everything
    EXPECT_EQ(e.storage(), QStringLiteral("new[a]] [[b|2]]"));
}

TEST(WikiLinkService, randomEditsInsideNamesRoundTrip)
{
    QRandomGenerator rng(18);
    for (int round = 0; round < 300; ++round) {
        // A storage text of words, links and embeds with identifiers.
        QString storage;
        QStringList names;
        for (int k = 0; k < 6; ++k) {
            storage += QStringLiteral("w%1 ").arg(k);
            const QString name = QStringLiteral("n%1").arg(rng.bounded(100));
            const bool embed = rng.bounded(2);
            storage += (embed ? QStringLiteral("![[") : QStringLiteral("[[")) + name
                + (rng.bounded(3) ? QStringLiteral("|id%1").arg(k) : QString()) + QStringLiteral("]] ");
        }
        const Conversion shown = displayText(storage);
        ASSERT_EQ(storageText(shown.text, shown.map).text, storage);
        Editor e{shown.text, shown.map};
        QString expected = storage;
        for (int step = 0; step < 8; ++step) {
            // Pick a link and edit inside its name, at its start, end or middle.
            const QList<LinkSpan> spans = linkSpans(e.display);
            const LinkSpan span = spans[rng.bounded(int(spans.size()))];
            const qint64 nameStart = span.location + (span.embed ? 3 : 2);
            const qint64 nameEnd = span.location + span.length - 2;
            const qint64 at = nameStart + rng.bounded(int(nameEnd - nameStart + 1));
            const bool remove = at < nameEnd && rng.bounded(2);
            const QString inserted = remove ? QString() : QString(QChar(u'a' + rng.bounded(26)));
            const TextEdit edit{at, remove ? 1 : 0, inserted.size()};
            // The same edit in storage coordinates: the display offset moved
            // by the identifiers of the links before it.
            const Conversion before = storageText(e.display, e.map);
            qint64 storageAt = at;
            for (auto it = before.map.cbegin(); it != before.map.cend(); ++it)
                if (it.key().location + it.key().length <= at)
                    storageAt += it->storageRange.length - it.key().length;
            expected = before.text;
            expected.replace(storageAt, edit.removed, inserted);
            e.edit(edit, inserted);
            ASSERT_EQ(e.storage().toStdString(), expected.toStdString()) << "round " << round << " step " << step;
        }
    }
}

} // namespace
