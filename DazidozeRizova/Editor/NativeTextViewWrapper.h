#pragma once

#include "CodeBlockSelectionModel.h"
#include "EditorContextMenu.h"
#include "EditorSpelling.h"
#include "NativeTextView.h"
#include "NativeTextViewCoordinator.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace DazidozeRizova {

// The markdown editor as a component of the declarative UI: it takes the
// host's text and document identity, pushes them into the text view without
// fighting the user's typing, hands every edit back tagged with its
// document, and keeps a scroll position and an undo history per document.
class NativeTextViewWrapper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString documentId READ documentId WRITE setDocumentId NOTIFY documentIdChanged)
    Q_PROPERTY(QString fontName READ fontName WRITE setFontName NOTIFY fontChanged)
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY fontChanged)
    Q_PROPERTY(bool editable READ editable WRITE setEditable NOTIFY editableChanged)
    Q_PROPERTY(QString placeholder READ placeholder WRITE setPlaceholder NOTIFY placeholderChanged)
    Q_PROPERTY(bool darkAppearance READ darkAppearance WRITE setDarkAppearance NOTIFY appearanceChanged)
    Q_PROPERTY(bool rawSourceMode READ rawSourceMode WRITE setRawSourceMode NOTIFY rawSourceModeChanged)
    Q_PROPERTY(bool fitsContent READ fitsContent WRITE setFitsContent NOTIFY fitsContentChanged)
    Q_PROPERTY(QStringList retainedScrollDocumentIds READ retainedScrollDocumentIds WRITE setRetainedScrollDocumentIds
                   NOTIFY retainedScrollDocumentIdsChanged)
    Q_PROPERTY(DazidozeRizova::NativeTextView *textView READ textView CONSTANT)
    Q_PROPERTY(DazidozeRizova::CodeBlockSelectionModel *codeBlocks READ codeBlocks CONSTANT)
    Q_PROPERTY(QColor bodyTextColor READ bodyTextColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor mutedTextColor READ mutedTextColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor caretColor READ caretColor NOTIFY appearanceChanged)
    Q_PROPERTY(bool wikiLinkActive READ wikiLinkActive NOTIFY wikiLinkActiveChanged)
    Q_PROPERTY(QString pendingLinkConfirmation READ pendingLinkConfirmation NOTIFY pendingLinkConfirmationChanged)
    Q_PROPERTY(qreal textInsetHorizontal READ textInsetHorizontal NOTIFY configurationChanged)
    Q_PROPERTY(qreal textInsetVertical READ textInsetVertical NOTIFY configurationChanged)
    Q_PROPERTY(qreal readingWidth READ readingWidth WRITE setReadingWidth NOTIFY configurationChanged)
    // Where undo histories are kept; none: the editor keeps its own.
    Q_PROPERTY(DazidozeRizova::EditorUndoHistories *undoHistories READ undoHistories WRITE setUndoHistories NOTIFY
                   undoHistoriesChanged)
    // The dictionary misspelt words are marked against; none: no marks.
    Q_PROPERTY(DazidozeRizova::EditorSpelling *spelling READ spelling WRITE setSpelling NOTIFY spellingChanged)
public:
    explicit NativeTextViewWrapper(QObject *parent = nullptr);
    ~NativeTextViewWrapper() override;

    QString text() const { return hostText; }
    void setText(const QString &text);
    QString documentId() const { return hostDocumentId; }
    void setDocumentId(const QString &id);
    QString fontName() const { return hostFontName; }
    void setFontName(const QString &name);
    qreal fontSize() const { return hostFontSize; }
    void setFontSize(qreal size);
    bool editable() const { return isEditable; }
    void setEditable(bool editable);
    QString placeholder() const { return placeholderText; }
    void setPlaceholder(const QString &text);
    bool darkAppearance() const { return dark; }
    void setDarkAppearance(bool dark);
    bool rawSourceMode() const { return config.rawSourceMode; }
    void setRawSourceMode(bool raw);
    bool fitsContent() const { return config.heightBehavior == MarkdownEditorConfiguration::HeightBehavior::fitsContent; }
    void setFitsContent(bool fits);
    QStringList retainedScrollDocumentIds() const { return retained.value_or(QStringList()); }
    void setRetainedScrollDocumentIds(const QStringList &ids);
    NativeTextView *textView() { return &view; }
    CodeBlockSelectionModel *codeBlocks() { return &blocks; }
    QColor bodyTextColor() const { return coordinator.configuration.theme.bodyText; }
    QColor mutedTextColor() const { return coordinator.configuration.theme.mutedText; }
    QColor caretColor() const { return isEditable ? bodyTextColor() : QColor(Qt::transparent); }
    bool wikiLinkActive() const { return coordinator.isWikiLinkActive; }
    QString pendingLinkConfirmation() const { return linkToConfirm; }
    qreal textInsetHorizontal() const { return config.textInsets.horizontal; }
    qreal textInsetVertical() const { return config.textInsets.vertical; }
    qreal readingWidth() const { return config.readingWidth.value_or(0); }
    // A fixed text column centred in the editor; 0 or less: none.
    void setReadingWidth(qreal width);
    EditorUndoHistories *undoHistories() const { return coordinator.sharedUndoHistories(); }
    void setUndoHistories(EditorUndoHistories *histories);
    EditorSpelling *spelling() const { return spellingSource; }
    void setSpelling(EditorSpelling *spelling);

    // A C++ host's full configuration: theme, services, styles and policies.
    void setConfiguration(const MarkdownEditorConfiguration &configuration);
    const MarkdownEditorConfiguration &configuration() const { return config; }
    NativeTextViewCoordinator &editorCoordinator() { return coordinator; }
    // Where pictures pasted into the editor are kept (the host's image store).
    void setPastedImageStore(std::shared_ptr<PastedImageStore> store) { view.imageStore = std::move(store); }

    // The host's answer to an inline picker: applied once per id, for the
    // document it names only, at the next update.
    Q_INVOKABLE void requestInlineReplacement(const QString &id, const QString &documentId, int displayLocation,
                                              int displayLength, const QString &placeholder,
                                              const QString &storageFragment, bool imageEmbed);
    void requestInlineReplacement(const InlineReplacementRequest &request);

    // The context menu for the selection as it stands: a list of
    // {action, title, enabled} maps (separators have no action), after the
    // host's `onBuildContextMenu` had its say.
    Q_INVOKABLE QVariantList contextMenuEntries();
    Q_INVOKABLE void triggerContextMenuAction(const QString &action);
    std::function<QList<ContextMenuEntry>(QList<ContextMenuEntry> entries, TextRange selection)> onBuildContextMenu;

    // Runs the pending update now (otherwise on the next turn).
    Q_INVOKABLE void update();
    // Hands the host the text the last edit left, now rather than on the
    // next turn (before a page that closes commits its note).
    Q_INVOKABLE void commitPendingText() { coordinator.flushPendingTextWrite(); }
    Q_INVOKABLE void confirmPendingLink();
    Q_INVOKABLE void cancelPendingLink();

signals:
    void textChanged();
    void documentIdChanged();
    void fontChanged();
    void editableChanged();
    void placeholderChanged();
    void appearanceChanged();
    void rawSourceModeChanged();
    void fitsContentChanged();
    void retainedScrollDocumentIdsChanged();
    void configurationChanged();
    void wikiLinkActiveChanged();
    void pendingLinkConfirmationChanged();
    void undoHistoriesChanged();
    void spellingChanged();
    // An edit of the document `documentId`, in storage form.
    void textEdited(const QString &documentId, const QString &text);
    void linkClicked(const QString &target);
    void caretRectChanged(const QRectF &rect);
    void inlineSelectionChanged(bool open, bool imageEmbed, int displayLocation, int displayLength,
                                const QString &placeholder);
    void scrollRequested(qreal y);

private:
    void scheduleUpdate();
    void applyTheme();

    NativeTextView view;
    NativeTextViewCoordinator coordinator;
    CodeBlockSelectionModel blocks;
    MarkdownEditorConfiguration config = MarkdownEditorConfiguration::defaults();
    QString hostText;
    QString hostDocumentId;
    QString hostFontName;
    qreal hostFontSize = 15;
    bool isEditable = true;
    QString placeholderText;
    bool dark = false;
    std::optional<QStringList> retained;
    std::optional<InlineReplacementRequest> pendingRequest;
    bool updatePending = false;
    bool rawModeChanged = false;
    QString linkToConfirm;
    std::shared_ptr<LinkOpener> opener;
    QPointer<EditorSpelling> spellingSource;
    // The misspelt word the open context menu offers corrections for.
    std::optional<NativeTextViewCoordinator::Misspelling> menuMisspelling;
};

} // namespace DazidozeRizova
