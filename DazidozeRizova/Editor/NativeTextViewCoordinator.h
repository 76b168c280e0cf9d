#pragma once

#include "CoordinatorState.h"
#include "EditorSpelling.h"
#include "EditorTextView.h"
#include "EditorTypes.h"
#include "EditorUndoHistories.h"
#include "EditorUndoManager.h"
#include "FindReplace.h"
#include "LayoutBridge.h"
#include "MarkdownFormattingCommands.h"
#include "SpellChecker.h"
#include "Parsing/MarkdownToken.h"
#include "Styling/ImageEmbedReference.h"
#include "Styling/MarkdownASTStyler.h"
#include "Styling/MarkdownEditorConfiguration.h"
#include "Styling/MarkdownStyler.h"
#include "Styling/WikiLinkService.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <QPointer>
#include <QSet>
#include <QTextBlock>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace DazidozeRizova {

class DocumentUndo;
class EditorLinks;
class EditorSelection;
class EditorStyling;
class LayoutReveal;

// How the selection last moved: the coordinator reveals and restyles
// differently for typing, clicks and drag selections.
enum class SelectionCause { none, keyDown, mouseDown, mouseUp, drag };

// Where a followed link goes. Web and mail addresses open on the desktop at
// once; any other scheme is asked about first.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void open(const QUrl &url) = 0;
    virtual void confirmThenOpen(const QUrl &url) = 0;
};

// Posts editor notices (bold, italic, highlight at the selection) to every
// listener in the process, scoped by the bus names of the configuration.
class MarkdownEditorNotificationCenter : public QObject {
    Q_OBJECT
public:
    static MarkdownEditorNotificationCenter &instance();
    void post(const MarkdownEditorBusMessage &message) { emit posted(message); }
signals:
    void posted(const DazidozeRizova::MarkdownEditorBusMessage &message);
};

// The per-editor state behind the text view: keeps the document's markdown
// styled as the user types and moves the caret, converts between display and
// storage text, hands edits to the host and reports geometry for the host's
// chrome. Each concern is a part of its own (styling, selection and the link
// picker, links, find and replace, spelling, undo, the staged layout of a
// long note); the coordinator owns them and wires the view's reports to them.
class NativeTextViewCoordinator : public QObject {
    Q_OBJECT
public:
    struct ParsedDocument {
        QList<MarkdownToken> tokens;
        QList<MarkdownToken> codeTokens;
        QList<MarkdownToken> latexTokens;
        QList<MarkdownToken> blockLatexTokens;
        QList<MarkdownToken> wikiLinkTokens;
        QList<MarkdownToken> imageEmbedTokens;
    };
    struct IndexedToken {
        qsizetype index = 0;
        MarkdownToken token;
    };

    // The host's side: where storage text goes after an edit, tagged with
    // the document it belongs to.
    using WriteText = std::function<void(const QString &documentId, const QString &text)>;

    explicit NativeTextViewCoordinator(QObject *parent = nullptr);
    ~NativeTextViewCoordinator() override;

    void attach(EditorTextView *view);
    EditorTextView *textView() const { return state.view; }
    LayoutBridge *layoutBridge() const { return state.bridge.get(); }

    // Host-facing state.
    std::optional<QString> documentId;
    QString fontName;
    qreal fontSize = 13;
    MarkdownEditorConfiguration configuration = MarkdownEditorConfiguration::defaults();
    QString lastSyncedText;
    bool didInitialFormatting = false;
    bool didEnsureLayoutForCurrentDocument = false;
    bool isProgrammaticEdit = false;
    bool isImageEmbedActive = false;
    bool isWikiLinkActive = false;
    bool darkAppearance = false;
    std::optional<QUuid> lastAppliedInlineReplacementID;
    QSet<qsizetype> activeTokenIndices;
    QSet<qsizetype> previousActiveTokenIndices;
    WikiLinkService::LinkMap wikiLinkMetadata;
    int previousBacktickCount = 0;
    int fenceCount = 0; // "```" in the shown text, kept up to date edit by edit
    std::optional<TextRange> pendingEditedRange;
    std::optional<QSet<qsizetype>> pendingPreEditActiveTokenIndices;
    std::optional<qint64> previousCaretLocation;
    bool needsRestyleAfterDrag = false;
    QList<IndexedToken> cachedCodeBlockTokens;
    std::optional<bool> cachedSpellingDisabled;
    std::optional<qint64> typedWordEnd; // where the last typing left the caret
    SelectionCause selectionCause = SelectionCause::none;
    QHash<QString, qreal> scrollOffsets;

    WriteText writeText;
    std::function<void(const QString &target)> onLinkClick;
    std::function<void(const QRectF &rect)> onCaretRectChange;
    std::function<void(const std::optional<InlineSelectionState> &state)> onInlineSelectionChange;
    std::function<void(const QList<CodeBlockSelection> &blocks)> onCodeBlockSelectionChange;
    std::function<void(bool active)> onWikiLinkActiveChange;
    std::shared_ptr<LinkOpener> linkOpener;
    const TextMeasurer *measurer = nullptr; // absent: the installed fonts

    // The restyle loop.
    const ParsedDocument &parsedDocument(const QString &text);
    // With firstScreenFirst a long text is laid out a screen at once and the
    // rest over the following turns (see revealLayoutStep).
    void restyleDocument(const QString &storageText, bool invalidateLayout, bool firstScreenFirst = false);
    // Opening a long note: the text item measures the whole document after
    // every change, and shaping its lines is most of what opening costs. So
    // the blocks past the first screen start hidden (laid out as nothing) and
    // are shown a stretch a turn; the text is whole all along.
    static constexpr qint64 firstScreenCharacters = 6000;
    static constexpr qint64 revealStepCharacters = 6000;
    bool isRevealingLayout() const;
    // Shows the next stretch; answers whether any is left.
    bool revealLayoutStep();
    // Shows everything still hidden, at once.
    void finishRevealingLayout();
    void restyle(const QList<TextRange> &ranges);
    void applyStyling(const QList<TextRange> &ranges, const QList<MarkdownToken> &tokens);
    void applyInlineReplacement(const InlineReplacementRequest &request);

    // What the view reports.
    void textDidChange();
    void selectionDidChange();
    bool clickedOnLink(qint64 index);

    // Geometry for the host.
    void reportCodeBlockSelections(const std::optional<QList<MarkdownToken>> &tokens);
    void reportInlinePickerAnchor();
    std::optional<QRectF> inlinePickerAnchorRect();
    std::optional<QRectF> viewRect(TextRange range) const;
    std::optional<IndexedToken> imageEmbedToken(qint64 caret, const QString &text, const ParsedDocument &parsed) const;
    static TextRange linkSpan(const MarkdownToken &token);
    bool rangeTouchesLinkToken(TextRange range, const QString &text);
    // Whether a spelling mark may stand on the range: never inside code or
    // a formula, nor on a link, wiki link or image embed. Clearing a mark
    // is always allowed.
    bool allowsSpellingMark(TextRange range, bool settingMark = true);
    std::optional<QString> wikiLinkID(TextRange range) const;

    // Spelling. The dictionary words are checked against; none: no marks.
    std::shared_ptr<SpellChecker> spellChecker;
    // The user's spelling choices, as the text view's toggles hold them:
    // taken from the configuration's policy when the editor is made, then
    // from what the user picks. Marks need both the host's policy and the
    // user's choice.
    using SpellCheckingPolicy = MarkdownEditorConfiguration::SpellCheckingPolicy;
    bool userPrefersContinuousSpellChecking = true;
    bool userPrefersGrammarChecking = true;
    bool userPrefersAutomaticSpellingCorrection = true;
    std::function<void(const SpellCheckingPolicy &policy)> onSpellCheckingPolicyChanged;
    SpellCheckingPolicy userSpellCheckingPolicy() const
    {
        return {userPrefersContinuousSpellChecking, userPrefersGrammarChecking, userPrefersAutomaticSpellingCorrection};
    }
    // Restores choices made before (the configuration's, or the user's
    // stored ones); tells no one.
    void takeSpellCheckingPreferences(const SpellCheckingPolicy &policy);
    // After the user toggled an option: keeps the view's options as the
    // user's and tells the host.
    void captureSpellCheckingPreferences(const SpellCheckingPolicy &fromView);
    bool checksSpellingWhileTyping() const
    {
        return configuration.spellChecking.continuousSpellChecking && userPrefersContinuousSpellChecking;
    }
    // The misspelt words within the range that are marked now: none while
    // spelling is off or the caret is in code, a formula or a link; never in
    // code, formulas, links or tables, nor the word being typed at the caret.
    QList<TextRange> misspelledWords(TextRange scope);
    // The misspelt word the selection is on (the selection itself, or the
    // word around an empty one), with the dictionary's suggestions.
    using Misspelling = EditorSpelling::Misspelling;
    std::optional<Misspelling> misspellingAtSelection();
    // Puts a suggestion in place of the word, as one undo step.
    bool correctSpelling(TextRange word, const QString &replacement);
    std::optional<TextRange> wikiLinkStorageRange(TextRange range) const;
    std::optional<TextRange> wikiLinkStorageRangeContaining(qint64 location) const;

    // Once the caret is outside a wiki link's or embed's name, shows the name
    // its note has now, as one undo step ("Update Link Name"). Answers the
    // caret moved with the text, or nothing when nothing changed.
    std::optional<qint64> updateLinkNameIfNeeded(MarkdownTokenKind kind, TextRange contentRange, qint64 caret);

    // Edits the editor makes itself: through the document like typing, with
    // `isProgrammaticEdit` set for their duration.
    void replaceText(TextRange range, const QString &text);

    // The change gate: whether the view may type `replacement` over `range`
    // itself. When not, the typing helpers made their own edit instead, or
    // the key was swallowed.
    bool shouldChangeText(TextRange range, const QString &replacement);
    // Shift+Tab on a list line; false leaves the key to the view.
    bool outdentListLine();
    // A formatting command at the selection, as one edit of the text;
    // false when the command refused or the view is read-only.
    bool runFormattingCommand(MarkdownFormattingCommands::Command command,
                              const MarkdownFormattingCommands::Arguments &arguments = {});

    // Find and replace, as the host's requests carry them.
    void handleFindQuery(const QVariantMap &info);
    void handleFindScrollToRange(const QVariantMap &info);
    void handleReplaceCurrent(const QVariantMap &info);
    void handleReplaceAll(const QVariantMap &info);
    void handleFindClearHighlights();
    // A request on the bus: run when it is one of this editor's.
    void handleBusMessage(const MarkdownEditorBusMessage &message);
    // The find highlights, drawn on a layer of their own so that the text's
    // own backgrounds (code, highlights) stay as they are.
    using FindHighlights = FindReplace::Highlights;
    const FindHighlights &findHighlights() const { return finder.highlights(); }

    // Undo per document ("__default__" without one).
    EditorUndoManager &undoManager();
    EditorUndoManager *undoManagerFor(const QString &id);
    void discardUndoManager(const QString &id);
    // The coordinator's own histories, or the host's when it gives a store.
    EditorUndoHistories &undoHistories();
    void setUndoHistories(EditorUndoHistories *histories);
    EditorUndoHistories *sharedUndoHistories() const;
    QHash<QString, QString> &undoContentSnapshots() { return undoHistories().snapshots; }
    void invalidateUndoHistoryIfChanged(const QString &id, const QString &text);
    // The text the document's undo history is in step with, kept as its
    // snapshot when the document is left: a text the host pushes in
    // afterwards (a page emptying its fields as it goes) is not the one
    // the history was made on.
    QString undoSnapshotText() const;
    // Judges a history left waiting by a switch to an empty text against
    // the text the document has now.
    void settleUndoHistory(const QString &text);
    bool undo();
    bool redo();

    // The storage text an edit left for the host, not yet handed over.
    bool hasPendingTextWrite() const { return pendingWrite.has_value(); }
    void flushPendingTextWrite();
    // Hands the storage text to the host on a later turn, never from inside
    // the document's change report; a newer write replaces it.
    void postTextWrite(const QString &storage);

    // The text of the document as the styling passes see it.
    QString displayText() const { return state.currentDisplayText; }
    // The ranges the last styling call restyled (for tests and benchmarks).
    QList<TextRange> lastStyledRanges;
    int stylingPasses = 0;

    static QList<TextRange> paragraphRangesCovering(TextRange range, QStringView text);
    QList<TextRange> paragraphRangesOfTokens(const QSet<qsizetype> &indices, const QList<MarkdownToken> &tokens,
                                             QStringView text) const;

signals:
    void styled();

private:
    void documentContentsChanged(int position, int removed, int added);
    void applyEdit(TextRange range, const QString &replacement, TextRange selection);
    std::optional<QString> nodeLinkIDAt(qint64 index) const;

    // Shared with the parts below, which are made over it.
    CoordinatorState state;
    std::optional<QString> cachedParsedText;
    std::optional<ParsedDocument> cachedParsedDocument;
    struct PendingWrite {
        QString documentId;
        QString text;
        quint64 serial = 0;
    };
    std::optional<PendingWrite> pendingWrite;
    quint64 writeSerial = 0;

    const std::unique_ptr<EditorStyling> styling;
    const std::unique_ptr<EditorSelection> selections;
    const std::unique_ptr<EditorLinks> links;
    FindReplace::Controller finder{*this, state};
    EditorSpelling::Marks spelling{*this, state};
    const std::unique_ptr<DocumentUndo> history;
    const std::unique_ptr<LayoutReveal> reveal;
};

} // namespace DazidozeRizova
