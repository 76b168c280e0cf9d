#pragma once

#include "Platform/Dictation/KeyEventSource.h"

#include <QObject>
#include <functional>
#include <memory>

// The hold-to-dictate trigger: reports each press and release of the hold
// key, whichever application is in front, and Escape while the owner asks
// for it. Each report reaches the callbacks one event-loop turn after the
// key event, never inside its dispatch. Main thread only.
class DictationHotKey : public QObject
{
    Q_OBJECT

public:
    explicit DictationHotKey(std::unique_ptr<KeyEventSource> source, QObject *parent = nullptr);
    ~DictationHotKey() override;

    std::function<void()> onDown;
    std::function<void()> onUp;
    std::function<void()> onEscape;

    void start();
    // No onUp for a key still held.
    void stop();
    void startEscapeMonitor();
    void stopEscapeMonitor();

    bool isRunning() const { return m_running; }
    bool isEscapeMonitorRunning() const { return m_escapeRunning; }
    bool isFnDown() const { return m_fnDown; }

    // Applies one observed hold-key state: a report only on a change.
    void setFnDown(bool down);

private:
    std::unique_ptr<KeyEventSource> m_source;
    bool m_running = false;
    bool m_escapeRunning = false;
    bool m_fnDown = false;
};
