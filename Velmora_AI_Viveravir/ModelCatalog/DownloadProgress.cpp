/*
 * Relays the state's change signal as its own, so bound views read again.
 */
#include "ModelCatalog/DownloadProgress.h"

ModelDownloadStateProgress::ModelDownloadStateProgress(ModelDownloadState &state, QObject *parent)
    : DownloadProgress(parent), m_state(state)
{
    connect(&m_state, &ModelDownloadState::changed, this, &DownloadProgress::changed);
}
