#pragma once

#include "Mocks/MockFeedbackEnvironment.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class DelayScheduler;
class DeveloperSwitches;
class RecordingSurface;
class ReferenceNotesStore;
class MockRecordingSurface;
Q_MOC_INCLUDE("States/DeveloperSwitches.h")

// The feedback form's environment in the reference build is the mocks' live
// one over the reference notes and recording, failing while the
// "dev.feedbackForceFailure" switch is on (read at each send). A form made
// in QML over no window keeps these stores of its own (the canned notes, a
// recording that never runs), so it sees none of the window's.
class ReferenceFeedbackStores : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MockFeedbackEnvironment *environment READ environment CONSTANT)
    Q_PROPERTY(DeveloperSwitches *switches READ switches WRITE setSwitches NOTIFY switchesChanged)
    Q_PROPERTY(ToastState *toasts READ toasts WRITE setToasts NOTIFY toastsChanged)
public:
    // The live environment over `notes` and `recording`; a send fails while
    // `forceFailure` says so.
    static std::unique_ptr<MockFeedbackEnvironment> environmentOver(ReferenceNotesStore &notes,
                                                                    RecordingSurface &recording,
                                                                    DelayScheduler &scheduler,
                                                                    std::function<bool()> forceFailure);

    explicit ReferenceFeedbackStores(QObject *parent = nullptr);
    ~ReferenceFeedbackStores() override;

    MockFeedbackEnvironment *environment() const { return m_environment.get(); }
    DeveloperSwitches *switches() const { return m_switches; }
    void setSwitches(DeveloperSwitches *switches);
    ToastState *toasts() const { return m_environment->toastSlot(); }
    void setToasts(ToastState *toasts);

signals:
    void switchesChanged();
    void toastsChanged();

private:
    std::unique_ptr<ReferenceNotesStore> m_notes;
    std::unique_ptr<MockRecordingSurface> m_recording;
    QPointer<DeveloperSwitches> m_switches;
    std::unique_ptr<MockFeedbackEnvironment> m_environment;
};
