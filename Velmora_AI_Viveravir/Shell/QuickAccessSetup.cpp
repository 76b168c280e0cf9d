/*
 * Builds the quick access panel from the application's stores and makes the hot key toggle it.
 */
#include "Shell/QuickAccessSetup.h"

#include "ModelCatalog/ModelDownloadState.h"
#include "NoteData/NotesStore.h"
#include "Onboarding/PermissionsManager.h"
#include "Platform/Desktop/HotKeyManager.h"
#include "QuickAccess/QuickAccessPanelController.h"
#include "Recording/RecordingState.h"

#include <QPointer>

namespace QuickAccessSetup {

std::unique_ptr<QuickAccessWindowController> systemPanel(Parts parts)
{
    QuickAccessPanelController::Dependencies deps{};
    deps.recording = parts.recording;
    deps.notes = parts.notes;
    deps.permissions = parts.permissions;
    deps.downloads = parts.downloads;
    deps.track = std::move(parts.track);
    deps.showMainWindow = std::move(parts.showMainWindow);
    deps.clock = std::move(parts.clock);
    return std::make_unique<QuickAccessPanelController>(std::move(deps));
}

void wireHotKey(QuickAccessWindowController &panel, HotKeyManager &hotKey, bool registerNow)
{
    panel.attach();
    // The handler stays with the hot key manager and may outlive the panel, so it holds the panel
    // weakly and a press does nothing once the panel is gone.
    QPointer<QuickAccessWindowController> quick(&panel);
    hotKey.setHandler([quick] {
        if (!quick)
            return;
        if (quick->isVisible())
            quick->dismiss(QStringLiteral("hotkey"));
        else
            quick->show();
    });
    // Registration comes last, so that the first press already has a handler to run.
    if (registerNow)
        hotKey.registerHotKey();
}

} // namespace QuickAccessSetup
