/*
 * Keeps a registered flag and a count that grows only when registration follows a released state.
 */
#include "Reference/ReferenceHotKeyManager.h"

void ReferenceHotKeyManager::registerHotKey()
{
    if (m_registered)
        return;
    m_registered = true;
    ++m_registrations;
    emit registeredChanged();
}

void ReferenceHotKeyManager::release()
{
    if (!m_registered)
        return;
    m_registered = false;
    emit registeredChanged();
}
