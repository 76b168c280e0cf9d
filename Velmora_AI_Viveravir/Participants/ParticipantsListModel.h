#pragma once

#include "Participants/ParticipantsBinding.h"
#include "Participants/ParticipantsNavigator.h"

#include <QtQml/qqmlregistration.h>

class ParticipantRowsModel;
Q_MOC_INCLUDE("Participants/ParticipantRowsModel.h")

// The participants list popover: the note's people filtered by a search
// text, adding the text as a new person, and the add or edit form shown in
// place (the edit state wins when both are asked for). Given a navigator,
// choosing a row opens that person.
class ParticipantsListModel : public ParticipantsBinding
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(ParticipantsNavigator *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)
    Q_PROPERTY(ParticipantRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool showsAddRow READ showsAddRow NOTIFY rowsChanged)
    Q_PROPERTY(QString addRowText READ addRowText NOTIFY queryChanged)
    Q_PROPERTY(QString inlineEditingId READ inlineEditingId NOTIFY stateChanged)
    Q_PROPERTY(bool inlineAdding READ inlineAdding NOTIFY stateChanged)
    Q_PROPERTY(bool isInlineFormShown READ isInlineFormShown NOTIFY stateChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY stateChanged)

public:
    enum class State { list, edit, add };
    Q_ENUM(State)

    explicit ParticipantsListModel(QObject *parent = nullptr);

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    ParticipantRowsModel *rows() const { return m_rows; }
    QList<Participant> filteredParticipants() const;
    bool showsAddRow() const;
    QString addRowText() const;
    QString inlineEditingId() const { return m_inlineEditing ? m_inlineEditing->id : QString(); }
    bool inlineAdding() const { return m_inlineAdding; }
    bool isInlineFormShown() const { return m_inlineEditing.has_value() || m_inlineAdding; }
    State state() const;
    QString headerTitle() const;

    ParticipantsNavigator *navigator() const { return m_navigator; }
    void setNavigator(ParticipantsNavigator *navigator);

    Q_INVOKABLE void addFromQuery();
    // A click on a row's avatar and name: that person's page; nothing for the user.
    Q_INVOKABLE void select(const QString &participantId);
    // Refuses the user's own entry.
    Q_INVOKABLE void remove(const QString &participantId);
    Q_INVOKABLE void startEditing(const QString &participantId);
    Q_INVOKABLE void startAdding();
    Q_INVOKABLE void endEditing();
    Q_INVOKABLE void endAdding();
    Q_INVOKABLE void backToList();

signals:
    void queryChanged();
    void navigatorChanged();
    void rowsChanged();
    void stateChanged();

private:
    void refresh();

    ParticipantRowsModel *m_rows;
    QPointer<ParticipantsNavigator> m_navigator;
    QString m_query;
    std::optional<Participant> m_inlineEditing;
    bool m_inlineAdding = false;
};
