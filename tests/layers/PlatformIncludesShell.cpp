// A file of velmora_platform that includes the shell: it must not compile.
#include "Platform/Audio/AudioBackend.h"
#include "Shell/MainViewModel.h"
