#include "Dashboard/DashboardNavigation.h"

namespace DashboardNavigation {

QList<DashboardNavID> navigationOrder(const QList<QString> &upcomingEventIds, bool calendarCollapsed,
                                      const QList<QUuid> &noteIds)
{
    QList<DashboardNavID> order;
    order.reserve((calendarCollapsed ? 0 : qMin(int(upcomingEventIds.size()), maxNavEvents)) + noteIds.size());
    if (!calendarCollapsed)
        for (int i = 0; i < upcomingEventIds.size() && i < maxNavEvents; ++i)
            order.append(DashboardNavID::event(upcomingEventIds.at(i)));
    for (const QUuid &id : noteIds)
        order.append(DashboardNavID::note(id));
    return order;
}

std::optional<DashboardNavID> moveSelection(const QList<DashboardNavID> &order, const std::optional<DashboardNavID> &current,
                                            int step)
{
    if (order.isEmpty())
        return std::nullopt;
    const qsizetype at = current ? order.indexOf(*current) : -1;
    if (at < 0)
        return step < 1 ? order.last() : order.first();
    const qsizetype next = qBound<qsizetype>(0, at + step, order.size() - 1);
    return order.at(next);
}

KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers, const KeyContext &context)
{
    if (context.deletePending || context.modalPresented)
        return KeyAction::pass;
    const Qt::KeyboardModifiers m =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool deleteKey = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    if (m == Qt::ControlModifier && deleteKey && !context.textInputFocused) {
        return context.selection && context.selection->kind == DashboardNavID::Kind::note ? KeyAction::requestDelete
                                                                                          : KeyAction::pass;
    }
    if (m != Qt::NoModifier || context.textInputFocused)
        return KeyAction::pass;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return context.selection ? KeyAction::activate : KeyAction::pass;
    case Qt::Key_Escape:
        return context.selection ? KeyAction::clearSelection : KeyAction::pass;
    case Qt::Key_Down:
        return KeyAction::moveDown;
    case Qt::Key_Up:
        return KeyAction::moveUp;
    default:
        return KeyAction::pass;
    }
}

} // namespace DashboardNavigation
