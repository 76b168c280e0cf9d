/*
 * Backs a form that adds, renames or removes one of a note's people. edit() or add() sets the mode
 * and the person being edited, setName() follows the typed text, and commit(), choose() or
 * remove() ends the work through the store. Suggestions are not held here: they are worked out
 * from the mode, the name and the note on each read, so whatever changes one of these has to emit
 * suggestionsChanged(). A refused name leaves the form open with an error, while a finished action
 * emits closeRequested().
 */
#include "Participants/AddParticipantModel.h"

#include "Participants/AvatarStyle.h"

AddParticipantModel::AddParticipantModel(QObject *parent)
    : ParticipantsBinding(parent)
{
    connect(this, &ParticipantsBinding::peopleChanged, this, &AddParticipantModel::suggestionsChanged);
}

void AddParticipantModel::edit(const QString &participantId)
{
    for (const Participant &p : people()) {
        if (p.id == participantId) {
            // Mode and person are both set before modeChanged(), because title, editingId and
            // showsRemove are read again on that signal.
            m_mode = Mode::edit;
            m_editing = p;
            emit modeChanged();
            setName(p.name);
            // Needed although setName() clears the error too: setName() returns early when the
            // name is unchanged, and an old refusal would stay.
            setError(QString());
            return;
        }
    }
    add();
}

void AddParticipantModel::add()
{
    m_mode = Mode::add;
    m_editing = Participant{};
    emit modeChanged();
    // The name has not changed here, but the suggestions also depend on the mode, so they need
    // their own signal.
    emit suggestionsChanged();
}

void AddParticipantModel::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    // Any change of the name clears a refusal.
    setError(QString());
    emit nameChanged();
    emit suggestionsChanged();
}

void AddParticipantModel::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit errorChanged();
}

QString AddParticipantModel::title() const
{
    return m_mode == Mode::add ? tr("Add participant") : tr("Edit participant");
}

QString AddParticipantModel::commitTitle() const
{
    return m_mode == Mode::add ? tr("Add") : tr("Save");
}

QString AddParticipantModel::duplicateMessage()
{
    return tr("Already added — click that avatar to edit instead.");
}

QString AddParticipantModel::meetingCountText(qint64 count)
{
    return count == 1 ? tr("1 meeting") : tr("%1 meetings").arg(count);
}

QList<ParticipantsIndex::Entry> AddParticipantModel::entries() const
{
    const QString trimmed = m_name.trimmed();
    const auto n = note();
    // Suggestions belong to add mode; in edit mode, with a blank name or without a note the list
    // is empty.
    if (m_mode != Mode::add || trimmed.isEmpty() || !n)
        return {};
    return store()->suggestions(trimmed, *n).mid(0, 5);
}

QVariantList AddParticipantModel::suggestions() const
{
    QVariantList list;
    for (const auto &e : entries()) {
        // Size 22 is below the 28 from which initials() gives two letters, so "Ada Lovelace" shows
        // as "A".
        list.append(QVariantMap{{QStringLiteral("name"), e.name},
                                {QStringLiteral("countText"), meetingCountText(e.meetingCount)},
                                {QStringLiteral("color"), AvatarStyle::colorForName(e.name)},
                                {QStringLiteral("initials"), AvatarStyle::initials(e.name, 22)}});
    }
    return list;
}

bool AddParticipantModel::showsSuggestionsBox() const
{
    return m_mode == Mode::add && !m_name.trimmed().isEmpty();
}

bool AddParticipantModel::showsNewPersonRow() const
{
    if (!showsSuggestionsBox())
        return false;
    // Typing " ada " gives the key "ada", which equals a suggested "Ada" in lower case, so the row
    // is hidden. Only the entries on offer, five at most, are compared.
    const QString key = m_name.trimmed().toLower();
    const auto list = entries();
    return std::none_of(list.begin(), list.end(), [&](const auto &e) { return e.name.toLower() == key; });
}

QString AddParticipantModel::newPersonText() const
{
    return tr("Press Enter to add “%1” as a new participant").arg(m_name.trimmed());
}

void AddParticipantModel::commit()
{
    const QString trimmed = m_name.trimmed();
    const auto n = note();
    if (trimmed.isEmpty() || !n)
        return;
    if (m_mode == Mode::add) {
        if (store()->hasParticipant(trimmed, *n)) {
            // Returning without closeRequested() keeps the form open, so the message can be read
            // and the name corrected.
            setError(duplicateMessage());
            return;
        }
        store()->addParticipant(trimmed, *n);
        emit closeRequested();
        return;
    }
    // A change of letter case alone is not a change.
    if (trimmed.toLower() == m_editing.name.toLower()) {
        emit closeRequested();
        return;
    }
    // The user's own entry skips the duplicate check, so it may take a name that someone else in
    // the note has.
    if (!m_editing.isMe && store()->hasParticipant(trimmed, *n)) {
        setError(duplicateMessage());
        return;
    }
    store()->renameParticipant(m_editing.id, trimmed, *n);
    emit closeRequested();
}

void AddParticipantModel::choose(const QString &suggestedName)
{
    // The name must be set first: commit() reads it from the field, and a refusal set by commit()
    // would be cleared by a later change of name.
    setName(suggestedName);
    commit();
}

void AddParticipantModel::remove()
{
    if (m_mode != Mode::edit)
        return;
    const auto n = note();
    // The entry with the id "me" is never removed from here, yet the form closes all the same.
    if (m_editing.id != QLatin1String("me") && n)
        store()->removeParticipant(m_editing.id, *n);
    emit closeRequested();
}
