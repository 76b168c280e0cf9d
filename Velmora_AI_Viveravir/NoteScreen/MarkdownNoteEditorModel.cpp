/*
 * Ties one Markdown text editor to its note page: it assembles the editor's configuration, turns
 * toolbar commands into text edits, handles keys before the text item does, and runs find and
 * replace. The setters for theme, folder, link targets and scroll mode store their value and end
 * in configure(), which waits for an editor, so they may be called in any order. Toolbar edits are
 * computed from the current text and selection and then go through apply(). Find requests leave
 * through post() and the match count returns through busMessage(); a scope made per object keeps
 * editors on the shared bus apart.
 */
#include "NoteScreen/MarkdownNoteEditorModel.h"

#include "Design/Theme.h"
#include "Editor/NativeTextViewWrapper.h"

#include <QDir>
#include <QKeyEvent>
#include <QQuickItem>
#include <QMimeData>
#include <QUrl>
#include <QUuid>

#include <algorithm>

using DazidozeRizova::MarkdownEditorConfiguration;

namespace {

QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

} // namespace

namespace {

using Name = DazidozeRizova::MarkdownEditorBus::Name;

// The bus names of the note editors; each editor has its own scope.
const std::pair<Name, const char *> busNames[] = {
    {Name::applyBoldRequest, "velmora.editor.applyBold"},
    {Name::applyItalicRequest, "velmora.editor.applyItalic"},
    {Name::applyHeadingRequest, "velmora.editor.applyHeading"},
    {Name::applyHighlightRequest, "velmora.editor.applyHighlight"},
    {Name::applyStrikethroughRequest, "velmora.editor.applyStrikethrough"},
    {Name::applyInlineCodeRequest, "velmora.editor.applyInlineCode"},
    {Name::applyBlockquoteRequest, "velmora.editor.applyBlockquote"},
    {Name::applyUnorderedListRequest, "velmora.editor.applyUnorderedList"},
    {Name::applyOrderedListRequest, "velmora.editor.applyOrderedList"},
    {Name::applyLinkRequest, "velmora.editor.applyLink"},
    {Name::applyCodeBlockRequest, "velmora.editor.applyCodeBlock"},
    {Name::applyHorizontalRuleRequest, "velmora.editor.applyHorizontalRule"},
    {Name::applyImageRequest, "velmora.editor.applyImage"},
    {Name::findScrollToRange, "velmora.editor.findScrollToRange"},
    {Name::findClearHighlights, "velmora.editor.findClearHighlights"},
    {Name::findQuery, "velmora.editor.findQuery"},
    {Name::findResults, "velmora.editor.findResults"},
    {Name::replaceCurrent, "velmora.editor.replaceCurrent"},
    {Name::replaceAll, "velmora.editor.replaceAll"},
};

// A linear search through the table; a name without an entry gives an empty string.
QString busName(Name name)
{
    for (const auto &[n, text] : busNames)
        if (n == name)
            return QString::fromLatin1(text);
    return {};
}

} // namespace

MarkdownNoteEditorModel::MarkdownNoteEditorModel(QObject *parent)
    : QObject(parent), m_scope(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // The notification center is shared, so messages of other editors arrive here too;
    // busMessage() sorts them out by scope.
    connect(&DazidozeRizova::MarkdownEditorNotificationCenter::instance(),
            &DazidozeRizova::MarkdownEditorNotificationCenter::posted, this, &MarkdownNoteEditorModel::busMessage);
}

MarkdownNoteEditorModel::~MarkdownNoteEditorModel()
{
    // The editor may outlive this host; it must not keep the store's folder.
    if (m_editor)
        m_editor->setPastedImageStore(nullptr);
}

// Changes just the fields set here on the copy it was given, so whatever else the base
// configuration holds carries over to the result.
MarkdownEditorConfiguration MarkdownNoteEditorModel::applicationConfiguration(MarkdownEditorConfiguration c,
                                                                         const Colors &colors)
{
    c.heightBehavior = MarkdownEditorConfiguration::HeightBehavior::fitsContent;
    c.scrollers = MarkdownEditorConfiguration::ScrollersPolicy::hidden();
    c.headings.fontMultipliers = {1.6, 1.27, 1.13, 1.0, 0.92, 0.85};
    c.headings.topSpacingEm = {0.75, 0.7, 0.65, 0.6, 0.55, 0.5};
    c.paragraph.spacingFactor = 0.45;
    c.paragraph.lineHeightExtraSpacing = 4.0;
    c.lists.helpersEnabled = true;
    c.lists.autoClosePairsEnabled = true;
    c.lists.indentPerLevel = 8;
    c.lists.maximumNestingLevel = 3;
    c.lists.extraLineHeight = 4;
    c.overscroll = {0, 0, 0, 0.15, 0.85};
    c.theme.bodyText = colors.textPrimary;
    c.theme.mutedText = colors.textSecondary;
    c.theme.disabledText = colors.textTertiary;
    c.theme.headingMarker = colors.textSecondary;
    c.theme.link = colors.velmoraBlue;
    c.theme.incompleteLink = colors.velmoraBlue;
    // QColor built from a QRgb ignores the alpha bits, so this value without alpha is still
    // opaque.
    c.theme.findMatchHighlight = QColor(QRgb(0xFFCC00));
    c.theme.findCurrentMatchHighlight = QColor(QRgb(0xFFCC00));
    c.theme.latexLightModeText = Qt::black;
    c.theme.latexDarkModeText = Qt::white;
    c.theme.strikethroughColor = colors.textSecondary;
    c.theme.highlightColor = withAlpha(colors.velmoraBlue, 0.18);
    return c;
}

MarkdownEditorConfiguration MarkdownNoteEditorModel::editorConfiguration(MarkdownEditorConfiguration base,
                                                                    const Colors &colors, bool scrollsInternally,
                                                                    std::shared_ptr<NoteImageStore> images,
                                                                    std::shared_ptr<NoteLinkResolver> links,
                                                                    const QString &busScope)
{
    // Must come first: it sets the fit-to-content height, hidden scrollers and overscroll that the
    // scrolling case below replaces.
    MarkdownEditorConfiguration c = applicationConfiguration(std::move(base), colors);
    if (scrollsInternally) {
        c.heightBehavior = MarkdownEditorConfiguration::HeightBehavior::scrolls;
        c.scrollers = MarkdownEditorConfiguration::ScrollersPolicy::verticalOnly();
        c.overscroll = {0, 64, 64, 0.15, 0.85};
    }
    c.textInsets = {24, 16};
    if (images)
        c.services.images = std::move(images);
    if (links)
        c.services.wikiLinks = std::move(links);
    // These are the scope and names that post() sends with and busMessage() compares against, so
    // both sides must take them from the same table. An empty scope leaves the base's bus settings
    // as they are.
    if (!busScope.isEmpty()) {
        c.services.bus.scope = busScope;
        for (const auto &[name, text] : busNames)
            c.services.bus[name] = QString::fromLatin1(text);
    }
    return c;
}

// Places a toolbar of size t near the anchor a inside an editor of size e. It is centred over the
// anchor, kept within the width, and put 8 above it if there is room, else 8 below.
QPointF MarkdownNoteEditorModel::toolbarPosition(const QRectF &a, const QSizeF &t, const QSizeF &e)
{
    // With an anchor centred at 150, a toolbar 80 wide and an editor 400 wide, x is 110, and it
    // could go up to 320. The inner zero limits keep x at 0 when the toolbar is wider than the
    // editor.
    const qreal x = std::min(std::max<qreal>(e.width() - t.width(), 0),
                             std::max<qreal>(a.center().x() - t.width() * 0.5, 0));
    const qreal above = a.top() - t.height() - 8;
    // An anchor top of 100 and a toolbar 30 high give 62, which fits above. A top of 20 gives -18,
    // so the toolbar goes under the anchor, but no lower than the editor's bottom edge allows.
    const qreal y = above >= 0 ? above : std::min(a.bottom() + 8, std::max<qreal>(e.height() - t.height(), 0));
    return {x, y};
}

// Tips go below when the toolbar itself sits under the anchor's top, or when there is too little
// room above it: a tip 24 high needs a toolbar y of at least 30.
bool MarkdownNoteEditorModel::toolbarTipsBelow(qreal toolbarY, const QRectF &anchor, qreal tipHeight)
{
    return toolbarY > anchor.top() || toolbarY < tipHeight + 6;
}

void MarkdownNoteEditorModel::setEditor(DazidozeRizova::NativeTextViewWrapper *editor)
{
    if (editor == m_editor)
        return;
    if (m_editor) {
        // The editor being let go must not keep saving pasted images into this note's folder.
        m_editor->setPastedImageStore(nullptr);
        // The null arguments drop all connections from the old text view to this object at once,
        // so its signals no longer reach the handlers here.
        disconnect(m_editor->textView(), nullptr, this, nullptr);
    }
    m_editor = editor;
    if (m_editor) {
        // The event filter sits on the text item, so it has to move along whenever the view
        // reports another one.
        connect(m_editor->textView(), &DazidozeRizova::NativeTextView::textItemChanged, this,
                &MarkdownNoteEditorModel::watchTextItem);
        connect(m_editor->textView(), &DazidozeRizova::NativeTextView::pasteRefused, this,
                &MarkdownNoteEditorModel::refused);
    }
    emit editorChanged();
    configure();
}

void MarkdownNoteEditorModel::setTheme(Theme *theme)
{
    if (theme == m_theme)
        return;
    // Without this the previous theme would go on triggering configure().
    disconnect(m_themeConnection);
    m_theme = theme;
    if (m_theme)
        m_themeConnection = connect(m_theme, &Theme::appearanceChanged, this, &MarkdownNoteEditorModel::configure);
    emit themeChanged();
    configure();
}

void MarkdownNoteEditorModel::setNoteFolder(const QString &folder)
{
    if (folder == m_noteFolder)
        return;
    m_noteFolder = folder;
    // An empty folder means no store, and insertDroppedImage() then refuses files.
    m_images = folder.isEmpty() ? nullptr
                                : std::make_shared<NoteImageStore>(QDir(folder).filePath(QStringLiteral("attachments")));
    emit noteFolderChanged();
    configure();
}

void MarkdownNoteEditorModel::setLinkTargets(NoteLinkPickerModel *targets)
{
    if (targets == m_linkTargets)
        return;
    if (m_linkTargets)
        disconnect(m_linkTargets, nullptr, this, nullptr);
    m_linkTargets = targets;
    // The picker can get its notes store later or change it, so the binding is repeated on that
    // signal.
    if (m_linkTargets)
        connect(m_linkTargets, &NoteLinkPickerModel::notesStoreChanged, this, &MarkdownNoteEditorModel::bindLinkStore);
    emit linkTargetsChanged();
    bindLinkStore();
}

void MarkdownNoteEditorModel::bindLinkStore()
{
    // Drops the subscription to the previous store before a new one is made; otherwise repeated
    // binding would stack up connections and run configure() several times per change.
    disconnect(m_notesConnection);
    NotesStore *store = m_linkTargets ? m_linkTargets->notesStore() : nullptr;
    m_links = store ? std::make_shared<NoteLinkResolver>(store) : nullptr;
    // A renamed, new or deleted note changes how links to it are shown.
    if (store)
        m_notesConnection = connect(store, &NotesStore::notesChanged, this, &MarkdownNoteEditorModel::configure);
    configure();
}

void MarkdownNoteEditorModel::setScrollsInternally(bool scrolls)
{
    if (scrolls == m_scrollsInternally)
        return;
    m_scrollsInternally = scrolls;
    emit scrollsInternallyChanged();
    configure();
}

// Rebuilds and applies the whole configuration from the stored state. It can be called repeatedly:
// without an editor it returns, and values set earlier are picked up once setEditor() calls it.
void MarkdownNoteEditorModel::configure()
{
    if (!m_editor)
        return;
    Colors colors;
    if (m_theme) {
        // Set before the configuration is read further down, because the appearance chooses
        // colours that the new configuration starts from.
        m_editor->setDarkAppearance(m_theme->dark());
        colors = {m_theme->textPrimary(), m_theme->textSecondary(), m_theme->textPlaceholder(),
                  m_theme->velmoraBlue()};
    } else {
        // Without a theme the editor's present colours are fed back in, so they stay unchanged;
        // the blue is the one fixed value.
        const auto &t = m_editor->configuration().theme;
        colors = {t.bodyText, t.mutedText, t.disabledText, QColor(QRgb(0x1A56DB))};
    }
    // Starting from the editor's own keeps what its appearance chose (the
    // code colours).
    m_editor->setConfiguration(editorConfiguration(m_editor->configuration(), colors, m_scrollsInternally, m_images, m_links,
                                               m_scope));
    m_editor->setPastedImageStore(m_images);
    watchTextItem();
}

void MarkdownNoteEditorModel::watchTextItem()
{
    QObject *item = m_editor ? m_editor->textView()->textItem() : nullptr;
    // The comparison makes repeated calls from configure() harmless: the filter moves just when
    // the item differs.
    if (item != m_filtered) {
        if (m_filtered)
            m_filtered->removeEventFilter(this);
        m_filtered = item;
        if (item)
            item->installEventFilter(this);
    }
}

void MarkdownNoteEditorModel::setPickerOpen(bool open)
{
    if (open == m_pickerOpen)
        return;
    m_pickerOpen = open;
    emit pickerOpenChanged();
}

// Returning true swallows the key before the text item sees it; false lets it through as normal
// typing. The checks run in order of priority: find shortcuts, Escape for the find bar, then the
// link picker.
bool MarkdownNoteEditorModel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_filtered || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The modifiers must equal Ctrl exactly, so Ctrl+Shift+F passes through. These shortcuts work
    // while the picker is open as well.
    if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_F || key->key() == Qt::Key_H)) {
        openFind(key->key() == Qt::Key_H);
        return true;
    }
    // An open picker gets Escape first; the find bar closes on a later press, once the picker is
    // gone.
    if (key->key() == Qt::Key_Escape && m_findShown && !m_pickerOpen) {
        closeFind();
        return true;
    }
    if (!m_pickerOpen)
        return false;
    // Navigation keys drive the picker instead of moving the cursor or breaking the line. Other
    // keys still reach the text, so typing continues while the picker is open.
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
        emit pickerKey(PickerKey::moveUp);
        return true;
    case Qt::Key_Down:
        emit pickerKey(PickerKey::moveDown);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        emit pickerKey(PickerKey::confirm);
        return true;
    case Qt::Key_Escape:
        emit pickerKey(PickerKey::cancel);
        return true;
    default:
        return false;
    }
}

// Wraps the selection in link brackets and returns the start and length of the inserted text, or
// an empty list when nothing was inserted. With "Plan" selected at 4, "[[Plan]]" is inserted, the
// cursor lands at 10, just before the closing brackets, and the result is {4, 8}.
QList<int> MarkdownNoteEditorModel::beginLink()
{
    if (!m_editor || !m_editor->editable())
        return {};
    const QString text = m_editor->editorCoordinator().displayText();
    const auto sel = m_editor->textView()->selectedRange();
    QString name = text.mid(sel.location, sel.length);
    // A selection that spans lines is refused and the text stays untouched.
    if (name.contains(u'\n'))
        return {};
    const QString link = QStringLiteral("[[") + name + QStringLiteral("]]");
    apply({{sel.location, sel.length}, link, {sel.location + 2 + name.size(), 0}}, tr("Insert Link"));
    return {int(sel.location), int(link.size())};
}

void MarkdownNoteEditorModel::refreshFormats()
{
    // Stays at its defaults without an editable editor, which clears the formats shown for an
    // earlier one.
    NoteFormatState next;
    if (m_editor && m_editor->editable()) {
        const auto sel = m_editor->textView()->selectedRange();
        const auto f = ToolbarFormatting::formatState(m_editor->editorCoordinator().displayText(),
                                                      {sel.location, sel.length});
        // Filled by position, so this order has to match the fields of NoteFormatState.
        next = {f.bold, f.italic, f.strikethrough, f.code, f.h1, f.h2, f.h3, f.checklist, f.bulleted, f.numbered,
                f.quote};
    }
    if (next == m_formats)
        return;
    m_formats = next;
    emit formatsChanged();
}

// Uses m_editor unchecked, so callers must first make sure there is an editable editor.
void MarkdownNoteEditorModel::apply(const ToolbarFormatting::Edit &edit, const QString &actionName)
{
    auto &coordinator = m_editor->editorCoordinator();
    // A toolbar command stands alone as one undo step.
    coordinator.undoManager().breakCoalescing();
    coordinator.replaceText({edit.range.location, edit.range.length}, edit.replacement);
    coordinator.undoManager().setActionName(actionName);
    // Closes the step at its other end, so that typing afterwards is undone separately.
    coordinator.undoManager().breakCoalescing();
    // The selection is given in positions of the text after the edit, so it can be set only once
    // the replacement is in.
    m_editor->textView()->setSelectedRange({edit.selection.location, edit.selection.length});
    refreshFormats();
}

void MarkdownNoteEditorModel::toggleInlineMarker(const QString &marker)
{
    if (!m_editor || !m_editor->editable() || marker.isEmpty())
        return;
    const auto sel = m_editor->textView()->selectedRange();
    // ToolbarFormatting only works out the replacement and the new selection; the text changes in
    // apply().
    apply(ToolbarFormatting::toggleInlineMarker(marker, m_editor->editorCoordinator().displayText(),
                                                {sel.location, sel.length}),
          tr("Format"));
}

void MarkdownNoteEditorModel::toggleLinePrefix(const QString &prefix)
{
    if (!m_editor || !m_editor->editable() || prefix.isEmpty())
        return;
    const auto sel = m_editor->textView()->selectedRange();
    apply(ToolbarFormatting::toggleLinePrefix(prefix, m_editor->editorCoordinator().displayText(),
                                              {sel.location, sel.length}),
          tr("Format"));
}

void MarkdownNoteEditorModel::toggleNumberedList()
{
    if (!m_editor || !m_editor->editable())
        return;
    const auto sel = m_editor->textView()->selectedRange();
    apply(ToolbarFormatting::toggleNumberedList(m_editor->editorCoordinator().displayText(),
                                                {sel.location, sel.length}),
          tr("Format"));
}

// Saves a dropped local file through the image store and puts its embed in place of the selection.
// Returns false if nothing was inserted.
bool MarkdownNoteEditorModel::insertDroppedImage(const QUrl &url)
{
    if (!m_editor || !m_editor->editable() || !m_images || !url.isLocalFile())
        return false;
    // The store takes mime data, so the single URL is wrapped in it.
    QMimeData data;
    data.setUrls({url});
    std::optional<QString> refusal;
    const auto embed = m_images->saveAttachment(data, &refusal);
    // The reason is passed on before the result is checked, since a refused file may give no embed
    // to continue with.
    if (refusal)
        emit refused(*refusal);
    if (!embed)
        return false;
    const QString text = m_editor->editorCoordinator().displayText();
    const auto sel = m_editor->textView()->selectedRange();
    // The embed gets a line of its own. Between the letters of "ab" it receives a line break on
    // both sides; at the start of the text or next to an existing break, that side gets none.
    const bool before = sel.location > 0 && text.at(sel.location - 1) != u'\n';
    const bool after = sel.location + sel.length < text.size() && text.at(sel.location + sel.length) != u'\n';
    const QString insert = (before ? QStringLiteral("\n") : QString()) + *embed + (after ? QStringLiteral("\n") : QString());
    apply({{sel.location, sel.length}, insert, {sel.location + insert.size(), 0}}, tr("Insert Image Embed"));
    return true;
}

// MARK: - Find and replace

QString MarkdownNoteEditorModel::findStatus() const
{
    if (m_findQuery.isEmpty())
        return QString();
    if (m_findCount == 0)
        return tr("No results");
    // The index counts from zero, so index 0 with five matches reads "1 of 5".
    return tr("%1 of %2").arg(m_findIndex + 1).arg(m_findCount);
}

void MarkdownNoteEditorModel::post(Name name, const QVariantMap &info)
{
    DazidozeRizova::MarkdownEditorNotificationCenter::instance().post({busName(name), m_scope, info});
}

void MarkdownNoteEditorModel::busMessage(const DazidozeRizova::MarkdownEditorBusMessage &message)
{
    // Requests posted from here come back through the same signal; the name check drops them and
    // leaves just the results.
    if (message.scope != m_scope || message.name != busName(Name::findResults))
        return;
    const int count = message.userInfo.value(QStringLiteral("count")).toInt();
    m_findCount = std::max(count, 0);
    // Keeps the index valid when matches disappear: index 4 becomes 2 once only three are left.
    m_findIndex = m_findCount == 0 ? 0 : std::clamp(m_findIndex, 0, m_findCount - 1);
    emit findChanged();
}

void MarkdownNoteEditorModel::openFind(bool withReplace)
{
    if (!m_editor)
        return;
    // Asking for replace on a read-only editor opens plain find.
    const bool replace = withReplace && m_editor->editable();
    const bool wasShown = m_findShown;
    // Ctrl+F keeps a replace row that is open; Ctrl+H opens it.
    m_replaceShown = (wasShown && m_replaceShown) || replace;
    m_findShown = true;
    if (!wasShown) {
        // A selection on one line is what the user wants to find.
        const auto sel = m_editor->textView()->selectedRange();
        const QString selected = m_editor->editorCoordinator().displayText().mid(sel.location, sel.length);
        if (!selected.isEmpty() && !selected.contains(u'\n'))
            m_findQuery = selected;
        // Without a usable selection the earlier query remains, and it is searched again from the
        // first match.
        m_findIndex = 0;
    }
    emit findChanged();
    // When the bar is already open its search still stands, so the call merely asks for focus
    // again.
    if (!wasShown)
        search();
    emit findFocusRequested();
}

void MarkdownNoteEditorModel::setFindQuery(const QString &query)
{
    if (query == m_findQuery)
        return;
    m_findQuery = query;
    // The old position means nothing for another query, so the search restarts at the first match.
    m_findIndex = 0;
    emit findChanged();
    search();
}

void MarkdownNoteEditorModel::search()
{
    // A query set while the bar is closed is just stored; openFind() sends it later.
    if (!m_findShown)
        return;
    post(Name::findQuery, {{QStringLiteral("query"), m_findQuery}, {QStringLiteral("currentIndex"), m_findIndex}});
}

void MarkdownNoteEditorModel::findNext()
{
    if (m_findCount == 0)
        return;
    // Wraps round: with five matches, index 4 goes to 0.
    m_findIndex = (m_findIndex + 1) % m_findCount;
    emit findChanged();
    search();
}

void MarkdownNoteEditorModel::findPrevious()
{
    if (m_findCount == 0)
        return;
    // Adding the count first avoids a negative remainder: index 0 of five becomes 4.
    m_findIndex = (m_findIndex + m_findCount - 1) % m_findCount;
    emit findChanged();
    search();
}

void MarkdownNoteEditorModel::replaceCurrent(const QString &replacement)
{
    if (m_findQuery.isEmpty() || m_findCount == 0)
        return;
    // The index stays where it is; the next results message limits it to the matches that remain.
    post(Name::replaceCurrent, {{QStringLiteral("query"), m_findQuery},
                                {QStringLiteral("replacement"), replacement},
                                {QStringLiteral("currentIndex"), m_findIndex}});
}

void MarkdownNoteEditorModel::replaceAll(const QString &replacement)
{
    if (m_findQuery.isEmpty() || m_findCount == 0)
        return;
    post(Name::replaceAll, {{QStringLiteral("query"), m_findQuery}, {QStringLiteral("replacement"), replacement}});
    // The count is left alone here, as it is updated by the results message.
    m_findIndex = 0;
    emit findChanged();
}

void MarkdownNoteEditorModel::closeFind()
{
    if (!m_findShown)
        return;
    m_findShown = false;
    m_replaceShown = false;
    // A zero count makes next, previous and both replace calls return at once. The query is kept
    // for the next time the bar opens.
    m_findCount = 0;
    m_findIndex = 0;
    emit findChanged();
    post(Name::findClearHighlights);
    // Hands the keyboard back to the text after the find field had it.
    if (m_editor)
        m_editor->textView()->makeFirstResponder();
}
