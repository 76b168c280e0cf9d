#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class AppMode;
class CrashReporting;
class HotKeyManager;
class ModelDownloadState;
class ModelDownloadStateProgress;
class OnboardingFlow;
class OnboardingState;
class PermissionsManager;
class RootGate;

// Which root screen shows, over the onboarding, the microphone, the mode and
// the models; and the onboarding container's decisions, which follow the
// download mode.
namespace RootGateSetup {

struct Parts
{
    OnboardingState &onboarding;
    PermissionsManager &permissions;
    AppMode &appMode;
    ModelDownloadState &downloads;
    HotKeyManager &hotKey;
    CrashReporting *reporting = nullptr;
    std::function<void()> prewarmSummaryModelIfLegacy;
    std::function<void()> applyDictationPreference;
    // After the root screen changed (logged) and the old one is gone.
    std::function<void()> screenLeft;
};

// The gate reads its inputs again whenever one of them changes.
std::unique_ptr<RootGate> make(Parts parts);

std::unique_ptr<OnboardingFlow> onboardingFlow(OnboardingState &onboarding, PermissionsManager &permissions,
                                               ModelDownloadStateProgress &progress, AppMode &appMode,
                                               std::function<void(const QString &, const QVariantMap &)> track);

} // namespace RootGateSetup
