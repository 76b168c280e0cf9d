#include "CornerStack.h"

#include <algorithm>

QList<qreal> CornerStack::offsets(const QList<QRectF> &areas, qreal gap)
{
    QList<qreal> result;
    QList<QRectF> placed;
    for (const QRectF &area : areas) {
        QRectF moved = area;
        if (!area.isEmpty()) {
            // Those already placed that it could meet, from the top down: it
            // goes below each it would touch (gap included), which may bring
            // it against the next.
            QList<QRectF> below = placed;
            std::sort(below.begin(), below.end(), [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
            for (const QRectF &other : std::as_const(below)) {
                const bool acrossSameColumns = moved.left() < other.right() && other.left() < moved.right();
                const bool tooClose = moved.top() < other.bottom() + gap && other.top() < moved.bottom() + gap;
                if (acrossSameColumns && tooClose)
                    moved.moveTop(other.bottom() + gap);
            }
            placed.append(moved);
        }
        result.append(moved.top() - area.top());
    }
    return result;
}

std::unique_ptr<CornerStack::Place> CornerStack::join(const QRectF &area, std::function<void(qreal)> move)
{
    std::unique_ptr<Place> place(new Place(*this, area, std::move(move)));
    m_places.append(place.get());
    arrange();
    return place;
}

void CornerStack::arrange()
{
    QList<QRectF> areas;
    for (const Place *place : std::as_const(m_places))
        areas.append(place->m_area);
    const QList<qreal> moved = offsets(areas);
    // A move can make a window leave: a copy of the list is walked.
    const QList<Place *> places = m_places;
    for (int i = 0; i < places.size(); ++i) {
        Place *place = places[i];
        if (!m_places.contains(place) || place->m_offset == moved[i])
            continue;
        place->m_offset = moved[i];
        if (place->m_move)
            place->m_move(moved[i]);
    }
}

void CornerStack::leave(Place *place)
{
    if (m_places.removeAll(place) > 0)
        arrange();
}

CornerStack::Place::~Place()
{
    if (m_stack)
        m_stack->leave(this);
}

void CornerStack::Place::setArea(const QRectF &area)
{
    if (area == m_area)
        return;
    m_area = area;
    if (m_stack)
        m_stack->arrange();
}
