#pragma once

#include "Participants/ParticipantsBinding.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ParticipantRowsModel;
Q_MOC_INCLUDE("Participants/ParticipantRowsModel.h")

// The participants pill of a note's header: the "Add participants" chip while
// nobody but the user is listed, otherwise up to four overlapping avatars, a
// count bubble, a one-line summary and a plus button; and which of its
// popovers (add, edit one person, the list) is open. It never changes people
// itself: the popovers do, and the pill follows the store.
class ParticipantsPillModel : public ParticipantsBinding
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showsChip READ showsChip NOTIFY peopleChanged)
    Q_PROPERTY(ParticipantRowsModel *avatars READ avatars CONSTANT)
    Q_PROPERTY(int hiddenCount READ hiddenCount NOTIFY peopleChanged)
    Q_PROPERTY(QString hiddenCountText READ hiddenCountText NOTIFY peopleChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY peopleChanged)
    Q_PROPERTY(Popover active READ active NOTIFY activeChanged)
    // "add", "list", "edit-<id>", or "" while closed: a new key is a new popover.
    Q_PROPERTY(QString popoverKey READ popoverKey NOTIFY activeChanged)
    Q_PROPERTY(QString editingId READ editingId NOTIFY activeChanged)

public:
    enum class Popover { none, add, edit, list };
    Q_ENUM(Popover)

    explicit ParticipantsPillModel(QObject *parent = nullptr);

    bool showsChip() const;
    ParticipantRowsModel *avatars() const { return m_avatars; }
    int hiddenCount() const;
    QString hiddenCountText() const;
    QString summary() const;
    Popover active() const { return m_active; }
    QString popoverKey() const;
    QString editingId() const { return m_editing.id; }

    // A click on an avatar (the user's own included).
    Q_INVOKABLE void openEdit(const QString &participantId);
    // The plus button and the chip.
    Q_INVOKABLE void openAdd();
    // Anywhere else on the capsule.
    Q_INVOKABLE void openList();
    // The open popover's onClose, or a click outside it.
    Q_INVOKABLE void close();

    static QString summaryFor(const QList<Participant> &all);
    // The stack's rules, for every list of a note's people that draws one:
    // nobody but the user draws none; five or more show four and a count.
    static bool onlyTheUser(const QList<Participant> &all);
    static QList<Participant> shownAvatars(const QList<Participant> &all);
    static int hiddenCountFor(const QList<Participant> &all);

signals:
    void activeChanged();

private:
    void refresh();
    void setActive(Popover popover, const Participant &editing = {});

    ParticipantRowsModel *m_avatars;
    Popover m_active = Popover::none;
    Participant m_editing;
};
