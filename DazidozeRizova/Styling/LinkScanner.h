#pragma once

#include "Parsing/TextRange.h"

#include <QList>
#include <QStringView>
#include <functional>

namespace DazidozeRizova::LinkScanner {

// A bare web address in the text: "http://", "https://" or "www." and what
// follows up to a blank, less trailing punctuation and an unbalanced ")".
struct BareAddress
{
    TextRange range;
    bool needsScheme = false; // it begins with "www."
};

// The bare addresses inside `scope`, in text order. The text's own
// characters decide; whether an address is a valid URL is the caller's.
QList<BareAddress> bareAddresses(QStringView text, TextRange scope);

// Every link being typed inside the scopes: "[]", "[[]]", "[text" up to the
// end, "[text]" not followed by "(", "[text](address" up to the end and
// "[text]()", shape after shape, each found leftmost first and never
// overlapping its own earlier match.
void forEachIncompleteLink(QStringView text, const QList<TextRange> &scopes, const std::function<void(TextRange)> &found);

} // namespace DazidozeRizova::LinkScanner
