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
    return std::make_unique<QuickAccessPanelController>(QuickAccessPanelController::Dependencies{
        parts.recording, parts.notes, parts.permissions, parts.downloads, std::move(parts.track),
        std::move(parts.showMainWindow), {}, {}, {}, std::move(parts.clock)});
}

void wireHotKey(QuickAccessWindowController &panel, HotKeyManager &hotKey, bool registerNow)
{
    panel.attach();
    QPointer<QuickAccessWindowController> quick(&panel);
    hotKey.setHandler([quick] {
        if (!quick)
            return;
        if (quick->isVisible())
            quick->dismiss(QStringLiteral("hotkey"));
        else
            quick->show();
    });
    if (registerNow)
        hotKey.registerHotKey();
}

} // namespace QuickAccessSetup
