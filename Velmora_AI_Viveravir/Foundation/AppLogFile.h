#pragma once

#include <QString>

// Where the application log's file lies. Another program of the product
// (the reference build) keeps its log in its own folder, since opening the
// file empties it. Only before the first log call of the process, which
// opens the file; refused (false) after it.
namespace AppLogFile {
bool usePath(const QString &path);
}
