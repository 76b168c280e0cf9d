#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>

// Floating windows that share a corner of the screen (the recording pill and
// a banner at the top right) would cover one another: each that comes later
// moves down below those already there, with a gap, and moves back up once
// they have gone. Areas are what the windows draw, in Qt's screen
// coordinates, where each would be alone. Main thread only.
class CornerStack : public QObject
{
    Q_OBJECT

public:
    static constexpr qreal gap = 10;

    // How far down each area moves, given in the order the windows came.
    static QList<qreal> offsets(const QList<QRectF> &areas, qreal gap = CornerStack::gap);

    class Place;
    // `move` gets the window's offset downward each time it changes (none
    // while it stays where it would be alone). The place leaves the stack
    // when it goes.
    std::unique_ptr<Place> join(const QRectF &area, std::function<void(qreal)> move);

    int size() const { return int(m_places.size()); }

private:
    friend class Place;
    void arrange();
    void leave(Place *place);

    QList<Place *> m_places;
};

class CornerStack::Place
{
public:
    ~Place();
    Place(const Place &) = delete;
    Place &operator=(const Place &) = delete;

    // Where the window would be alone, after it changed.
    void setArea(const QRectF &area);
    qreal offset() const { return m_offset; }

private:
    friend class CornerStack;
    Place(CornerStack &stack, const QRectF &area, std::function<void(qreal)> move)
        : m_stack(&stack), m_area(area), m_move(std::move(move))
    {
    }

    QPointer<CornerStack> m_stack;
    QRectF m_area;
    std::function<void(qreal)> m_move;
    qreal m_offset = 0;
};
