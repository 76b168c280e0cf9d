// How fast lines reach the log file, alone and with writers on other threads.
#include "Foundation/AppLog.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The line is formatted once before the loop, so the timing covers the sink's write alone.
static void BM_FileSinkWrite(benchmark::State &state)
{
    QTemporaryDir dir;
    // Declared after the folder, so the sink is destroyed before the folder is removed.
    AppLog::FileSink sink(dir.filePath(QStringLiteral("debug.log")));
    const QString line = AppLog::formatLine(QStringLiteral("INFO"), AppLog::Category::recording,
                                            QStringLiteral("segment appended · them · 1234 ms"));
    for (auto _ : state)
        sink.write(line);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FileSinkWrite);

static void BM_BufferAppend(benchmark::State &state)
{
    // Static, so the threads of the four-thread run share one buffer. Building each entry, with
    // its UUID and time, is timed too.
    static AppLog::Buffer buffer;
    for (auto _ : state)
        buffer.append(AppLog::Entry{QUuid::createUuid(), QDateTime::currentDateTimeUtc(), AppLog::Category::audio,
                                    QStringLiteral("INFO"), QStringLiteral("level meter")});
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BufferAppend)->Threads(1)->Threads(4);
