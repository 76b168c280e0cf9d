/*
 * Builds the gate that picks the root screen, and the onboarding flow beside it, and ties both to
 * the stores they depend on. make() wraps each store in a small read function; a store's change
 * signal carries no value to the gate and only tells it to read everything again. When the screen
 * has changed, the new one is logged and the caller's hook runs. The stores are captured by
 * address, so they must outlive the objects returned here.
 */
#include "Shell/RootGateSetup.h"

#include "Foundation/AppLog.h"
#include "Foundation/CrashReporting.h"
#include "ModelCatalog/DownloadProgress.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "Onboarding/OnboardingFlow.h"
#include "Onboarding/OnboardingState.h"
#include "Onboarding/PermissionsManager.h"
#include "Platform/Desktop/HotKeyManager.h"
#include "Shell/AppMode.h"
#include "Shell/RootGate.h"

namespace RootGateSetup {

std::unique_ptr<RootGate> make(Parts parts)
{
    OnboardingState *onboarding = &parts.onboarding;
    PermissionsManager *permissions = &parts.permissions;
    AppMode *appMode = &parts.appMode;
    ModelDownloadState *downloads = &parts.downloads;
    HotKeyManager *hotKey = &parts.hotKey;
    // Filled by position, so the order must match the fields of RootGate::Inputs. All five are
    // functions that return bool: a swapped pair would still compile.
    RootGate::Inputs inputs{
        [onboarding] { return onboarding->isComplete(); },
        [permissions] { return permissions->canRecord(); },
        [appMode] { return appMode->onboardingMode() == AppMode::OnboardingMode::gatedDownload; },
        [downloads] { return downloads->isComplete(); },
        [downloads] { return downloads->transcriptionReady(); },
    };
    RootGate::Reactions reactions{
        [hotKey] { hotKey->registerHotKey(); },
        [hotKey] { hotKey->unregisterHotKey(); },
        std::move(parts.prewarmSummaryModelIfLegacy),
        std::move(parts.applyDictationPreference),
        [reporting = parts.reporting](const QString &message, AppLog::Category category, const QVariantMap &data) {
            // Parts::reporting is null by default; breadcrumbs are dropped then.
            if (reporting)
                reporting->addBreadcrumb(message, category, data);
        },
    };
    auto gate = std::make_unique<RootGate>(std::move(inputs), std::move(reactions));
    RootGate *g = gate.get();
    QObject::connect(onboarding, &OnboardingState::isCompleteChanged, g, &RootGate::inputsChanged);
    QObject::connect(permissions, &PermissionsManager::canRecordChanged, g, &RootGate::inputsChanged);
    QObject::connect(appMode, &AppMode::onboardingModeChanged, g, &RootGate::inputsChanged);
    QObject::connect(downloads, &ModelDownloadState::changed, g, &RootGate::inputsChanged);
    // The gate is both sender and context, so this connection ends with it and the captured plain
    // pointer is not used after that.
    QObject::connect(g, &RootGate::screenChanged, g, [g, screenLeft = std::move(parts.screenLeft)] {
        AppLog::log(AppLog::Category::app, QStringLiteral("root screen: ") + RootGate::screenName(g->screen()));
        if (screenLeft)
            screenLeft();
    });
    return gate;
}

std::unique_ptr<OnboardingFlow> onboardingFlow(OnboardingState &onboarding, PermissionsManager &permissions,
                                               ModelDownloadStateProgress &progress, AppMode &appMode,
                                               std::function<void(const QString &, const QVariantMap &)> track)
{
    auto flow = std::make_unique<OnboardingFlow>(onboarding, permissions, progress, std::move(track));
    OnboardingFlow *f = flow.get();
    AppMode *mode = &appMode;
    const auto gatedMode = [f, mode] {
        f->setGatedDownload(mode->onboardingMode() == AppMode::OnboardingMode::gatedDownload);
    };
    // Run once by hand, because the signal below reports only later changes: without this call the
    // flow would not learn the mode it starts in.
    gatedMode();
    QObject::connect(mode, &AppMode::onboardingModeChanged, f, gatedMode);
    return flow;
}

} // namespace RootGateSetup
