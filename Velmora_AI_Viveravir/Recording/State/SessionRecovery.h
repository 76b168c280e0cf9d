#pragma once

#include "NoteData/Session.h"
#include "NoteData/Transcript.h"
#include "Platform/Speech/StreamingSpeechRecognizer.h"

#include <QList>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class VoiceActivityDetector;

// A recording the process did not live to close (it was killed, or it
// crashed): its session folder still holds the audio but no note. Such a
// folder is found at the next start and transcribed from its recordings in
// one pass, so the meeting comes back as a note.
class SessionRecovery
{
public:
    using DetectorFactory = std::function<std::variant<std::shared_ptr<VoiceActivityDetector>, QString>()>;

    struct Outcome
    {
        // The transcript, as "transcript.json" holds it; its duration is the
        // longer recording's length.
        Transcript transcript;
        QString text; // speaker-labelled
    };

    // The folders under `sessionsRoot` with a recording ("me.wav" or
    // "them.wav") or a draft of typed notes, and no "note.json", oldest first; those in
    // `foldersWithNotes` (absolute paths) belong to a note already.
    static QList<Session> unfinishedSessions(const QString &sessionsRoot, const QSet<QString> &foldersWithNotes);

    // The start time a session folder is named after ("2025-03-14T09-05-07Z",
    // or with a "-2" suffix); invalid when the name is not one.
    static QDateTime startOfFolder(const QString &name);

    // Transcribes one folder's recordings on the calling thread: each side's
    // speech is cut at its pauses and each stretch decoded on its own, so
    // every line keeps its own start and end. None when the speech model
    // cannot be loaded (the folder is left for a later start) or `cancelled`
    // is raised meanwhile.
    // How far it got is kept in the folder as it goes, so that a quit or a
    // kill resumes there; a header rate or channel count that capture never
    // writes fails the folder, which is then left as it is.
    static std::variant<Outcome, QString> transcribe(const Session &session, const StreamingSpeechRecognizerFactory &makeRecognizer,
                                                     const QString &modelFolder, const DetectorFactory &makeDetector,
                                                     const std::atomic<bool> &cancelled);

    // Drops what a recovery kept of its progress, once its note is stored.
    static void forgetProgress(const QString &directory);
};
