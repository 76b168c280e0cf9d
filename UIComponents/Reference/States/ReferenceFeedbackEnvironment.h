#pragma once

#include "Feedback/FeedbackEnvironment.h"
#include "Feedback/FeedbackSender.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>

class DelayScheduler;
class DeveloperSwitches;
class RecordingSurface;
class ReferenceNotesStore;
class ToastState;
Q_MOC_INCLUDE("States/DeveloperSwitches.h")
Q_MOC_INCLUDE("Design/ToastState.h")

// The feedback form's environment in the reference build: the reference
// notes and recording, a mock sender that waits and then fails while the
// "dev.feedbackForceFailure" switch is on (read at each send), and a toast
// slot for a report delivered after its form was closed. Diagnostics are
// the machine's own, under the reference build's name. Made in QML it keeps
// stores of its own (the canned notes, a recording that never runs), so a
// form laid over any screen sees none of the window's.
class ReferenceFeedbackEnvironment : public FeedbackEnvironment
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DeveloperSwitches *switches READ switches WRITE setSwitches NOTIFY switchesChanged)
    Q_PROPERTY(ToastState *toasts READ toasts WRITE setToasts NOTIFY toastsChanged)
public:
    static constexpr std::chrono::milliseconds sendDelay{1400};
    static QString appVersionText();

    explicit ReferenceFeedbackEnvironment(QObject *parent = nullptr);
    ReferenceFeedbackEnvironment(ReferenceNotesStore &notes, RecordingSurface &recording, DelayScheduler &scheduler,
                                 QObject *parent = nullptr);
    ~ReferenceFeedbackEnvironment() override;

    QList<FeedbackNote> notes() const override;
    QList<FeedbackNoteSection> summarySections(const QUuid &) const override { return {}; }
    bool recordingActive() const override;
    DiagnosticsSnapshot captureDiagnostics(bool recordingActive) const override;
    FeedbackSender &sender() override { return m_sender; }
    void showToast(const Toast &toast) override;

    DeveloperSwitches *switches() const { return m_switches; }
    void setSwitches(DeveloperSwitches *switches);
    ToastState *toasts() const { return m_toasts; }
    void setToasts(ToastState *toasts);
    ReferenceNotesStore *notesStore() const { return m_notes; }
    RecordingSurface *recording() const { return m_recording; }

signals:
    void switchesChanged();
    void toastsChanged();

private:
    void follow(ReferenceNotesStore &notes);

    std::unique_ptr<ReferenceNotesStore> m_ownNotes;
    std::unique_ptr<RecordingSurface> m_ownRecording;
    QPointer<ReferenceNotesStore> m_notes;
    QPointer<RecordingSurface> m_recording;
    QPointer<DeveloperSwitches> m_switches;
    QPointer<ToastState> m_toasts;
    MockFeedbackSender m_sender;
};
