#pragma once

#include "Design/ToastState.h"
#include "Feedback/FeedbackSubmission.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <optional>

class FeedbackSender;

// One note the form can attach, as the picker lists it.
struct FeedbackNote
{
    QUuid id;
    QString title;
    QString time;       // the note's short time or date label
    QString groupLabel; // "Today", "Yesterday", ... of the day group that holds it
    std::optional<QString> summary;
};

struct FeedbackNoteSection
{
    QString title;
    QStringList bullets;
};

// What the feedback form needs of the program around it: the notes it may
// attach, the recording flag of the diagnostics, the sender of a report,
// and a way to show the "sent" toast when the form that sent is gone. The
// application implements it over its stores; the reference build and the
// tests over fakes.
class FeedbackEnvironment : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An interface; the program hands its environment over")
public:
    using QObject::QObject;

    // Every note of the library, in the store's order.
    virtual QList<FeedbackNote> notes() const = 0;
    // A note's summary sections; none when it has none or cannot be read.
    virtual QList<FeedbackNoteSection> summarySections(const QUuid &id) const = 0;
    virtual bool recordingActive() const = 0;
    virtual DiagnosticsSnapshot captureDiagnostics(bool recordingActive) const = 0;
    // The sender of a report sent now (a debug switch may pick a failing one).
    virtual FeedbackSender &sender() = 0;
    // A report was delivered after its form had been closed.
    virtual void showToast(const Toast &toast) = 0;

signals:
    void notesChanged();
};
