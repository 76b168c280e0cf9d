/*
 * Keeps the ask bar's typed text, attachments and open state, and derives from them which rows the
 * bar shows. Setters return early on an unchanged value, which also stops the mutual calls between
 * setUserOpened(), setExpanded() and setFocused(). Attachment changes reach the bar through the
 * list model's row signals, and a change to an input of the derived properties ends in
 * derivedChanged. Text leaves through the submitted signal, from the input or from a history
 * title.
 */
#include "AskAIWindows/AskAnythingBarModel.h"

#include "Kit/FolderStyle.h"

#include <algorithm>

namespace AskAttachments {

const std::vector<AskAttachment> &samples()
{
    static const std::vector<AskAttachment> list = {
        {QUuid::createUuid(), QStringLiteral("Reconciliation Bar Opener.png"), QStringLiteral("6C8EF5"), QStringLiteral("photo")},
        {QUuid::createUuid(), QStringLiteral("Product website screenshot 2025-06-02.png"), QStringLiteral("5BC0A8"), QStringLiteral("photo")},
        {QUuid::createUuid(), QStringLiteral("Q3-strategy-deck.pdf"), QStringLiteral("EC6F6F"), QStringLiteral("doc.richtext")},
        {QUuid::createUuid(), QStringLiteral("meeting-recording.m4a"), QStringLiteral("A78BFA"), QStringLiteral("waveform")},
    };
    return list;
}

// Samples are compared by name because addSampleAttachment() gives each copy a new id.
AskAttachment nextSample(const std::vector<AskAttachment> &current)
{
    const auto &list = samples();
    for (const auto &sample : list) {
        const bool present = std::any_of(current.begin(), current.end(),
                                         [&](const AskAttachment &a) { return a.name == sample.name; });
        if (!present)
            return sample;
    }
    // With all four names present, a count of 4 gives index 0 and a count of 5 gives index 1, so
    // the samples repeat in order.
    return list[current.size() % list.size()];
}

} // namespace AskAttachments

void AskAttachmentsModel::append(AskAttachment attachment)
{
    const int row = int(m_items.size());
    beginInsertRows({}, row, row);
    m_items.push_back(std::move(attachment));
    endInsertRows();
}

void AskAttachmentsModel::remove(const QUuid &id)
{
    // Walks backwards so that erasing a row does not shift the rows still to be checked.
    for (int row = int(m_items.size()) - 1; row >= 0; --row) {
        if (m_items[std::size_t(row)].id != id)
            continue;
        beginRemoveRows({}, row, row);
        m_items.erase(m_items.begin() + row);
        endRemoveRows();
    }
}

void AskAttachmentsModel::clear()
{
    // An empty list has no valid row range to announce: the last row would be -1.
    if (m_items.empty())
        return;
    beginRemoveRows({}, 0, int(m_items.size()) - 1);
    m_items.clear();
    endRemoveRows();
}

int AskAttachmentsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant AskAttachmentsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AskAttachment &a = m_items[std::size_t(index.row())];
    switch (role) {
    case AttachmentIdRole: return a.id.toString(QUuid::WithoutBraces);
    case Qt::DisplayRole:
    case NameRole: return a.name;
    case TintRole: return folderColorFromHex(a.tintHex);
    case SymbolRole: return a.icon;
    default: return {};
    }
}

QHash<int, QByteArray> AskAttachmentsModel::roleNames() const
{
    return {{AttachmentIdRole, "attachmentId"}, {NameRole, "name"}, {TintRole, "tint"}, {SymbolRole, "symbol"}};
}

AskAnythingBarModel::AskAnythingBarModel(QObject *parent) : QObject(parent)
{
    // Listening to the model covers every route that adds or removes rows, including clear(),
    // which reports its whole range once.
    connect(&m_attachments, &QAbstractItemModel::rowsInserted, this, &AskAnythingBarModel::attachmentsChanged);
    connect(&m_attachments, &QAbstractItemModel::rowsRemoved, this, &AskAnythingBarModel::attachmentsChanged);
}

void AskAnythingBarModel::attachmentsChanged()
{
    emit attachmentCountChanged();
    emit derivedChanged();
}

void AskAnythingBarModel::setPrompts(const QStringList &prompts)
{
    if (prompts == m_prompts)
        return;
    m_prompts = prompts;
    emit promptsChanged();
    emit derivedChanged();
}

void AskAnythingBarModel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    emit derivedChanged();
}

void AskAnythingBarModel::setShowHistory(bool show)
{
    if (show == m_showHistory)
        return;
    m_showHistory = show;
    emit showHistoryChanged();
}

// Focus arriving while the pointer is over the bar opens it; focus from the
// keyboard alone does not, and losing focus changes nothing.
void AskAnythingBarModel::setFocused(bool focused)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    emit focusedChanged();
    if (m_focused && m_hovering)
        setUserOpened(true);
}

// Opening from here also focuses the bar: setExpanded() runs, finds m_userOpened already set, and
// goes on to setFocused().
void AskAnythingBarModel::setUserOpened(bool opened)
{
    if (opened == m_userOpened)
        return;
    m_userOpened = opened;
    emit userOpenedChanged();
    emit derivedChanged();
    if (m_expanded != m_userOpened)
        setExpanded(m_userOpened);
}

// The host's flag: opening or closing from outside also gives or takes the focus.
void AskAnythingBarModel::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    emit expandedChanged();
    // m_expanded is already updated here, so setUserOpened() sees both flags equal and does not
    // call back.
    setUserOpened(expanded);
    setFocused(expanded);
}

// Does not open the bar by itself; setFocused() reads this flag at the moment focus arrives, so
// hovering has to come first.
void AskAnythingBarModel::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    emit hoveringChanged();
}

bool AskAnythingBarModel::hasText() const { return !m_text.trimmed().isEmpty(); }

// Content holds the bar open even when m_userOpened is false: "hi" does, while spaces alone do
// not.
bool AskAnythingBarModel::isOpen() const { return m_userOpened || hasText() || attachmentCount() > 0; }

// Attachments take the place of the prompts, so the two rows are not shown together.
bool AskAnythingBarModel::showsPromptRow() const { return isOpen() && !m_prompts.isEmpty() && attachmentCount() == 0; }

bool AskAnythingBarModel::showsAttachmentRow() const { return attachmentCount() > 0; }

bool AskAnythingBarModel::showsUpperRow() const { return showsPromptRow() || showsAttachmentRow(); }

void AskAnythingBarModel::submit()
{
    if (!hasText())
        return;
    // The copy keeps the signal's argument unchanged even if a connected slot edits the text.
    const QString sent = m_text;
    emit submitted(sent);
    // Cleared after the signal, so direct listeners can still read the attachments, which the
    // signal does not carry. m_userOpened is left alone, so a bar the user opened stays open.
    setText(QString());
    m_attachments.clear();
}

void AskAnythingBarModel::addSampleAttachment()
{
    AskAttachment next = AskAttachments::nextSample(m_attachments.items());
    next.id = QUuid::createUuid();
    m_attachments.append(next);
}

void AskAnythingBarModel::removeAttachment(const QString &id)
{
    // Text that is not a UUID becomes a null id, which matches no attachment made by
    // addSampleAttachment().
    removeAttachment(QUuid::fromString(id));
}

void AskAnythingBarModel::removeAttachment(const QUuid &id)
{
    m_attachments.remove(id);
}

void AskAnythingBarModel::chooseHistory(const QString &title)
{
    setShowHistory(false);
    emit submitted(title);
}

void AskAnythingBarModel::clickInput()
{
    setUserOpened(true);
    // Needed when the bar is already opened but has lost focus: setUserOpened() then returns early
    // and focuses nothing.
    setFocused(true);
}
