#pragma once

// The echo canceller over speexdsp lives in this module.
namespace SpeexAEC {
// The version of the speexdsp build this module was compiled against.
const char *speexDspVersion();
}
