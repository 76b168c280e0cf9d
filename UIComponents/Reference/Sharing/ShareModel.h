#pragma once

#include "NoteData/Participant.h"
#include "NoteData/ParticipantsDirectory.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <vector>

class DelayScheduler;
class ScheduledCall;

// The people a note is shared with, one row per grant in the order the
// grants were made, the owner first.
class ShareGrantsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the share model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { KeyRole = Qt::UserRole + 1, NameRole, IsMeRole, AddressRole, PhotoUrlRole, RoleRole, RoleLabelRole };

    struct Grant
    {
        Participant person;
        int role = 0;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_grants.size()); }
    const QList<Grant> &grants() const { return m_grants; }

    void reset(const QList<Grant> &grants);
    void append(const Grant &grant);
    void setRole(int row, int role);
    void removeAt(int row);

signals:
    void countChanged();

private:
    QList<Grant> m_grants;
};

// The share popover of a reference note, over no server: people picked
// from a canned directory or typed as an address are granted the note with
// a role, the note's own participants in one step, a link scope chosen and
// a fixed link copied. Everything lives here and is gone with the popover,
// whose child this model is, its timers with it.
class ShareModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Read once, when the popover appears: the note's people make the owner
    // and the "Internal participants".
    Q_PROPERTY(ParticipantsDirectory *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString noteId READ noteId WRITE setNoteId NOTIFY noteIdChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool searchFocused READ searchFocused WRITE setSearchFocused NOTIFY searchFocusedChanged)
    Q_PROPERTY(bool armed READ armed NOTIFY armedChanged)
    // Each {id, name, address}, in the directory's order.
    Q_PROPERTY(QVariantList suggestions READ suggestionsList NOTIFY suggestionsChanged)
    Q_PROPERTY(bool showSuggestions READ showSuggestions NOTIFY suggestionsChanged)
    Q_PROPERTY(int dropdownHeight READ dropdownHeight NOTIFY suggestionsChanged)
    Q_PROPERTY(bool canInvite READ canInvite NOTIFY suggestionsChanged)
    Q_PROPERTY(bool showsInternalChip READ showsInternalChip NOTIFY accessChanged)
    Q_PROPERTY(ShareGrantsModel *access READ access CONSTANT)
    Q_PROPERTY(LinkScope scope READ scope NOTIFY scopeChanged)
    Q_PROPERTY(QString scopeLabel READ scopeLabel NOTIFY scopeChanged)
    Q_PROPERTY(QString scopeIcon READ scopeIcon NOTIFY scopeChanged)
    Q_PROPERTY(bool showScopeMenu READ showScopeMenu WRITE setShowScopeMenu NOTIFY showScopeMenuChanged)
    // The grant key of the row whose role menu is open, or "".
    Q_PROPERTY(QString openRoleMenuFor READ openRoleMenuFor WRITE setOpenRoleMenuFor NOTIFY openRoleMenuForChanged)
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)
    Q_PROPERTY(QString shareLink READ shareLink CONSTANT)
    Q_PROPERTY(int searchRowHeight MEMBER m_searchRowHeight CONSTANT)
    Q_PROPERTY(int rowHeight MEMBER m_rowHeight CONSTANT)

public:
    enum class ShareRole { owner, canEdit, canView };
    Q_ENUM(ShareRole)
    enum class LinkScope { anyone, invited };
    Q_ENUM(LinkScope)

    static constexpr int searchRowHeight = 44;
    static constexpr int rowHeight = 48;
    static constexpr int armDelayMs = 350;
    static constexpr int copiedMs = 1600;

    explicit ShareModel(QObject *parent = nullptr);
    ShareModel(DelayScheduler &timers, QObject *parent = nullptr);
    ~ShareModel() override;

    // The seven canned people, made once per process with fixed ids.
    static const QList<Participant> &directory();
    static QString mailDomain();
    // The e-mail lower-cased when there is one and it is not empty, else the name lower-cased.
    static QString grantKey(const Participant &person);
    // "first-word@domain", or "user@domain" for a name of no word.
    static QString fallbackEmail(const QString &name);
    static QString roleLabel(ShareRole role);
    static std::optional<ShareRole> roleFromRaw(const QString &raw);
    static QString scopeLabelFor(LinkScope scope);
    static int dropdownHeightFor(int suggestions);

    // The note's people other than the user, and the user, owner of the
    // note; the access list starts again with the owner alone.
    void setPeople(const QList<Participant> &internal, const Participant &currentUser);
    // Where the copied link goes (the system clipboard unless tests say).
    void setClipboardWriter(std::function<void(const QString &)> write) { m_writeClipboard = std::move(write); }

    ParticipantsDirectory *store() const { return m_store; }
    void setStore(ParticipantsDirectory *store);
    QString noteId() const { return m_noteId; }
    void setNoteId(const QString &noteId);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    bool searchFocused() const { return m_searchFocused; }
    void setSearchFocused(bool focused);
    bool armed() const { return m_armed; }
    QList<Participant> suggestions() const;
    QVariantList suggestionsList() const;
    bool showSuggestions() const;
    int dropdownHeight() const { return dropdownHeightFor(int(suggestions().size())); }
    bool canInvite() const;
    QList<Participant> pendingInternalParticipants() const;
    bool showsInternalChip() const { return !pendingInternalParticipants().isEmpty(); }
    ShareGrantsModel *access() const { return m_access; }
    LinkScope scope() const { return m_scope; }
    QString scopeLabel() const { return scopeLabelFor(m_scope); }
    QString scopeIcon() const;
    bool showScopeMenu() const { return m_showScopeMenu; }
    void setShowScopeMenu(bool show);
    QString openRoleMenuFor() const { return m_openRoleMenuFor; }
    void setOpenRoleMenuFor(const QString &key);
    bool copied() const { return m_copied; }
    static QString shareLink();

    // The popover is shown: the field loses focus now and on the next
    // turn, and suggestions may show 0.35 s later.
    Q_INVOKABLE void appear();
    // Return in the field and the Share button.
    Q_INVOKABLE void submitInvite();
    // A suggestion row, by the directory person's id.
    Q_INVOKABLE void grantSuggestion(const QString &personId);
    void grantAccess(const Participant &person);
    // The "Internal participants" chip.
    Q_INVOKABLE void shareWithEveryone();
    // A tap beside the dropdown.
    Q_INVOKABLE void dismissSuggestions();
    // The role menu's choices; each closes the menu.
    Q_INVOKABLE void setRole(const QString &key, ShareRole role);
    Q_INVOKABLE void removeAccess(const QString &key);
    // The scope menu's choice; it closes the menu.
    Q_INVOKABLE void chooseScope(LinkScope scope);
    Q_INVOKABLE void copyShareLink();
    Q_INVOKABLE QString labelForScope(LinkScope scope) const { return scopeLabelFor(scope); }

signals:
    void storeChanged();
    void noteIdChanged();
    void queryChanged();
    void searchFocusedChanged();
    void armedChanged();
    void suggestionsChanged();
    void accessChanged();
    void scopeChanged();
    void showScopeMenuChanged();
    void openRoleMenuForChanged();
    void copiedChanged();

private:
    bool isGranted(const QString &key) const;
    // The person a grant stores: one without e-mail gets a fresh id and the fallback address.
    static Participant storedPerson(const Participant &person);
    void setArmed(bool armed);
    void setCopied(bool copied);
    void keep(std::unique_ptr<ScheduledCall> call);

    DelayScheduler &m_timers;
    std::vector<std::unique_ptr<ScheduledCall>> m_pending;
    std::function<void(const QString &)> m_writeClipboard;
    QPointer<ParticipantsDirectory> m_store;
    QString m_noteId;
    QList<Participant> m_internal;
    Participant m_currentUser;
    ShareGrantsModel *m_access;
    QString m_query;
    bool m_searchFocused = false;
    bool m_armed = false;
    LinkScope m_scope = LinkScope::anyone;
    bool m_showScopeMenu = false;
    QString m_openRoleMenuFor;
    bool m_copied = false;
    const int m_searchRowHeight = searchRowHeight;
    const int m_rowHeight = rowHeight;
};
