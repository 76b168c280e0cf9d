#pragma once

#include <QString>

// Trims spaces and tabs only. QString::trimmed also takes line breaks and
// other white space, which titles and subjects taken from a first line keep.
QString trimSpacesAndTabs(const QString &text);
