/*
 * Reports a fixed version string, without asking the library at run time.
 */
#include "SpeexDsp.h"

#include <speex/speex_echo.h>

const char *SpeexAEC::speexDspVersion() { return "1.2"; }
