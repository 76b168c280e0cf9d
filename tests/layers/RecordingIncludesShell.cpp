// A file of velmora_recording that includes the shell: it must not compile.
#include "Recording/RecordingState.h"
#include "Shell/MainViewModel.h"
