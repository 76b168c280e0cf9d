/*
 * Passes the source's key reports on as onDown, onUp and onEscape. Each source callback posts a
 * zero-delay timer, and the posted step checks the object and its running flag again, so a report
 * still queued after a stop is dropped unless monitoring has restarted by then. The hold key and
 * Escape have separate flags, but stop() ends both.
 */
#include "Dictation/DictationHotKey.h"

#include <QPointer>
#include <QTimer>

DictationHotKey::DictationHotKey(std::unique_ptr<KeyEventSource> source, QObject *parent)
    : QObject(parent), m_source(std::move(source))
{
    if (!m_source)
        return;
    QPointer<DictationHotKey> self(this);
    m_source->onHoldKey = [self](bool down) {
        QTimer::singleShot(0, self.data(), [self, down] {
            if (self && self->m_running)
                self->setFnDown(down);
        });
    };
    m_source->onEscape = [self] {
        QTimer::singleShot(0, self.data(), [self] {
            if (self && self->m_escapeRunning && self->onEscape)
                self->onEscape();
        });
    };
}

DictationHotKey::~DictationHotKey()
{
    if (m_source)
        m_source->stop();
}

void DictationHotKey::start()
{
    if (m_running)
        return;
    m_running = true;
    if (m_source)
        m_source->start();
}

void DictationHotKey::stop()
{
    stopEscapeMonitor();
    if (m_source)
        m_source->stop();
    m_running = false;
    // Cleared without calling onUp; otherwise the first press after a restart would look unchanged
    // and be ignored.
    m_fnDown = false;
}

void DictationHotKey::startEscapeMonitor()
{
    if (m_escapeRunning)
        return;
    m_escapeRunning = true;
    if (m_source)
        m_source->setWatchesEscape(true);
}

void DictationHotKey::stopEscapeMonitor()
{
    m_escapeRunning = false;
    if (m_source)
        m_source->setWatchesEscape(false);
}

void DictationHotKey::setFnDown(bool down)
{
    // Reports of down, down, up give one onDown and one onUp.
    if (down == m_fnDown)
        return;
    m_fnDown = down;
    if (down && onDown)
        onDown();
    else if (!down && onUp)
        onUp();
}
