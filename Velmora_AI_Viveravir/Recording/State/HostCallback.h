#pragma once

#include <QObject>
#include <QPointer>

#include "NoteData/NoteSummary.h"
#include "NoteData/Transcript.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

// A callback bound by a host object; it counts as absent once the host is gone.
template <typename Signature>
struct HostCallback
{
    QPointer<QObject> host;
    bool guarded = false;
    std::function<Signature> function;

    void bind(QObject *owner, std::function<Signature> f)
    {
        host = owner;
        guarded = owner != nullptr;
        function = std::move(f);
    }
    bool available() const { return function && (!guarded || !host.isNull()); }
    bool bound() const { return bool(function); }
    // A yes-or-no question: unbound answers yes, bound to a host that is gone answers no.
    bool ask() const
    {
        if (!bound())
            return true;
        return available() && function();
    }
};

// What the recording state asks of the application around it; each bound by
// its own host and absent once that host is gone.
struct RecordingHost
{
    HostCallback<QString(std::optional<QUuid>)> participantsBlockProvider;
    HostCallback<std::optional<QUuid>()> createProcessingNote;
    HostCallback<void(const QUuid &, const QList<Segment> &)> onTranscriptReady;
    HostCallback<void(const QUuid &, const NoteSummary &, const QString &)> onSummaryReady;
    HostCallback<int()> libraryNoteCountProvider;
    HostCallback<bool()> isSummaryModelReady;
    HostCallback<bool()> isAutoSummarizeEnabled;
};
