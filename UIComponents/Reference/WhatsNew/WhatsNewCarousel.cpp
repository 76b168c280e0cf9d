#include "WhatsNew/WhatsNewCarousel.h"

#include <algorithm>

void WhatsNewCarousel::setCount(int count)
{
    count = std::max(0, count);
    if (count == m_count)
        return;
    m_count = count;
    emit pageChanged();
}

void WhatsNewCarousel::setVersion(const QString &version)
{
    if (version == m_version)
        return;
    m_version = version;
    emit pageChanged();
}

int WhatsNewCarousel::shownIndex() const
{
    return m_count == 0 ? -1 : std::min(m_index, m_count - 1);
}

QString WhatsNewCarousel::counterText() const
{
    if (m_count == 0)
        return QString();
    return tr("%1 of %2 \u00B7 New in %3").arg(shownIndex() + 1).arg(m_count).arg(m_version);
}

void WhatsNewCarousel::advance()
{
    if (!onLastPage()) {
        ++m_index;
        emit pageChanged();
        return;
    }
    emit closeRequested();
}
