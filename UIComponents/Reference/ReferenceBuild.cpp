#include "ReferenceBuild.h"
