#pragma once

#include "Participants/ParticipantsBinding.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The small form that adds a person to a note (offering names from the
// participants index) or renames or removes one. It changes people only
// through the store and tells its host it is finished with closeRequested().
class AddParticipantModel : public ParticipantsBinding
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QString editingId READ editingId NOTIFY modeChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString title READ title NOTIFY modeChanged)
    Q_PROPERTY(QString commitTitle READ commitTitle NOTIFY modeChanged)
    Q_PROPERTY(bool canCommit READ canCommit NOTIFY nameChanged)
    Q_PROPERTY(bool showsRemove READ showsRemove NOTIFY modeChanged)
    // Each {name, countText, color, initials}; at most five.
    Q_PROPERTY(QVariantList suggestions READ suggestions NOTIFY suggestionsChanged)
    Q_PROPERTY(bool showsSuggestionsBox READ showsSuggestionsBox NOTIFY suggestionsChanged)
    Q_PROPERTY(bool showsNewPersonRow READ showsNewPersonRow NOTIFY suggestionsChanged)
    Q_PROPERTY(QString newPersonText READ newPersonText NOTIFY suggestionsChanged)

public:
    enum class Mode { add, edit };
    Q_ENUM(Mode)

    explicit AddParticipantModel(QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    QString editingId() const { return m_mode == Mode::edit ? m_editing.id : QString(); }
    // Edit mode for the person with this id (its name fills the field); add
    // mode for "" or an id the note does not hold.
    Q_INVOKABLE void edit(const QString &participantId);
    Q_INVOKABLE void add();

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString error() const { return m_error; }
    QString title() const;
    QString commitTitle() const;
    bool canCommit() const { return !m_name.trimmed().isEmpty(); }
    bool showsRemove() const { return m_mode == Mode::edit && !m_editing.isMe; }

    QVariantList suggestions() const;
    bool showsSuggestionsBox() const;
    bool showsNewPersonRow() const;
    QString newPersonText() const;

    // The "Add"/"Save" button, Return and Ctrl+Return.
    Q_INVOKABLE void commit();
    // A click on a suggestion: adds that name at once.
    Q_INVOKABLE void choose(const QString &suggestedName);
    Q_INVOKABLE void remove();

    static QString duplicateMessage();
    static QString meetingCountText(qint64 count);

signals:
    void modeChanged();
    void nameChanged();
    void errorChanged();
    void suggestionsChanged();
    void closeRequested();

private:
    QList<ParticipantsIndex::Entry> entries() const;
    void setError(const QString &error);

    Mode m_mode = Mode::add;
    Participant m_editing;
    QString m_name;
    QString m_error;
};
