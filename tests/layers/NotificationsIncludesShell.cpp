// A file of velmora_notifications that includes the shell: it must not compile.
#include "Notifications/NotificationSettingsState.h"
#include "Shell/MainViewModel.h"
