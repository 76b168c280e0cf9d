/*
 * Keeps a host's text, document, font and appearance in step with the coordinator and its text
 * view. Setters such as those for text, document and font store the host's value and queue one
 * update() for a later event loop turn, which compares the stored values with what the coordinator
 * holds and restyles where they differ. Edits come back through the coordinator's callbacks, which
 * update the stored text and emit signals. An edit still waiting must be flushed before the
 * document or its undo store changes. The decoration layer at the end reads the same view and
 * coordinator to paint backgrounds, find matches and spelling marks.
 */
#include "NativeTextViewWrapper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "MarkdownDecorationLayer.h"
#include "MarkdownDecorationPainter.h"
#include "TextFormats.h"

#include <QDesktopServices>
#include <QFontDatabase>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace DazidozeRizova {

namespace {

// The code look of an editor whose host gives no highlighter: monospace on a
// faint background that follows the appearance.
class ThemedCodeHighlighter final : public SyntaxHighlighter {
public:
    explicit ThemedCodeHighlighter(bool dark) : dark(dark) {}
    // The font comes from the plain highlighter, so the two default looks differ in background and
    // not in typeface.
    FontSpec codeFont(qreal size) const override { return PlainTextSyntaxHighlighter().codeFont(size); }
    QColor codeBackgroundColor() const override
    {
        // Opaque, so that the text's own run backgrounds and the block fill agree.
        return dark ? QColor(0x2b, 0x2b, 0x2d) : QColor(0xf3, 0xf3, 0xf5);
    }
    std::optional<QList<CodeColorRun>> highlight(const QString &, const std::optional<QString> &) const override
    {
        // No colour runs for any code or language: this highlighter contributes just a font and a
        // background.
        return std::nullopt;
    }

private:
    bool dark;
};

// Tells a built-in highlighter from one the host supplied, so that a change of appearance can swap
// the first and leave the second alone. A null pointer fails both casts and gives false.
bool isDefaultHighlighter(const SyntaxHighlighter *h)
{
    return dynamic_cast<const PlainTextSyntaxHighlighter *>(h) || dynamic_cast<const ThemedCodeHighlighter *>(h);
}

// Opens web and mail addresses on the desktop; asks the wrapper's user
// before any other scheme.
class DesktopLinkOpener final : public LinkOpener {
public:
    explicit DesktopLinkOpener(std::function<void(const QUrl &)> ask) : ask(std::move(ask)) {}
    void open(const QUrl &url) override { QDesktopServices::openUrl(url); }
    void confirmThenOpen(const QUrl &url) override { ask(url); }

private:
    // Called in place of opening the address; whoever made the opener decides what asking means.
    std::function<void(const QUrl &)> ask;
};

// Builds the font for the host's name and size. An empty name, or a family that is not installed,
// gives the system's general font rather than whatever substitute Qt would match.
QFont fontFor(const QString &name, qreal size)
{
    QFont font = name.isEmpty() || !QFontDatabase::families().contains(name)
                     ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                     : QFont(name);
    // Qt refuses point sizes of zero or less, so 0 or -2 becomes 13 while 15.5 is kept.
    font.setPointSizeF(size > 0 ? size : 13);
    return font;
}

} // namespace

NativeTextViewWrapper::NativeTextViewWrapper(QObject *parent) : QObject(parent)
{
    view.setCoordinator(&coordinator);
    config.services.syntaxHighlighter = std::make_shared<ThemedCodeHighlighter>(false);
    coordinator.configuration = config;
    coordinator.fontSize = hostFontSize;
    // Asking means storing the address and signalling; nothing opens until confirmPendingLink() is
    // called. The lambda holds a bare pointer to the wrapper, so the opener must not be used after
    // the wrapper is gone.
    opener = std::make_shared<DesktopLinkOpener>([this](const QUrl &url) {
        linkToConfirm = url.toString();
        emit pendingLinkConfirmationChanged();
    });
    coordinator.linkOpener = opener;
    coordinator.writeText = [this](const QString &documentId, const QString &text) {
        // As a two-way binding would: the host's value follows the edit.
        if (documentId == hostDocumentId && hostText != text) {
            // update() restyles from hostText, so it has to follow the edit here. It is stored
            // before the signal, so a binding that writes the same text back stops at the equality
            // check in setText(). An edit of a document already left skips this but is still
            // reported below under its own id.
            hostText = text;
            emit textChanged();
        }
        emit textEdited(documentId, text);
    };
    coordinator.onLinkClick = [this](const QString &target) { emit linkClicked(target); };
    coordinator.onCaretRectChange = [this](const QRectF &r) { emit caretRectChanged(r); };
    coordinator.onCodeBlockSelectionChange = [this](const QList<CodeBlockSelection> &b) { blocks.setBlocks(b); };
    coordinator.onWikiLinkActiveChange = [this](bool) { emit wikiLinkActiveChanged(); };
    coordinator.onInlineSelectionChange = [this](const std::optional<InlineSelectionState> &s) {
        if (s)
            emit inlineSelectionChanged(true, s->kind == InlineSelectionKind::imageEmbed,
                                        int(s->selection.displayRange.location), int(s->selection.displayRange.length),
                                        s->selection.placeholder);
        else
            emit inlineSelectionChanged(false, false, -1, 0, QString());
    };
    connect(&view, &NativeTextView::revealRequested, this, &NativeTextViewWrapper::scrollRequested);
    // A new text item has none of the formatting yet. Clearing didInitialFormatting keeps update()
    // from returning early because text, font and document are unchanged, and the direct call
    // fills the item without waiting a turn.
    connect(&view, &NativeTextView::textItemChanged, this, [this] {
        coordinator.attach(view.textItem() ? &view : nullptr);
        coordinator.didInitialFormatting = false;
        update();
    });
}

NativeTextViewWrapper::~NativeTextViewWrapper()
{
    // The order matters: the last edit is handed over and the undo snapshot taken while the view
    // is still attached, and detaching comes last, before the members are destroyed.
    coordinator.flushPendingTextWrite();
    // The next editor to show this document takes its history back when
    // the text is still the one left here.
    if (coordinator.documentId)
        coordinator.undoContentSnapshots()[*coordinator.documentId] = coordinator.undoSnapshotText();
    coordinator.attach(nullptr);
}

// Gathers several property changes into one pass: setting document, text and font in one turn
// queues a single update(), which sees all three together instead of, say, the new document with
// the old text.
void NativeTextViewWrapper::scheduleUpdate()
{
    if (updatePending)
        return;
    updatePending = true;
    QTimer::singleShot(0, this, [this] {
        // A direct update() may have run since this was queued. It clears the flag, so this call
        // then has nothing left to do.
        if (updatePending)
            update();
    });
}

void NativeTextViewWrapper::setText(const QString &text)
{
    // Besides saving work, this ends the loop of a two-way binding that returns the value it was
    // just given.
    if (text == hostText)
        return;
    hostText = text;
    emit textChanged();
    scheduleUpdate();
}

void NativeTextViewWrapper::setDocumentId(const QString &id)
{
    if (id == hostDocumentId)
        return;
    // Whatever the user typed into the document being left goes to that
    // document before anything else happens.
    coordinator.flushPendingTextWrite();
    // Assigned after the flush because the writeText callback compares the edit's id with
    // hostDocumentId; the other way round, the last edit would no longer count as the current
    // document's and hostText would miss it.
    hostDocumentId = id;
    emit documentIdChanged();
    scheduleUpdate();
}

void NativeTextViewWrapper::setFontName(const QString &name)
{
    if (name == hostFontName)
        return;
    hostFontName = name;
    emit fontChanged();
    scheduleUpdate();
}

void NativeTextViewWrapper::setFontSize(qreal size)
{
    // A relative comparison, so rounding noise in a computed size does not trigger a full restyle.
    if (qFuzzyCompare(size, hostFontSize))
        return;
    hostFontSize = size;
    emit fontChanged();
    scheduleUpdate();
}

void NativeTextViewWrapper::setEditable(bool editable)
{
    if (editable == isEditable)
        return;
    isEditable = editable;
    emit editableChanged();
    emit appearanceChanged();
    scheduleUpdate();
}

void NativeTextViewWrapper::setPlaceholder(const QString &text)
{
    if (text == placeholderText)
        return;
    placeholderText = text;
    emit placeholderChanged();
}

void NativeTextViewWrapper::setDarkAppearance(bool isDark)
{
    if (isDark == dark)
        return;
    dark = isDark;
    // The whole theme is replaced by the stock one for the appearance, including colours that came
    // in through setConfiguration().
    config.theme = dark ? MarkdownEditorTheme::dark() : MarkdownEditorTheme::light();
    // A highlighter given by the host stays; a built-in one is rebuilt because its background
    // depends on the appearance.
    if (isDefaultHighlighter(config.services.syntaxHighlighter.get()))
        config.services.syntaxHighlighter = std::make_shared<ThemedCodeHighlighter>(dark);
    applyTheme();
}

// Applies colours without going through update(), which would return early since neither text,
// font nor document changed. Only the theme and highlighter are copied, so a raw mode change still
// waiting in config is not lost.
void NativeTextViewWrapper::applyTheme()
{
    coordinator.configuration.theme = config.theme;
    coordinator.configuration.services.syntaxHighlighter = config.services.syntaxHighlighter;
    coordinator.darkAppearance = dark;
    emit appearanceChanged();
    // Before the first formatting there is nothing to recolour; the coming update() styles with
    // the theme just stored.
    if (coordinator.didInitialFormatting && !coordinator.displayText().isEmpty())
        coordinator.restyle({{0, coordinator.displayText().size()}});
}

void NativeTextViewWrapper::setRawSourceMode(bool raw)
{
    if (raw == config.rawSourceMode)
        return;
    // Stored in config but not in the coordinator: the difference between the two is how update()
    // notices the change and resets what depends on the mode.
    config.rawSourceMode = raw;
    emit rawSourceModeChanged();
    scheduleUpdate();
}

void NativeTextViewWrapper::setFitsContent(bool fits)
{
    if (fits == fitsContent())
        return;
    config.heightBehavior = fits ? MarkdownEditorConfiguration::HeightBehavior::fitsContent
                                 : MarkdownEditorConfiguration::HeightBehavior::scrolls;
    coordinator.configuration.heightBehavior = config.heightBehavior;
    emit fitsContentChanged();
    view.contentHeightMayHaveChanged();
}

void NativeTextViewWrapper::setReadingWidth(qreal width)
{
    // Zero or a negative width means no limit: 0 and -1 both become an empty optional, while 680
    // is kept as 680.
    const std::optional<qreal> next = width > 0 ? std::optional<qreal>(width) : std::nullopt;
    if (next == config.readingWidth)
        return;
    config.readingWidth = next;
    coordinator.configuration.readingWidth = next;
    emit configurationChanged();
}

void NativeTextViewWrapper::setRetainedScrollDocumentIds(const QStringList &ids)
{
    // Setting a list, even an empty one, turns on the pruning in update(). Until then scroll
    // offsets and undo histories are kept for every document.
    retained = ids;
    emit retainedScrollDocumentIdsChanged();
    scheduleUpdate();
}

void NativeTextViewWrapper::setConfiguration(const MarkdownEditorConfiguration &configuration)
{
    // Fingerprints are compared while config still holds the old services; after the assignment
    // below both sides would be the same. The provider pointers are used unchecked, so a
    // configuration must carry both.
    const bool servicesChanged =
        configuration.services.images->fingerprint() != config.services.images->fingerprint()
        || configuration.services.wikiLinks->fingerprint() != config.services.wikiLinks->fingerprint();
    const bool imagesChanged = configuration.services.images->fingerprint() != config.services.images->fingerprint();
    const bool raw = config.rawSourceMode;
    config = configuration;
    config.rawSourceMode = raw; // set through its own property
    // The coordinator keeps the raw mode it is showing now. Overwriting it would hide a pending
    // mode change from update(), which looks for a difference between the two configurations.
    const bool keepRaw = coordinator.configuration.rawSourceMode;
    coordinator.configuration = config;
    coordinator.configuration.rawSourceMode = keepRaw;
    emit configurationChanged();
    emit appearanceChanged();
    if (servicesChanged && coordinator.didInitialFormatting && !coordinator.displayText().isEmpty()) {
        // Images can change size while the text stays the same, so the document is told to lay
        // itself out again before restyling.
        if (imagesChanged && view.document())
            view.document()->markContentsDirty(0, view.document()->characterCount());
        coordinator.restyle({{0, coordinator.displayText().size()}});
    }
    scheduleUpdate();
}

void NativeTextViewWrapper::requestInlineReplacement(const QString &id, const QString &documentId, int displayLocation,
                                                     int displayLength, const QString &placeholder,
                                                     const QString &storageFragment, bool imageEmbed)
{
    InlineReplacementRequest r;
    r.id = QUuid::fromString(id);
    // Text that is not a UUID parses to a null id. A fresh id is made for it, because update()
    // drops a request whose id equals the last one applied, and two requests sharing the null id
    // would look like a repeat.
    if (r.id.isNull())
        r.id = QUuid::createUuid();
    r.documentId = documentId;
    r.selection.displayRange = {displayLocation, displayLength};
    r.selection.placeholder = placeholder;
    r.storageFragment = storageFragment;
    r.isImageEmbedMode = imageEmbed;
    requestInlineReplacement(r);
}

void NativeTextViewWrapper::requestInlineReplacement(const InlineReplacementRequest &request)
{
    // There is one slot: a second request made before the next update() replaces the first.
    pendingRequest = request;
    scheduleUpdate();
}

void NativeTextViewWrapper::confirmPendingLink()
{
    if (linkToConfirm.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl(linkToConfirm));
    // Clears the stored address and signals, so confirming ends the question in the same way as
    // cancelling.
    cancelPendingLink();
}

void NativeTextViewWrapper::cancelPendingLink()
{
    linkToConfirm.clear();
    emit pendingLinkConfirmationChanged();
}

// Brings the coordinator in line with the host's values. The steps run in a fixed order: prune
// kept state, take over raw mode, apply a waiting replacement, leave the old document, then style
// the text and restore the scroll position.
void NativeTextViewWrapper::update()
{
    // Cleared first, so that a setter called from a signal during this pass can queue another one.
    updatePending = false;
    // Without a text item the values simply stay stored; textItemChanged calls update() again when
    // one arrives.
    if (!view.textItem() || !view.document())
        return;
    QQuickItem *item = view.textItem();
    // Also false when the coordinator has no document yet, or when setUndoHistories() has reset
    // it, so those cases go through the switch below.
    const bool sameDocument = coordinator.documentId && *coordinator.documentId == hostDocumentId;

    if (retained) {
        // Drops offsets of documents that are neither shown nor retained: with B shown, A retained
        // and offsets for A, B and C, only C goes. erase() returns the next iterator, so the loop
        // must not advance again after it.
        for (auto it = coordinator.scrollOffsets.begin(); it != coordinator.scrollOffsets.end();)
            it = it.key() == hostDocumentId || retained->contains(it.key()) ? std::next(it)
                                                                             : coordinator.scrollOffsets.erase(it);
        // The ids are gathered before the loop because discarding changes the histories. The
        // "__default__" history belongs to an editor without a document and is never pruned here.
        const QStringList candidates = coordinator.undoHistories().ids();
        for (const QString &id : std::as_const(candidates))
            if (id != hostDocumentId && id != u"__default__" && !retained->contains(id))
                coordinator.discardUndoManager(id);
    }

    if (config.rawSourceMode != coordinator.configuration.rawSourceMode) {
        coordinator.configuration.rawSourceMode = config.rawSourceMode;
        // Runs before any document switch below, so the history emptied is that of the document
        // still held by the coordinator. Clearing didInitialFormatting defeats the early return,
        // and rawModeChanged later asks restyleDocument() to invalidate the layout.
        coordinator.undoManager().breakCoalescing();
        coordinator.undoManager().removeAllActions();
        coordinator.didInitialFormatting = false;
        rawModeChanged = true;
        QTimer::singleShot(0, this, [this] {
            coordinator.isWikiLinkActive = false;
            emit wikiLinkActiveChanged();
        });
    }

    // Set ahead of the early returns, so changing only editability still reaches the text item.
    item->setProperty("readOnly", !isEditable);
    // Must be worked out before the coordinator takes the new name and size further down.
    const bool fontChangedNow = coordinator.fontName != hostFontName || !qFuzzyCompare(coordinator.fontSize, hostFontSize);

    if (pendingRequest) {
        // Copied and cleared before it is applied, so a request made while applying is kept for
        // the next pass. A request for another document, or with the id last applied, is dropped.
        // This pass ends either way; rawModeChanged, being a member, survives to a later one.
        const InlineReplacementRequest r = *pendingRequest;
        pendingRequest.reset();
        if (r.documentId == hostDocumentId
            && (!coordinator.lastAppliedInlineReplacementID || *coordinator.lastAppliedInlineReplacementID != r.id))
            coordinator.applyInlineReplacement(r);
        return;
    }

    // The usual end after the user's own typing: the host's text equals the last synced text, so
    // restyling, which also resets the text, is avoided.
    if (coordinator.didInitialFormatting && hostText == coordinator.lastSyncedText && !fontChangedNow && sameDocument)
        return;
    if (fontChangedNow)
        coordinator.didInitialFormatting = false;

    bool switched = false;
    if (!sameDocument) {
        switched = true;
        if (coordinator.documentId) {
            const QString previous = *coordinator.documentId;
            // Read now, while the view still shows the old document. An id outside the retained
            // list is not stored, as the pruning above would remove it again.
            if (!retained || retained->contains(previous))
                coordinator.scrollOffsets[previous] = view.scrollY();
            coordinator.undoContentSnapshots()[previous] = coordinator.undoSnapshotText();
        }
        // Called before documentId changes, because undoManager() is per document: typing in the
        // document being left must not merge with typing after a return to it.
        coordinator.undoManager().breakCoalescing();
        coordinator.documentId = hostDocumentId;
        // The history kept under the new id is judged against the incoming text, so steps recorded
        // on different content are not replayed over it.
        coordinator.invalidateUndoHistoryIfChanged(hostDocumentId, hostText);
        coordinator.didInitialFormatting = false;
        coordinator.didEnsureLayoutForCurrentDocument = false;
        coordinator.isImageEmbedActive = false;
        view.removeAllWideTableOverlays();
        emit scrollRequested(0);
    }

    const QFont font = fontFor(hostFontName, hostFontSize);
    item->setProperty("font", font);
    view.baseFont = font;
    coordinator.fontName = hostFontName;
    coordinator.fontSize = hostFontSize;

    // A note met again keeps its scroll position, which needs its whole
    // layout; one opened afresh starts at its top and shows that first.
    const bool firstScreenFirst = switched && coordinator.scrollOffsets.value(hostDocumentId) <= 0;
    // A missing offset reads as 0, so a first visit lays out one screen at first, while a saved
    // 420 needs the full layout to scroll to. Invalidation is asked for on a switch or a raw mode
    // change, not on a mere text or font change.
    coordinator.restyleDocument(hostText, switched || rawModeChanged, firstScreenFirst);
    // Cleared here and not at the early returns, so the change waits until a restyle has taken it
    // in.
    rawModeChanged = false;
    // Setting the text leaves the caret at its end, and the scroll view
    // follows the caret: a note just opened starts at its beginning.
    if (switched)
        view.setSelectedRange({0, 0});
    view.setPlaceholderHidden(!coordinator.displayText().isEmpty());
    view.contentHeightMayHaveChanged();

    if (switched) {
        const auto saved = coordinator.scrollOffsets.constFind(hostDocumentId);
        // Comes after the request for 0 made on switching and after the text is laid out; sent
        // earlier, the offset could lie beyond the content.
        if (saved != coordinator.scrollOffsets.cend())
            emit scrollRequested(*saved);
    }
    // A newly shown document gets its copy buttons without waiting for a
    // caret move.
    QTimer::singleShot(0, this, [this] {
        // Parses the text as it is when the timer fires, so an edit made in between is taken into
        // account.
        coordinator.reportCodeBlockSelections(coordinator.parsedDocument(coordinator.displayText()).tokens);
    });
    coordinator.didInitialFormatting = true;
}

void NativeTextViewWrapper::setUndoHistories(EditorUndoHistories *histories)
{
    if (histories == coordinator.sharedUndoHistories())
        return;
    // The last edit and the snapshot go to the old store before it is replaced, so an editor that
    // later meets the document through that store can compare texts.
    coordinator.flushPendingTextWrite();
    if (coordinator.documentId)
        coordinator.undoContentSnapshots()[*coordinator.documentId] = coordinator.undoSnapshotText();
    coordinator.setUndoHistories(histories);
    // The document is met again through the new store at the next update,
    // against the host's text, as on a switch.
    coordinator.documentId.reset();
    scheduleUpdate();
    emit undoHistoriesChanged();
}

void NativeTextViewWrapper::setSpelling(EditorSpelling *spelling)
{
    if (spelling == spellingSource)
        return;
    // Cuts every connection from the old source, or its changes would still reach this editor.
    if (spellingSource)
        disconnect(spellingSource, nullptr, this, nullptr);
    spellingSource = spelling;
    const auto take = [this] {
        coordinator.spellChecker = spellingSource ? spellingSource->checker() : nullptr;
        view.findHighlightsChanged(); // repaints the layer the marks are on
    };
    // The user's choices live with the shared dictionary: every editor
    // follows them, and a choice made in one goes there.
    const auto takePolicy = [this] {
        if (spellingSource)
            coordinator.takeSpellCheckingPreferences(spellingSource->policy());
        view.findHighlightsChanged();
    };
    // The return path for a choice made in this editor. The source's policyChanged signal leads
    // back to takePolicy, which restores preferences without reporting them, so the round trip
    // ends there.
    coordinator.onSpellCheckingPolicyChanged = [this](const MarkdownEditorConfiguration::SpellCheckingPolicy &policy) {
        if (spellingSource)
            spellingSource->setPolicy(policy);
    };
    if (spellingSource) {
        // The signal covers later changes; the policy in force now has to be read once by hand.
        takePolicy();
        connect(spellingSource, &EditorSpelling::policyChanged, this, takePolicy);
        connect(spellingSource, &EditorSpelling::wordsChanged, this, [this] { view.findHighlightsChanged(); });
        connect(spellingSource, &EditorSpelling::readyChanged, this, take);
        connect(spellingSource, &QObject::destroyed, this, [this] {
            // The source is already being destroyed at this point, so its checker is dropped
            // without asking the source anything.
            coordinator.spellChecker = nullptr;
            view.findHighlightsChanged();
        });
    }
    // Outside the condition, so that setting no source clears the old checker as well.
    take();
    emit spellingChanged();
}

// MARK: - Context menu

QVariantList NativeTextViewWrapper::contextMenuEntries()
{
    const TextRange selection = view.selectedRange();
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    const bool canPaste = clip && (clip->hasText() || clip->hasImage() || clip->hasUrls() || clip->hasHtml());
    QList<ContextMenuEntry> entries = EditorContextMenu::entries(
        view.isEditable(), selection, coordinator.displayText().size(), canPaste);
    // Remembered for triggerContextMenuAction(), which gets just an action name and needs to know
    // which word it concerns. A read-only view has none.
    menuMisspelling = view.isEditable() ? coordinator.misspellingAtSelection() : std::nullopt;
    if (menuMisspelling)
        entries = EditorContextMenu::spellingEntries(menuMisspelling->suggestions) + entries;
    if (view.isEditable() && spellingSource)
        entries += EditorContextMenu::spellingOptionEntries(coordinator.userPrefersContinuousSpellChecking);
    // The host's hook runs last, so it sees the spelling entries too and may add, remove or
    // reorder any of them.
    if (onBuildContextMenu)
        entries = onBuildContextMenu(entries, selection);
    QVariantList out;
    for (const ContextMenuEntry &e : entries)
        out.append(QVariantMap{{QStringLiteral("action"), e.action},
                               {QStringLiteral("title"), e.title},
                               {QStringLiteral("enabled"), e.enabled},
                               {QStringLiteral("checkable"), e.checkable},
                               {QStringLiteral("checked"), e.checked}});
    return out;
}

void NativeTextViewWrapper::triggerContextMenuAction(const QString &action)
{
    using Command = MarkdownFormattingCommands::Command;
    static const QHash<QString, Command> commands = {
        {QStringLiteral("bold"), Command::bold},
        {QStringLiteral("italic"), Command::italic},
        {QStringLiteral("strikethrough"), Command::strikethrough},
        {QStringLiteral("highlight"), Command::highlight},
        {QStringLiteral("inlineCode"), Command::inlineCode},
        {QStringLiteral("link"), Command::link},
    };
    // Focus goes back to the text before the action runs, so typing can continue there.
    view.makeFirstResponder();
    if (action == u"learnSpelling" || action == u"ignoreSpelling") {
        // Taken out and emptied in one step: the remembered word serves one action, and a repeat
        // without a new menu finds nothing.
        const auto word = std::exchange(menuMisspelling, std::nullopt);
        if (word && spellingSource) {
            if (action == u"learnSpelling")
                spellingSource->learnWord(word->text);
            else
                spellingSource->ignoreWord(word->text);
        }
        return;
    }
    if (action == u"toggleContinuousSpellChecking") {
        auto policy = coordinator.userSpellCheckingPolicy();
        policy.continuousSpellChecking = !policy.continuousSpellChecking;
        // Goes through the coordinator rather than to the source directly, so that the editor's
        // own choice changes even when there is no spelling source.
        coordinator.captureSpellCheckingPreferences(policy);
        view.findHighlightsChanged();
        return;
    }
    if (action.startsWith(EditorContextMenu::correctionPrefix)) {
        // Only over the word the menu was opened on, if it still stands.
        const auto word = std::exchange(menuMisspelling, std::nullopt);
        const QString suggestion = action.mid(EditorContextMenu::correctionPrefix.size());
        // The text may have changed while the menu was open. A word at 10 with length 4 needs at
        // least 14 characters and the same four letters there; otherwise nothing is replaced.
        if (word && word->suggestions.contains(suggestion) && word->word.end() <= coordinator.displayText().size()
            && coordinator.displayText().mid(word->word.location, word->word.length)
                   == word->text)
            coordinator.correctSpelling(word->word, suggestion);
        return;
    }
    // An action that matches no name here or in the table does nothing, which leaves the host's
    // own entries to the host.
    if (action == u"cut")
        view.cut();
    else if (action == u"copy")
        view.copy();
    else if (action == u"paste")
        view.paste();
    else if (action == u"pasteAsPlainText")
        view.pasteAsPlainText();
    else if (action == u"selectAll")
        view.setSelectedRange({0, coordinator.displayText().size()});
    else if (const auto it = commands.constFind(action); it != commands.cend())
        coordinator.runFormattingCommand(*it);
}

// MARK: - Decorations

MarkdownDecorationLayer::MarkdownDecorationLayer(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void MarkdownDecorationLayer::setEditor(NativeTextViewWrapper *editor)
{
    if (editor == wrapper)
        return;
    // Must happen while wrapper still points to the old editor, or its view would go on repainting
    // this layer.
    if (wrapper)
        disconnect(wrapper->textView(), nullptr, this, nullptr);
    wrapper = editor;
    if (wrapper)
        connect(wrapper->textView(), &NativeTextView::decorationRevisionChanged, this, [this] { QQuickItem::update(); });
    emit editorChanged();
    QQuickItem::update();
}

void MarkdownDecorationLayer::paint(QPainter *painter)
{
    if (!wrapper)
        return;
    NativeTextView *view = wrapper->textView();
    const QTextDocument *doc = view->document();
    if (!doc)
        return;
    MarkdownDecorationPainter decorations;
    decorations.document = doc;
    decorations.theme = wrapper->configuration().theme;
    decorations.codeBackground = wrapper->configuration().services.syntaxHighlighter->codeBackgroundColor();
    decorations.baseFont = view->baseFont;
    decorations.selections = {view->selectedRange()};
    // Without a window there is no ratio to ask for, so 2 is assumed.
    decorations.devicePixelRatio = window() ? window()->effectiveDevicePixelRatio() : 2;
    const auto &find = wrapper->editorCoordinator().findHighlights();
    decorations.findMatches = find.ranges;
    decorations.currentFindMatch = find.current;
    QColor dimmed = decorations.theme.findMatchHighlight;
    // Sets the opacity outright, replacing any alpha the theme colour had. The current match keeps
    // the theme's colour unchanged.
    dimmed.setAlphaF(wrapper->configuration().markers.findMatchHighlightAlpha);
    decorations.findMatchColor = dimmed;
    decorations.findCurrentMatchColor = decorations.theme.findCurrentMatchHighlight;
    decorations.findOverlayOnly = findOverlay;
    // Both this item and the text item sit in the same container.
    const QPointF origin = view->textItemPosition() + view->documentOriginInItem() - position();
    // This item's area in document coordinates: with an origin of (0, -300) and a size of 800 by
    // 600, it covers y from 300 to 900. The painter is shifted by the same origin below, so both
    // agree.
    const QRectF visible(-origin, size());
    if (findOverlay) {
        // Spelling marks belong to the overlay, and only the visible stretch is checked, which
        // keeps a repaint of a long note cheap.
        decorations.misspellings = wrapper->editorCoordinator().misspelledWords(
            MarkdownDecorationPainter::visibleRange(*doc, visible));
    }
    painter->translate(origin);
    decorations.paint(*painter, visible);
}

} // namespace DazidozeRizova
