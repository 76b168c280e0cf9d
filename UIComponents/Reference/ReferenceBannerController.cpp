/*
 * Tracks the one banner on screen; a non-empty m_bundleID is what counts as showing.
 */
#include "Reference/ReferenceBannerController.h"

void ReferenceBannerController::show(const QString &bundleID, const QString &appName)
{
    if (showing() && bundleID == m_bundleID) {
        // The same application only restarts the dismissal; the name passed in is ignored.
        ++m_dismissalStarts;
        emit dismissalStarted();
        return;
    }
    m_bundleID = bundleID;
    m_appName = appName;
    m_isStarting = false;
    ++m_dismissalStarts;
    emit bannerChanged();
    emit dismissalStarted();
}

void ReferenceBannerController::dismiss()
{
    if (!showing() && !m_isStarting)
        return;
    m_bundleID.clear();
    m_appName.clear();
    m_isStarting = false;
    emit bannerChanged();
}
