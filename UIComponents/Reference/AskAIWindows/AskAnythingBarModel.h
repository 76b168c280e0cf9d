#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <vector>

// A file on the bar, taken from the fixed samples (nothing is read or sent).
struct AskAttachment
{
    QUuid id;
    QString name;
    QString tintHex; // six hex digits, no "#"
    QString icon;

    friend bool operator==(const AskAttachment &, const AskAttachment &) = default;
};

namespace AskAttachments {
// The four samples new attachments copy.
const std::vector<AskAttachment> &samples();
// The sample the next attach copies: the first whose name is not on the bar
// yet, else the one at (count mod 4).
AskAttachment nextSample(const std::vector<AskAttachment> &current);
} // namespace AskAttachments

// The bar's attachments, in the order they were added.
class AskAttachmentsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The ask bar owns its attachments")
public:
    enum Role { AttachmentIdRole = Qt::UserRole + 1, NameRole, TintRole, SymbolRole };
    using QAbstractListModel::QAbstractListModel;

    const std::vector<AskAttachment> &items() const { return m_items; }
    void append(AskAttachment attachment);
    // Every attachment with that id; the rest keep their order.
    void remove(const QUuid &id);
    void clear();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<AskAttachment> m_items;
};

// The ask-anything bar's state: what is typed and attached, whether the user
// opened it, and the shape and rows that follow. The host hands it the quick
// prompts and mirrors `expanded` both ways; the bar reports submitted text.
class AskAnythingBarModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList prompts READ prompts WRITE setPrompts NOTIFY promptsChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(AskAttachmentsModel *attachments READ attachments CONSTANT)
    Q_PROPERTY(int attachmentCount READ attachmentCount NOTIFY attachmentCountChanged)
    Q_PROPERTY(bool showHistory READ showHistory WRITE setShowHistory NOTIFY showHistoryChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY focusedChanged)
    Q_PROPERTY(bool userOpened READ userOpened WRITE setUserOpened NOTIFY userOpenedChanged)
    Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY hoveringChanged)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    Q_PROPERTY(bool hasText READ hasText NOTIFY derivedChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY derivedChanged)
    Q_PROPERTY(bool showsPromptRow READ showsPromptRow NOTIFY derivedChanged)
    Q_PROPERTY(bool showsAttachmentRow READ showsAttachmentRow NOTIFY derivedChanged)
    Q_PROPERTY(bool showsUpperRow READ showsUpperRow NOTIFY derivedChanged)
public:
    explicit AskAnythingBarModel(QObject *parent = nullptr);

    QStringList prompts() const { return m_prompts; }
    void setPrompts(const QStringList &prompts);
    QString text() const { return m_text; }
    void setText(const QString &text);
    AskAttachmentsModel *attachments() { return &m_attachments; }
    int attachmentCount() const { return int(m_attachments.items().size()); }
    bool showHistory() const { return m_showHistory; }
    void setShowHistory(bool show);
    bool focused() const { return m_focused; }
    void setFocused(bool focused);
    bool userOpened() const { return m_userOpened; }
    void setUserOpened(bool opened);
    bool hovering() const { return m_hovering; }
    void setHovering(bool hovering);
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    bool hasText() const;
    bool isOpen() const;
    bool showsPromptRow() const;
    bool showsAttachmentRow() const;
    bool showsUpperRow() const;

    // Hands the typed text over untrimmed and empties the bar; blank text
    // sends nothing.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void addSampleAttachment();
    Q_INVOKABLE void removeAttachment(const QString &id);
    void removeAttachment(const QUuid &id);
    // A chat picked from the history: the popover closes and its title is
    // sent; what is typed and attached stays.
    Q_INVOKABLE void chooseHistory(const QString &title);
    // A click in the input row opens the bar and focuses its field.
    Q_INVOKABLE void clickInput();

signals:
    void promptsChanged();
    void textChanged();
    void attachmentCountChanged();
    void showHistoryChanged();
    void focusedChanged();
    void userOpenedChanged();
    void hoveringChanged();
    void expandedChanged();
    void derivedChanged();
    void submitted(const QString &text);

private:
    void attachmentsChanged();

    AskAttachmentsModel m_attachments;
    QStringList m_prompts;
    QString m_text;
    bool m_showHistory = false;
    bool m_focused = false;
    bool m_userOpened = false;
    bool m_hovering = false;
    bool m_expanded = false;
};
