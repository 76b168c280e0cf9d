#pragma once

#include "NoteData/NoteSummary.h"

#include <QDateTime>
#include <QList>
#include <QObject>

// The summaries the reference build shows without a language model: one
// canned summary and canned sections per template. The markdown body stays
// empty; a bullet that begins with four spaces is a sub-point.
namespace ReferenceSummaries {
Q_NAMESPACE

// The templates a user can pick on the reference note page.
enum class SummaryTemplate { general, oneToOne, userInterview, sales, brainstorm };
Q_ENUM_NS(SummaryTemplate)

// Built anew on every call: fresh section identifiers, `date` = `now`.
NoteSummary sample(const QDateTime &now);
// `general`: the sample's three sections; every other template four.
QList<NoteSummary::Section> sampleSections(SummaryTemplate summaryTemplate, const QDateTime &now);

} // namespace ReferenceSummaries
