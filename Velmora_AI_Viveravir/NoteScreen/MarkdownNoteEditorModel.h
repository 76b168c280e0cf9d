#pragma once

#include "Design/Theme.h"
#include "Editor/NativeTextViewWrapper.h"
#include "NoteScreen/NoteImageStore.h"
#include "NoteScreen/NoteLinkPickerModel.h"
#include "NoteScreen/NoteLinkResolver.h"
#include "NoteScreen/ToolbarFormatting.h"
#include "Styling/MarkdownEditorConfiguration.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <memory>


// Which formats apply at the selection, for the toolbar's buttons.
class NoteFormatState
{
    Q_GADGET
    QML_VALUE_TYPE(noteFormatState)
    Q_PROPERTY(bool bold MEMBER bold)
    Q_PROPERTY(bool italic MEMBER italic)
    Q_PROPERTY(bool strikethrough MEMBER strikethrough)
    Q_PROPERTY(bool code MEMBER code)
    Q_PROPERTY(bool h1 MEMBER h1)
    Q_PROPERTY(bool h2 MEMBER h2)
    Q_PROPERTY(bool h3 MEMBER h3)
    Q_PROPERTY(bool checklist MEMBER checklist)
    Q_PROPERTY(bool bulleted MEMBER bulleted)
    Q_PROPERTY(bool numbered MEMBER numbered)
    Q_PROPERTY(bool quote MEMBER quote)
public:
    bool bold = false, italic = false, strikethrough = false, code = false, h1 = false, h2 = false, h3 = false,
         checklist = false, bulleted = false, numbered = false, quote = false;
    friend bool operator==(const NoteFormatState &, const NoteFormatState &) = default;
};

// The application's side of one markdown note editor: the editor's
// configuration in the application's look, the note's image store, and the
// formatting toolbar's state and commands over the editor's text.
class MarkdownNoteEditorModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DazidozeRizova::NativeTextViewWrapper *editor READ editor WRITE setEditor NOTIFY editorChanged)
    Q_PROPERTY(Theme *theme READ theme WRITE setTheme NOTIFY themeChanged)
    // The note's folder; pictures go into its "attachments" folder.
    Q_PROPERTY(QString noteFolder READ noteFolder WRITE setNoteFolder NOTIFY noteFolderChanged)
    Q_PROPERTY(bool scrollsInternally READ scrollsInternally WRITE setScrollsInternally NOTIFY scrollsInternallyChanged)
    Q_PROPERTY(bool hasImageStore READ hasImageStore NOTIFY noteFolderChanged)
    // The notes that links may name: their titles are shown for links.
    Q_PROPERTY(NoteLinkPickerModel *linkTargets READ linkTargets WRITE setLinkTargets NOTIFY linkTargetsChanged)
    Q_PROPERTY(NoteFormatState formats READ formats NOTIFY formatsChanged)
    // While the link picker is open, the arrows, Return and Escape steer it
    // instead of the text.
    Q_PROPERTY(bool pickerOpen READ pickerOpen WRITE setPickerOpen NOTIFY pickerOpenChanged)
    // Find and replace in the note: the query, the matches the editor
    // counted, which one is current, and the line the bar shows.
    Q_PROPERTY(bool findShown READ findShown NOTIFY findChanged)
    Q_PROPERTY(bool replaceShown READ replaceShown NOTIFY findChanged)
    Q_PROPERTY(QString findQuery READ findQuery WRITE setFindQuery NOTIFY findChanged)
    Q_PROPERTY(int findCount READ findCount NOTIFY findChanged)
    Q_PROPERTY(int findIndex READ findIndex NOTIFY findChanged)
    Q_PROPERTY(QString findStatus READ findStatus NOTIFY findChanged)
public:
    enum class PickerKey { moveUp, moveDown, confirm, cancel };
    Q_ENUM(PickerKey)

    // The colours the editor takes from the application's theme.
    struct Colors {
        QColor textPrimary;
        QColor textSecondary;
        QColor textTertiary;
        QColor velmoraBlue;
    };

    explicit MarkdownNoteEditorModel(QObject *parent = nullptr);
    ~MarkdownNoteEditorModel() override;

    // The application's editor configuration, and one editor's over it.
    static DazidozeRizova::MarkdownEditorConfiguration applicationConfiguration(
        DazidozeRizova::MarkdownEditorConfiguration base, const Colors &colors);
    static DazidozeRizova::MarkdownEditorConfiguration editorConfiguration(
        DazidozeRizova::MarkdownEditorConfiguration base, const Colors &colors, bool scrollsInternally,
        std::shared_ptr<NoteImageStore> images, std::shared_ptr<NoteLinkResolver> links = nullptr,
        const QString &busScope = QString());

    // Where the toolbar goes for a selection whose first line is `anchor`,
    // in the host's coordinates: 8 above it, or else 8 below, kept inside.
    Q_INVOKABLE static QPointF toolbarPosition(const QRectF &anchor, const QSizeF &toolbar, const QSizeF &editor);
    // Whether the toolbar's button tips hang below it: on the side away from
    // the selected line, unless the tip would leave the editor's top.
    Q_INVOKABLE static bool toolbarTipsBelow(qreal toolbarY, const QRectF &anchor, qreal tipHeight);

    DazidozeRizova::NativeTextViewWrapper *editor() const { return m_editor; }
    void setEditor(DazidozeRizova::NativeTextViewWrapper *editor);
    Theme *theme() const { return m_theme; }
    void setTheme(Theme *theme);
    QString noteFolder() const { return m_noteFolder; }
    void setNoteFolder(const QString &folder);
    bool scrollsInternally() const { return m_scrollsInternally; }
    void setScrollsInternally(bool scrolls);
    bool hasImageStore() const { return m_images != nullptr; }
    NoteLinkPickerModel *linkTargets() const { return m_linkTargets; }
    void setLinkTargets(NoteLinkPickerModel *targets);
    NoteImageStore *imageStore() const { return m_images.get(); }
    NoteFormatState formats() const { return m_formats; }
    bool pickerOpen() const { return m_pickerOpen; }
    void setPickerOpen(bool open);

    // Read the formats at the editor's selection again.
    Q_INVOKABLE void refreshFormats();
    Q_INVOKABLE void toggleInlineMarker(const QString &marker);
    Q_INVOKABLE void toggleLinePrefix(const QString &prefix);
    Q_INVOKABLE void toggleNumberedList();
    // A dropped picture: stored and embedded at the caret.
    Q_INVOKABLE bool insertDroppedImage(const QUrl &url);
    // The toolbar's link command: the selection becomes "[[…]]" and the
    // picker opens over it. Answers the range of the new link (display
    // location and length), or an empty list when nothing changed.
    Q_INVOKABLE QList<int> beginLink();

    bool findShown() const { return m_findShown; }
    bool replaceShown() const { return m_replaceShown; }
    QString findQuery() const { return m_findQuery; }
    void setFindQuery(const QString &query);
    int findCount() const { return m_findCount; }
    int findIndex() const { return m_findIndex; }
    QString findStatus() const;
    // Ctrl+F opens the bar, Ctrl+H with the replace row.
    Q_INVOKABLE void openFind(bool withReplace);
    Q_INVOKABLE void findNext();
    Q_INVOKABLE void findPrevious();
    Q_INVOKABLE void replaceCurrent(const QString &replacement);
    Q_INVOKABLE void replaceAll(const QString &replacement);
    Q_INVOKABLE void closeFind();
    // The scope of this editor's requests on the editor bus.
    QString busScope() const { return m_scope; }

signals:
    void editorChanged();
    void themeChanged();
    void noteFolderChanged();
    void linkTargetsChanged();
    void scrollsInternallyChanged();
    void formatsChanged();
    void pickerOpenChanged();
    void pickerKey(MarkdownNoteEditorModel::PickerKey key);
    void findChanged();
    // The bar should take the keyboard (Ctrl+F or Ctrl+H was pressed).
    void findFocusRequested();
    // A pasted or dropped file was not taken, and why, in the user's words.
    void refused(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void configure();
    void watchTextItem();
    void bindLinkStore();
    void apply(const ToolbarFormatting::Edit &edit, const QString &actionName);
    void post(DazidozeRizova::MarkdownEditorBus::Name name, const QVariantMap &info = {});
    void busMessage(const DazidozeRizova::MarkdownEditorBusMessage &message);
    void search();

    QPointer<DazidozeRizova::NativeTextViewWrapper> m_editor;
    QPointer<Theme> m_theme;
    QMetaObject::Connection m_themeConnection;
    QString m_noteFolder;
    bool m_scrollsInternally = true;
    std::shared_ptr<NoteImageStore> m_images;
    QPointer<NoteLinkPickerModel> m_linkTargets;
    QMetaObject::Connection m_notesConnection;
    std::shared_ptr<NoteLinkResolver> m_links;
    NoteFormatState m_formats;
    bool m_pickerOpen = false;
    QPointer<QObject> m_filtered;
    QString m_scope;
    bool m_findShown = false;
    bool m_replaceShown = false;
    QString m_findQuery;
    int m_findCount = 0;
    int m_findIndex = 0;
};
