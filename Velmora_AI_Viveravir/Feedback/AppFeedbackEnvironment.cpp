#include "AppFeedbackEnvironment.h"

#include "Foundation/CrashReporting.h"
#include "Foundation/DelayScheduler.h"
#include "Foundation/UserDefaults.h"
#include "NoteData/NotesStore.h"

#include <QHash>

AppFeedbackEnvironment::AppFeedbackEnvironment(Parts parts, QObject *parent)
    : FeedbackEnvironment(parent)
    , m_parts(std::move(parts))
    , m_store(m_parts.notes)
{
    if (m_parts.reporting)
        m_reportSender = std::make_unique<CrashReporterFeedbackSender>(*m_parts.reporting);
    m_failingSender = std::make_unique<MockFeedbackSender>(
        forcedFailureDelay, false, m_parts.scheduler ? *m_parts.scheduler : DelayScheduler::qtTimers());
    if (m_store)
        connect(m_store, &NotesStore::notesChanged, this, &FeedbackEnvironment::notesChanged);
}

AppFeedbackEnvironment::~AppFeedbackEnvironment() = default;

QList<FeedbackNote> AppFeedbackEnvironment::notes() const
{
    QList<FeedbackNote> out;
    if (!m_store)
        return out;
    const QList<Sample::Note> &all = m_store->notes();
    const QDateTime now = m_parts.clock ? m_parts.clock() : QDateTime::currentDateTime();
    QHash<QUuid, QString> groupOf;
    for (const Sample::NoteGroup &g : NotesStore::groupedByDate(all, now))
        for (const Sample::Note &n : g.notes)
            if (!groupOf.contains(n.id))
                groupOf.insert(n.id, g.date);
    for (const Sample::Note &n : all)
        out << FeedbackNote{n.id, n.title, n.time, groupOf.value(n.id), n.summary};
    return out;
}

QList<FeedbackNoteSection> AppFeedbackEnvironment::summarySections(const QUuid &id) const
{
    QList<FeedbackNoteSection> out;
    if (!m_store)
        return out;
    const auto content = m_store->loadContent(id);
    if (!content.summarySections)
        return out;
    for (const NoteSummary::Section &s : *content.summarySections)
        out << FeedbackNoteSection{s.title, s.bullets};
    return out;
}

bool AppFeedbackEnvironment::recordingActive() const
{
    return m_parts.recordingActive && m_parts.recordingActive();
}

DiagnosticsSnapshot AppFeedbackEnvironment::captureDiagnostics(bool recordingActive) const
{
    return m_parts.diagnostics ? m_parts.diagnostics(recordingActive) : DiagnosticsSnapshot::capture(recordingActive);
}

bool AppFeedbackEnvironment::usesFailingSender() const
{
    return m_parts.honourForceFailure && m_parts.defaults
        && m_parts.defaults->boolValue(QString::fromLatin1(forceFailureKey)).valueOr(false);
}

FeedbackSender &AppFeedbackEnvironment::sender()
{
    if (usesFailingSender() || !m_reportSender)
        return *m_failingSender;
    return *m_reportSender;
}

void AppFeedbackEnvironment::showToast(const Toast &toast)
{
    if (m_parts.showToast)
        m_parts.showToast(toast);
}
