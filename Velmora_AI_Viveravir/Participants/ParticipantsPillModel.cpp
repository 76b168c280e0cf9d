#include "Participants/ParticipantsPillModel.h"

#include "Participants/ParticipantRowsModel.h"

ParticipantsPillModel::ParticipantsPillModel(QObject *parent)
    : ParticipantsBinding(parent)
    , m_avatars(new ParticipantRowsModel(this))
{
    connect(this, &ParticipantsBinding::peopleChanged, this, &ParticipantsPillModel::refresh);
}

void ParticipantsPillModel::refresh()
{
    m_avatars->sync(shownAvatars(people()));
}

bool ParticipantsPillModel::onlyTheUser(const QList<Participant> &all)
{
    return std::none_of(all.begin(), all.end(), [](const Participant &p) { return !p.isMe; });
}

QList<Participant> ParticipantsPillModel::shownAvatars(const QList<Participant> &all)
{
    return all.size() >= 5 ? all.mid(0, 4) : all;
}

int ParticipantsPillModel::hiddenCountFor(const QList<Participant> &all)
{
    return all.size() >= 5 ? static_cast<int>(all.size() - 4) : 0;
}

bool ParticipantsPillModel::showsChip() const
{
    return onlyTheUser(people());
}

int ParticipantsPillModel::hiddenCount() const
{
    return hiddenCountFor(people());
}

QString ParticipantsPillModel::hiddenCountText() const
{
    return QStringLiteral("+%1").arg(hiddenCount());
}

QString ParticipantsPillModel::summaryFor(const QList<Participant> &all)
{
    const auto others = std::count_if(all.begin(), all.end(), [](const Participant &p) { return !p.isMe; });
    if (others >= 5)
        return tr("%1 participants").arg(all.size());
    QStringList names;
    for (int i = 0; i < std::min<qsizetype>(3, all.size()); ++i)
        names << all.at(i).name;
    QString text = names.join(QStringLiteral(", "));
    if (all.size() >= 4)
        text += QStringLiteral(" +%1").arg(all.size() - 3);
    return text;
}

QString ParticipantsPillModel::summary() const
{
    return summaryFor(people());
}

QString ParticipantsPillModel::popoverKey() const
{
    switch (m_active) {
    case Popover::none: return QString();
    case Popover::add: return QStringLiteral("add");
    case Popover::list: return QStringLiteral("list");
    case Popover::edit: return QStringLiteral("edit-") + m_editing.id;
    }
    return QString();
}

void ParticipantsPillModel::openEdit(const QString &participantId)
{
    for (const Participant &p : people()) {
        if (p.id == participantId) {
            setActive(Popover::edit, p);
            return;
        }
    }
}

void ParticipantsPillModel::openAdd()
{
    setActive(Popover::add);
}

void ParticipantsPillModel::openList()
{
    setActive(Popover::list);
}

void ParticipantsPillModel::close()
{
    setActive(Popover::none);
}

void ParticipantsPillModel::setActive(Popover popover, const Participant &editing)
{
    if (m_active == popover && m_editing == editing)
        return;
    m_active = popover;
    m_editing = editing;
    emit activeChanged();
}
