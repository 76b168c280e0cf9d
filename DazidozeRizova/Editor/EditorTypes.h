#pragma once

#include "Parsing/TextRange.h"

#include <QList>
#include <QMetaType>
#include <QRectF>
#include <QString>
#include <QUuid>

#include <optional>

namespace DazidozeRizova {

// A placeholder the user is typing as a wiki link or image embed.
struct WikiLinkSelection {
    TextRange displayRange;
    std::optional<TextRange> storageRange;
    QString placeholder;
};

enum class InlineSelectionKind { wikiLink, imageEmbed };

struct InlineSelectionState {
    InlineSelectionKind kind = InlineSelectionKind::wikiLink;
    WikiLinkSelection selection;
};

enum class InlinePreviewKey { moveUp, moveDown, confirm, confirmAndOpen, cancel };

// The host's answer to an inline picker: the finished link in storage form.
struct InlineReplacementRequest {
    QUuid id;
    QString documentId;
    WikiLinkSelection selection;
    QString storageFragment;
    bool isImageEmbedMode = false;
};

// One fenced code block outside the caret, in the visible area's coordinates.
struct CodeBlockSelection {
    int id = 0;
    QRectF rect;
    std::optional<QString> language;
    QString code;
    friend bool operator==(const CodeBlockSelection &, const CodeBlockSelection &) = default;
};

} // namespace DazidozeRizova

Q_DECLARE_METATYPE(DazidozeRizova::CodeBlockSelection)
