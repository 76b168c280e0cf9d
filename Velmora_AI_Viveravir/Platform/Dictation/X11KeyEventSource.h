#pragma once

#include "Platform/Dictation/KeyEventSource.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QSocketNotifier;
struct _XDisplay;

// Watches the hold key and Escape through the X server's raw key events
// (input extension 2), which report keys whichever window has the focus and
// never take them away from it. A connection of its own, read on this
// thread's event loop.
class X11KeyEventSource final : public KeyEventSource
{
public:
    // `display` empty: the DISPLAY of the environment.
    explicit X11KeyEventSource(QString holdKeysym = QString::fromLatin1(HoldKeys::defaultKeysym), QByteArray display = {});
    ~X11KeyEventSource() override;

    bool start() override;
    void stop() override;
    void setWatchesEscape(bool watches) override { m_watchesEscape = watches; }
    bool isRunning() const override { return m_display != nullptr; }

    QString holdKeysym() const { return m_holdKeysym; }

private:
    void readEvents();

    QString m_holdKeysym;
    QByteArray m_displayName;
    _XDisplay *m_display = nullptr;
    int m_xiOpcode = 0;
    unsigned m_holdKeycode = 0;
    unsigned m_escapeKeycode = 0;
    bool m_watchesEscape = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
