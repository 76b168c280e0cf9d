// Logs each argument as one line, as a separate process would at launch.
#include "Foundation/AppLog.h"

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        AppLog::log(AppLog::Category::app, QString::fromUtf8(argv[i]));
    return 0;
}
