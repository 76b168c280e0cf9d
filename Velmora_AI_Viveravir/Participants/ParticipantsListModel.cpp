#include "Participants/ParticipantsListModel.h"

#include "Participants/ParticipantRowsModel.h"
#include "Participants/ParticipantsNavigator.h"

ParticipantsListModel::ParticipantsListModel(QObject *parent)
    : ParticipantsBinding(parent)
    , m_rows(new ParticipantRowsModel(this))
{
    connect(this, &ParticipantsBinding::peopleChanged, this, &ParticipantsListModel::refresh);
}

void ParticipantsListModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    emit queryChanged();
    refresh();
}

QList<Participant> ParticipantsListModel::filteredParticipants() const
{
    const QList<Participant> all = people();
    const QString key = m_query.trimmed().toLower();
    if (key.isEmpty())
        return all;
    QList<Participant> kept;
    for (const Participant &p : all)
        if (p.name.toLower().contains(key))
            kept.append(p);
    return kept;
}

void ParticipantsListModel::refresh()
{
    m_rows->sync(filteredParticipants());
    emit rowsChanged();
}

bool ParticipantsListModel::showsAddRow() const
{
    return m_rows->count() == 0 && !m_query.trimmed().isEmpty();
}

QString ParticipantsListModel::addRowText() const
{
    return tr("Add “%1” as new participant").arg(m_query.trimmed());
}

ParticipantsListModel::State ParticipantsListModel::state() const
{
    if (m_inlineEditing)
        return State::edit;
    return m_inlineAdding ? State::add : State::list;
}

QString ParticipantsListModel::headerTitle() const
{
    return m_inlineEditing ? tr("Edit participant") : tr("Add participant");
}

void ParticipantsListModel::addFromQuery()
{
    const auto n = note();
    if (!n)
        return;
    // The store ignores a blank name and one the note already holds.
    store()->addParticipant(m_query.trimmed(), *n);
    setQuery(QString());
}

void ParticipantsListModel::setNavigator(ParticipantsNavigator *navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    emit navigatorChanged();
}

void ParticipantsListModel::select(const QString &participantId)
{
    if (!m_navigator)
        return;
    for (const Participant &p : m_rows->rows()) {
        if (p.id == participantId) {
            if (!p.isMe)
                m_navigator->openPerson(p.name);
            return;
        }
    }
}

void ParticipantsListModel::remove(const QString &participantId)
{
    const auto n = note();
    if (participantId == QLatin1String("me") || !n)
        return;
    store()->removeParticipant(participantId, *n);
}

void ParticipantsListModel::startEditing(const QString &participantId)
{
    for (const Participant &p : people()) {
        if (p.id == participantId) {
            m_inlineEditing = p;
            emit stateChanged();
            return;
        }
    }
}

void ParticipantsListModel::startAdding()
{
    if (m_inlineAdding)
        return;
    m_inlineAdding = true;
    emit stateChanged();
}

void ParticipantsListModel::endEditing()
{
    if (!m_inlineEditing)
        return;
    m_inlineEditing.reset();
    emit stateChanged();
}

void ParticipantsListModel::endAdding()
{
    if (!m_inlineAdding)
        return;
    m_inlineAdding = false;
    emit stateChanged();
}

void ParticipantsListModel::backToList()
{
    if (!isInlineFormShown())
        return;
    m_inlineEditing.reset();
    m_inlineAdding = false;
    emit stateChanged();
}
