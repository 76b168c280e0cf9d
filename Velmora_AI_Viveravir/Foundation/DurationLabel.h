#pragma once

#include <QString>

// Whole seconds as "N sec", "N min", "N hr" or "N hr M min" (minutes rounded
// up); what the dashboard and the download chips show for a length of time.
QString shortDurationLabel(qint64 seconds);
