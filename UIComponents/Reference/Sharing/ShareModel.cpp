/*
 * Holds the state of a share popover: who has access and in what role, the search text, the link
 * scope and the "copied" label. appear() starts a session by loading the people from the store.
 * Suggestions, typed text and the internal group all end in grantAccess(), which refuses
 * duplicates by grant key and adds a row to the grants model. Suggestions are computed on each
 * read from the directory, the query and the grants, so a change to one of these has to announce
 * suggestionsChanged. Timed steps are kept in the model and cancelled when it is destroyed.
 */
#include "Sharing/ShareModel.h"

#include "Foundation/DelayScheduler.h"
#include "Foundation/TextTrim.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSet>
#include <QUuid>

namespace {

QString freshId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

Participant directoryPerson(const QString &name, const QString &local)
{
    Participant p;
    p.id = freshId();
    p.name = name;
    p.email = local + QLatin1Char('@') + ShareModel::mailDomain();
    return p;
}

// The default target of copyShareLink(), until setClipboardWriter() replaces it.
void writeSystemClipboard(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
}

} // namespace

// ---- Grants ----

int ShareGrantsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a row has no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : int(m_grants.size());
}

QVariant ShareGrantsModel::data(const QModelIndex &index, int role) const
{
    // Refuses an index that is past the end, has a parent or belongs to another model, which keeps
    // at() below in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Grant &g = m_grants.at(index.row());
    switch (role) {
    case KeyRole: return ShareModel::grantKey(g.person);
    case NameRole: return g.person.name;
    case IsMeRole: return g.person.isMe;
    // The fallback serves only a person with no e-mail at all; an empty one is returned as it is.
    case AddressRole: return g.person.email ? *g.person.email : ShareModel::fallbackEmail(g.person.name);
    case PhotoUrlRole: return g.person.photoURL.value_or(QUrl());
    case RoleRole: return g.role;
    case RoleLabelRole: return ShareModel::roleLabel(ShareModel::ShareRole(g.role));
    }
    return {};
}

QHash<int, QByteArray> ShareGrantsModel::roleNames() const
{
    return {{KeyRole, "key"},           {NameRole, "name"}, {IsMeRole, "isMe"},          {AddressRole, "address"},
            {PhotoUrlRole, "photoURL"}, {RoleRole, "role"}, {RoleLabelRole, "roleLabel"}};
}

// Views must be told before and after the data changes, and countChanged follows once count()
// gives the new value. append() and removeAt() keep the same order.
void ShareGrantsModel::reset(const QList<Grant> &grants)
{
    beginResetModel();
    m_grants = grants;
    endResetModel();
    emit countChanged();
}

void ShareGrantsModel::append(const Grant &grant)
{
    // First and last are both the size before the insertion: with three rows, the new one is
    // announced as row 3.
    beginInsertRows({}, int(m_grants.size()), int(m_grants.size()));
    m_grants.append(grant);
    endInsertRows();
    emit countChanged();
}

// The row must exist; it is not checked here.
void ShareGrantsModel::setRole(int row, int role)
{
    if (m_grants[row].role == role)
        return;
    m_grants[row].role = role;
    const QModelIndex at = index(row);
    // The label is derived from the role, so both are named as changed.
    emit dataChanged(at, at, {RoleRole, RoleLabelRole});
}

void ShareGrantsModel::removeAt(int row)
{
    beginRemoveRows({}, row, row);
    m_grants.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

// ---- Share model ----

ShareModel::ShareModel(QObject *parent)
    : ShareModel(DelayScheduler::qtTimers(), parent)
{
}

// The scheduler is kept by reference and must outlive the model.
ShareModel::ShareModel(DelayScheduler &timers, QObject *parent)
    : QObject(parent)
    , m_timers(timers)
    , m_writeClipboard(writeSystemClipboard)
    , m_access(new ShareGrantsModel(this))
{
    // Puts an owner row in place at once, so the access list is not empty before appear().
    setPeople({}, Participant::me(QStringLiteral("Me")));
    // A granted person leaves the suggestions and a removed one may return, so each change of
    // access refreshes them too.
    connect(this, &ShareModel::accessChanged, this, &ShareModel::suggestionsChanged);
}

ShareModel::~ShareModel()
{
    // The scheduled callbacks capture this, so none may run once the model is gone.
    for (const auto &call : m_pending)
        call->cancel();
}

// The ids are random but made just once, on the first call. grantSuggestion() relies on that: an
// id handed to QML earlier must still match the same person.
const QList<Participant> &ShareModel::directory()
{
    static const QList<Participant> people = {
        directoryPerson(QStringLiteral("Maren Holt"), QStringLiteral("maren")),
        directoryPerson(QStringLiteral("Theo Vance"), QStringLiteral("theo")),
        directoryPerson(QStringLiteral("Nadia Brooks"), QStringLiteral("nadia")),
        directoryPerson(QStringLiteral("Felix Moreau"), QStringLiteral("felix")),
        directoryPerson(QStringLiteral("Yuki Tanaka"), QStringLiteral("yuki")),
        directoryPerson(QStringLiteral("Rafael Ortiz"), QStringLiteral("rafael")),
        directoryPerson(QStringLiteral("Elise Novak"), QStringLiteral("elise")),
    };
    return people;
}

QString ShareModel::mailDomain()
{
    // A reserved name: the mock addresses reach no real host.
    return QStringLiteral("northwind.example");
}

QString ShareModel::shareLink()
{
    return QStringLiteral("https://velmora.example/notes/shared/7c3e9a");
}

QString ShareModel::grantKey(const Participant &person)
{
    return person.matchKey();
}

QString ShareModel::fallbackEmail(const QString &name)
{
    // "Ada Byron" gives the local part "ada"; doubled or leading spaces do not count as words.
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString local = words.isEmpty() ? QStringLiteral("user") : words.first().toLower();
    return local + QLatin1Char('@') + mailDomain();
}

QString ShareModel::roleLabel(ShareRole role)
{
    switch (role) {
    case ShareRole::owner: return tr("Owner");
    case ShareRole::canEdit: return tr("Can edit");
    case ShareRole::canView: return tr("Can view");
    }
    // Reached only by a number that is none of the three roles, which is possible because data()
    // casts a stored int.
    return QString();
}

// The match is exact and case-sensitive, and no default role is assumed for other text.
std::optional<ShareModel::ShareRole> ShareModel::roleFromRaw(const QString &raw)
{
    if (raw == QLatin1String("owner"))
        return ShareRole::owner;
    if (raw == QLatin1String("canEdit"))
        return ShareRole::canEdit;
    if (raw == QLatin1String("canView"))
        return ShareRole::canView;
    return std::nullopt;
}

QString ShareModel::scopeLabelFor(LinkScope scope)
{
    return scope == LinkScope::anyone ? tr("Anyone with the link") : tr("Only people invited");
}

QString ShareModel::scopeIcon() const
{
    return m_scope == LinkScope::anyone ? QStringLiteral("globe") : QStringLiteral("lock");
}

int ShareModel::dropdownHeightFor(int suggestions)
{
    // One suggestion gives 56 and four give 200; five would give 248 and are cut to 224. None
    // still gives 8.
    return std::min(std::min(suggestions, 8) * rowHeight + 8, 224);
}

// Drops all earlier grants. The internal people are only remembered, not granted, and count as
// pending until a grant adds them.
void ShareModel::setPeople(const QList<Participant> &internal, const Participant &currentUser)
{
    m_internal = internal;
    m_currentUser = currentUser;
    m_access->reset({{currentUser, int(ShareRole::owner)}});
    emit accessChanged();
}

void ShareModel::setStore(ParticipantsDirectory *store)
{
    if (m_store == store)
        return;
    m_store = store;
    emit storeChanged();
}

void ShareModel::setNoteId(const QString &noteId)
{
    if (m_noteId == noteId)
        return;
    m_noteId = noteId;
    emit noteIdChanged();
}

void ShareModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    emit queryChanged();
    emit suggestionsChanged();
}

void ShareModel::setSearchFocused(bool focused)
{
    if (m_searchFocused == focused)
        return;
    m_searchFocused = focused;
    emit searchFocusedChanged();
    emit suggestionsChanged();
}

// Called only by the timer in appear(), with true, so once armed the model stays armed.
void ShareModel::setArmed(bool armed)
{
    if (m_armed == armed)
        return;
    m_armed = armed;
    emit armedChanged();
    emit suggestionsChanged();
}

bool ShareModel::isGranted(const QString &key) const
{
    const auto &grants = m_access->grants();
    return std::any_of(grants.begin(), grants.end(), [&](const auto &g) { return grantKey(g.person) == key; });
}

// Looks for the text anywhere in name or address, ignoring case; an empty query lists everyone not
// yet granted. "holt" finds Maren Holt, while "ort" finds all who are left, because it occurs in
// the mail domain.
QList<Participant> ShareModel::suggestions() const
{
    const QString q = trimSpacesAndTabs(m_query).toLower();
    QList<Participant> out;
    for (const Participant &p : directory()) {
        if (isGranted(grantKey(p)))
            continue;
        if (q.isEmpty() || p.name.toLower().contains(q) || (p.email && p.email->toLower().contains(q)))
            out.append(p);
    }
    return out;
}

QVariantList ShareModel::suggestionsList() const
{
    QVariantList list;
    // The same limit of eight as in dropdownHeightFor(), so the height fits the rows handed out.
    for (const Participant &p : suggestions().mid(0, 8)) {
        list.append(QVariantMap{{QStringLiteral("id"), p.id},
                                {QStringLiteral("name"), p.name},
                                {QStringLiteral("address"), p.email.value_or(fallbackEmail(p.name))}});
    }
    return list;
}

bool ShareModel::showSuggestions() const
{
    return m_armed && m_searchFocused && !suggestions().isEmpty();
}

// Tells whether submitInvite() would find someone to grant, so both must keep the same tests. A
// name has to match from its start: "ma" allows inviting Maren Holt while she has no grant, but
// "holt" does not, although it brings her up as a suggestion.
bool ShareModel::canInvite() const
{
    const QString t = trimSpacesAndTabs(m_query);
    if (t.contains(QLatin1Char('@')))
        return true;
    if (t.isEmpty())
        return false;
    const QString lower = t.toLower();
    const QList<Participant> found = suggestions();
    return std::any_of(found.begin(), found.end(), [&](const Participant &p) { return p.name.toLower().startsWith(lower); });
}

Participant ShareModel::storedPerson(const Participant &person)
{
    if (person.email)
        return person;
    // Only the name is carried over; apart from the new id and address, the fields keep their
    // defaults.
    Participant stored;
    stored.id = freshId();
    stored.name = person.name;
    stored.email = fallbackEmail(person.name);
    return stored;
}

// Has to predict the key storedPerson() will lead to. For "Ada Byron" without e-mail, grantKey()
// gives the lower-cased name, but her grant is filed under the fallback address, so comparing by
// name would leave her pending after she was granted.
QList<Participant> ShareModel::pendingInternalParticipants() const
{
    QList<Participant> out;
    for (const Participant &p : m_internal) {
        // A person without e-mail is keyed by the address a grant would give them.
        const QString key = p.email ? grantKey(p) : fallbackEmail(p.name).toLower();
        if (!isGranted(key))
            out.append(p);
    }
    return out;
}

void ShareModel::appear()
{
    setSearchFocused(false);
    keep(m_timers.schedule(std::chrono::milliseconds(0), [this] { setSearchFocused(false); }));
    keep(m_timers.schedule(std::chrono::milliseconds(armDelayMs), [this] { setArmed(true); }));
    // Without a store, people and grants stay as they are, at first the lone "Me" from the
    // constructor.
    if (!m_store)
        return;
    // The owner is the user's own entry of the note, else a plain "Me".
    const QUuid id = QUuid::fromString(m_noteId);
    // An empty or malformed id parses to a null QUuid and is passed on as a default NoteId.
    const ParticipantsDirectory::NoteId note = id.isNull() ? ParticipantsDirectory::NoteId{} : ParticipantsDirectory::NoteId{id};
    QList<Participant> internal;
    std::optional<Participant> user;
    // The first entry marked isMe becomes the owner; a further one is dropped, neither owner nor
    // internal.
    for (const Participant &p : m_store->participants(note)) {
        if (!p.isMe)
            internal.append(p);
        else if (!user)
            user = p;
    }
    // This also clears the grants, so with a store each appear() starts over.
    setPeople(internal, user.value_or(Participant::me(QStringLiteral("Me"))));
}

void ShareModel::submitInvite()
{
    const QString t = trimSpacesAndTabs(m_query);
    if (t.isEmpty())
        return;
    const QString lower = t.toLower();
    // Names go before addresses: the first suggestion in directory order whose name starts with
    // the text wins.
    for (const Participant &p : suggestions()) {
        if (p.name.toLower().startsWith(lower)) {
            grantAccess(p);
            return;
        }
    }
    if (!t.contains(QLatin1Char('@')))
        return;
    Participant typed;
    typed.id = freshId();
    typed.name = t;
    // Lower-cased like the grant keys, so typing a directory person's address takes that person's
    // key and removes them from the suggestions.
    typed.email = lower;
    grantAccess(typed);
}

// Searches the whole directory, not the current suggestions. grantAccess() stops a person who is
// already granted, and an unknown id does nothing.
void ShareModel::grantSuggestion(const QString &personId)
{
    for (const Participant &p : directory()) {
        if (p.id == personId) {
            grantAccess(p);
            return;
        }
    }
}

void ShareModel::grantAccess(const Participant &person)
{
    // Must come before the check, since the fallback address added here decides the key.
    const Participant stored = storedPerson(person);
    // A duplicate changes nothing, so the query and the focus stay as well.
    if (isGranted(grantKey(stored)))
        return;
    m_access->append({stored, int(ShareRole::canView)});
    emit accessChanged();
    setQuery(QString());
    setSearchFocused(false);
}

void ShareModel::shareWithEveryone()
{
    // The pending list is a separate copy made once, so grants added in the loop do not disturb
    // it. Two people with the same key end up as one row.
    for (const Participant &p : pendingInternalParticipants())
        grantAccess(p);
}

void ShareModel::dismissSuggestions()
{
    setSearchFocused(false);
}

void ShareModel::setRole(const QString &key, ShareRole role)
{
    const auto &grants = m_access->grants();
    for (int i = 0; i < grants.size(); ++i) {
        // The owner's row has no menu, and no choice makes another owner.
        if (grantKey(grants.at(i).person) == key && grants.at(i).role != int(ShareRole::owner) && role != ShareRole::owner) {
            m_access->setRole(i, int(role));
            emit accessChanged();
            break;
        }
    }
    // Runs also when no row matched or the role was refused.
    setOpenRoleMenuFor(QString());
}

void ShareModel::removeAccess(const QString &key)
{
    bool removed = false;
    // Goes from the end, because a removal shifts only rows already visited.
    for (int i = int(m_access->grants().size()) - 1; i >= 0; --i) {
        const auto &g = m_access->grants().at(i);
        if (grantKey(g.person) == key && g.role != int(ShareRole::owner)) {
            m_access->removeAt(i);
            removed = true;
        }
    }
    if (removed)
        emit accessChanged();
    setOpenRoleMenuFor(QString());
}

void ShareModel::setShowScopeMenu(bool show)
{
    if (m_showScopeMenu == show)
        return;
    m_showScopeMenu = show;
    emit showScopeMenuChanged();
}

void ShareModel::chooseScope(LinkScope scope)
{
    if (m_scope != scope) {
        m_scope = scope;
        emit scopeChanged();
    }
    // Choosing the present scope sends no scopeChanged but still closes the menu.
    setShowScopeMenu(false);
}

// One key serves all rows, so opening another row's menu closes the first.
void ShareModel::setOpenRoleMenuFor(const QString &key)
{
    if (m_openRoleMenuFor == key)
        return;
    m_openRoleMenuFor = key;
    emit openRoleMenuForChanged();
}

void ShareModel::setCopied(bool copied)
{
    if (m_copied == copied)
        return;
    m_copied = copied;
    emit copiedChanged();
}

// With presses at 0 and 1000 ms, the label turns back at 1600 ms; the second timer, at 2600 ms,
// then finds nothing to change.
void ShareModel::copyShareLink()
{
    // An empty writer is allowed; the label changes all the same.
    if (m_writeClipboard)
        m_writeClipboard(shareLink());
    setCopied(true);
    // Each press has its own step; the first to end turns the label back.
    keep(m_timers.schedule(std::chrono::milliseconds(copiedMs), [this] { setCopied(false); }));
}

// Finished calls stay here too, so the destructor also calls cancel() on those that have already
// run.
void ShareModel::keep(std::unique_ptr<ScheduledCall> call)
{
    m_pending.push_back(std::move(call));
}
