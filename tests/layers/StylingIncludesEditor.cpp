// A file of dazidozerizova_styling that includes the editor layer: it must not compile.
#include "Styling/MarkdownStyler.h"
#include "Editor/NativeTextViewCoordinator.h"
