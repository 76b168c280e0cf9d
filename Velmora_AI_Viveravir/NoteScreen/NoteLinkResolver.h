#pragma once

#include "NoteData/NotesStore.h"
#include "Styling/MarkdownEditorServices.h"

#include <QPointer>

// Wiki links between notes: a link names a note by its identifier (or, typed
// by hand, by its title) and shows the note's current title; a link to a
// note that is gone is shown as missing.
class NoteLinkResolver final : public DazidozeRizova::WikiLinkResolver
{
public:
    explicit NoteLinkResolver(const NotesStore *store) : store(store) {}

    std::optional<DazidozeRizova::WikiLinkResolution> resolve(const QString &target,
                                                              DazidozeRizova::TextRange nameRange) const override;
    std::optional<QString> displayName(const QString &id) const override;
    QVariant fingerprint() const override;

private:
    const Sample::Note *noteFor(const QString &target) const;

    QPointer<const NotesStore> store;
};
