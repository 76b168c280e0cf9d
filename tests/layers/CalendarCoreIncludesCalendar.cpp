// A file of velmora_calendar that includes the application's calendar
// screens: it must not compile.
#include "CalendarCore/CalendarStore.h"
#include "Calendar/CalendarEvents.h"
