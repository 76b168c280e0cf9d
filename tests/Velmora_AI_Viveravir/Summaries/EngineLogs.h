#pragma once

#include "Foundation/AppLog.h"

#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <QtGlobal>
#include <mutex>

// Collects the process's system-log lines of the engine while it lives.
class SystemLogCapture
{
public:
    SystemLogCapture()
    {
        std::lock_guard guard(mutex());
        lines().clear();
        m_previous = qInstallMessageHandler(&SystemLogCapture::handle);
    }
    ~SystemLogCapture() { qInstallMessageHandler(m_previous); }
    SystemLogCapture(const SystemLogCapture &) = delete;
    SystemLogCapture &operator=(const SystemLogCapture &) = delete;

    static QStringList engineLines()
    {
        std::lock_guard guard(mutex());
        QStringList out;
        for (const QString &line : lines())
            if (line.startsWith(QLatin1String("[SummarizationEngine]")))
                out.append(line);
        return out;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        std::lock_guard guard(mutex());
        lines().append(message);
    }
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    QtMessageHandler m_previous;
};

// The newest entry of the application log, to read what follows it.
inline QUuid lastAppLogEntry()
{
    const std::vector<AppLog::Entry> entries = AppLog::sharedBuffer().snapshot();
    return entries.empty() ? QUuid() : entries.back().id;
}

// The application log's summarization lines after the entry `after` (all of
// them for a null one): earlier tests of the process log into it too.
inline QStringList summarizationLog(const QUuid &after = {})
{
    const std::vector<AppLog::Entry> entries = AppLog::sharedBuffer().snapshot();
    auto it = entries.begin();
    if (!after.isNull()) {
        it = std::find_if(entries.begin(), entries.end(), [&](const AppLog::Entry &e) { return e.id == after; });
        it = it == entries.end() ? entries.begin() : it + 1;
    }
    QStringList out;
    for (; it != entries.end(); ++it)
        if (it->category == AppLog::Category::summarization)
            out.append(it->message);
    return out;
}
