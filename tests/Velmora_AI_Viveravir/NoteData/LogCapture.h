/*
 * Replaces Qt's process-wide message handler with one that stores each message instead of printing
 * it, and reinstalls the previous handler on destruction.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the program's log lines while it lives.
class LogCapture
{
public:
    // Lines are static because Qt takes a plain function pointer, which carries no object;
    // clearing them drops what an earlier capture left.
    LogCapture() { s_lines.clear(); m_previous = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }

    QStringList lines() const { return s_lines; }
    QStringList matching(const QString &prefix) const
    {
        QStringList out;
        for (const QString &l : s_lines)
            if (l.startsWith(prefix))
                out.append(l);
        return out;
    }
    void clear() { s_lines.clear(); }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message) { s_lines.append(message); }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};
