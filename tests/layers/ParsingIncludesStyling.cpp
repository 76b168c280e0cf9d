// A file of dazidozerizova_parsing that includes the styling layer: it must not compile.
#include "Parsing/BlockScanner.h"
#include "Styling/MarkdownStyler.h"
