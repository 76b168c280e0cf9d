/*
 * Turns the text of a wiki link into a note of the store, and a note's id into the title to show.
 * resolve() and displayName() both go through noteFor(), so they agree on which note is meant.
 * fingerprint() condenses the ids and titles they depend on into one value.
 */
#include "NoteScreen/NoteLinkResolver.h"

#include <QCryptographicHash>
#include <QUuid>

// A target that parses as an identifier is looked up by id alone, without falling back to titles.
// Other text matches titles regardless of case, and the first note in store order wins when titles
// repeat.
const Sample::Note *NoteLinkResolver::noteFor(const QString &target) const
{
    if (!store)
        return nullptr;
    const QUuid id = QUuid::fromString(target.trimmed());
    const QString title = target.trimmed();
    for (const Sample::Note &note : store->notes())
        if ((!id.isNull() && note.id == id) || (id.isNull() && note.title.compare(title, Qt::CaseInsensitive) == 0))
            return &note;
    return nullptr;
}

std::optional<DazidozeRizova::WikiLinkResolution> NoteLinkResolver::resolve(const QString &target,
                                                                             DazidozeRizova::TextRange) const
{
    if (const Sample::Note *note = noteFor(target))
        return DazidozeRizova::WikiLinkResolution{note->id.toString(QUuid::WithoutBraces).toUpper(), true};
    return std::nullopt;
}

std::optional<QString> NoteLinkResolver::displayName(const QString &id) const
{
    const QUuid uuid = QUuid::fromString(id.trimmed());
    // A title is refused here, although noteFor() would accept it.
    if (uuid.isNull())
        return std::nullopt;
    if (const Sample::Note *note = noteFor(id))
        return note->title;
    return std::nullopt;
}

QVariant NoteLinkResolver::fingerprint() const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (store)
        for (const Sample::Note &note : store->notes()) {
            hash.addData(note.id.toRfc4122());
            hash.addData(note.title.toUtf8());
        }
    return QString::fromLatin1(hash.result().toHex());
}
