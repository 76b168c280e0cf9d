// A file of velmora_foundation that includes the platform layer: it must not compile.
#include "Foundation/AppLog.h"
#include "Platform/Audio/AudioBackend.h"
