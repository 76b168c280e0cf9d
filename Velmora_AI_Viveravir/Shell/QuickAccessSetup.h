#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class HotKeyManager;
class ModelDownloadState;
class NotesStore;
class PermissionsManager;
class QuickAccessWindowController;
class RecordingState;

// Quick access over the application's stores: the panel, and the hot key
// that shows it or puts it away.
namespace QuickAccessSetup {

struct Parts
{
    RecordingState *recording = nullptr;
    NotesStore *notes = nullptr;
    PermissionsManager *permissions = nullptr;
    ModelDownloadState *downloads = nullptr;
    std::function<void(const QString &, const QVariantMap &)> track;
    std::function<void()> showMainWindow;
    std::function<QDateTime()> clock;
};

std::unique_ptr<QuickAccessWindowController> systemPanel(Parts parts);

// The panel attaches; the hot key toggles it, and is registered now when
// `registerNow` (the onboarding is complete).
void wireHotKey(QuickAccessWindowController &panel, HotKeyManager &hotKey, bool registerNow);

} // namespace QuickAccessSetup
