// Logs each argument as one line, as a separate process would at launch.
// "--at-exit" first arranges one more line, logged after main returns and
// the log's own statics have been torn down, as Qt's exit handlers do.
#include "Foundation/AppLog.h"

#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--at-exit") == 0) {
        // Registered before the first log call creates the log's statics, so
        // it runs after they would be destroyed.
        std::atexit([] { AppLog::log(AppLog::Category::update, QStringLiteral("logged at exit")); });
        first = 2;
    }
    for (int i = first; i < argc; ++i)
        AppLog::log(AppLog::Category::app, QString::fromUtf8(argv[i]));
    return 0;
}
