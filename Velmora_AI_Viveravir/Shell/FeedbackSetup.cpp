/*
 * Fills the feedback environment with the stores, timers and callbacks it works through, then
 * hands over ownership of it.
 */
#include "Shell/FeedbackSetup.h"

#include "Design/ToastState.h"
#include "Feedback/AppFeedbackEnvironment.h"
#include "Foundation/DelayScheduler.h"
#include "Recording/RecordingState.h"
#include "Shell/MainViewModel.h"

#include <QPointer>

namespace FeedbackSetup {

std::unique_ptr<AppFeedbackEnvironment> make(Parts parts)
{
    AppFeedbackEnvironment::Parts environment;
    environment.notes = &parts.notes;
    environment.reporting = parts.reporting;
    environment.defaults = parts.defaults;
    environment.scheduler = &DelayScheduler::qtTimers();
#ifndef NDEBUG
    // Set in debug builds only.
    environment.honourForceFailure = true;
#endif
    // A paused recording does not count as active.
    environment.recordingActive = [recording = &parts.recording] {
        return recording->status() == RecordingState::Status::recording;
    };
    // The view may be destroyed before the environment, so it is held weakly and a toast without a
    // view is dropped.
    environment.showToast = [view = QPointer<MainViewModel>(parts.view)](const Toast &toast) {
        if (view && view->toast())
            view->toast()->setToast(toast);
    };
    environment.clock = std::move(parts.clock);
    return std::make_unique<AppFeedbackEnvironment>(std::move(environment));
}

} // namespace FeedbackSetup
