#include "MarkdownModule.h"
