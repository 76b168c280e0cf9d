#pragma once

#include "Dashboard/NoteSearchEngine.h"
#include "NoteData/Note.h"

#include <QAbstractListModel>
#include <QHash>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class DelayScheduler;
class NotesStore;
class ScheduledCall;

// The command-K palette's rows and behaviour: recent notes until the user
// types, then the search hits 200 ms after the last keystroke, a page at a
// time as the list asks for more; the keyboard selection (wrapping), opening
// a row and closing with their usage events. Searching runs on the engine's
// thread; only the newest query's results ever reach the rows.
class SearchPaletteModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application for each opening")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString sectionHeader READ sectionHeader NOTIFY queryChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY queryChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY queryChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString entryPoint READ entryPoint CONSTANT)

public:
    enum Role { NoteIdRole = Qt::UserRole + 1, TitleRole, TimeRole, SnippetRunsRole, HasSnippetRole };

    using UsageSink = std::function<void(const QString &, const QVariantMap &)>;

    static constexpr int recentLimit = 8;
    static constexpr int debounceMs = 200;

    SearchPaletteModel(NotesStore &store, NoteSearchEngine *engine, DelayScheduler &scheduler, UsageSink usage,
                       QString entryPoint, QObject *parent = nullptr);
    ~SearchPaletteModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The search's next page, asked for when the list reaches its last row.
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QString sectionHeader() const;
    QString emptyTitle() const;
    QString emptyMessage() const;
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    int count() const { return int(m_rows.size()); }
    QString entryPoint() const { return m_entryPoint; }
    bool hasSearched() const { return m_hasSearched; }
    std::optional<QString> snippetAt(int row) const;
    QString noteIdAt(int row) const;

    // When the palette comes on screen: the recent rows.
    Q_INVOKABLE void handleAppear();
    // Up (-1) or Down (+1), wrapping; asks the view to centre the new row.
    Q_INVOKABLE void moveSelection(int step);
    // Return in the search field.
    Q_INVOKABLE void openSelected();
    // A click ("mouse") or Return ("keyboard") on a row.
    Q_INVOKABLE void open(int row, const QString &activation);
    Q_INVOKABLE void close();

signals:
    void queryChanged();
    void selectedIndexChanged();
    void countChanged();
    void scrollToRowRequested(int row);
    void noteChosen(const QString &noteId);
    void closeRequested();
    // Diagnostics: a search's results replaced the rows.
    void searchApplied();

private:
    struct Row
    {
        Sample::Note note;
        std::optional<QString> snippet;
    };
    QList<Row> recentRows() const;
    void scheduleSearch();
    void runSearch(const QString &trimmed);
    void replaceRows(QList<Row> rows);
    void applyPage(quint64 generation, int offset, const QList<NoteSearchEngine::Hit> &hits, bool more);
    void appendRows(QList<Row> rows);
    const Sample::Note *noteById(const QUuid &id);
    void track(const QString &event, const QVariantMap &properties) const;

    NotesStore &m_store;
    NoteSearchEngine *m_engine;
    DelayScheduler &m_scheduler;
    UsageSink m_usage;
    QString m_entryPoint;
    QString m_query;
    QList<Row> m_rows;
    int m_selectedIndex = 0;
    bool m_hasSearched = false;
    bool m_didOpenResult = false;
    bool m_closed = false;
    std::unique_ptr<ScheduledCall> m_debounce;
    quint64 m_generation = 0; // the search whose results the rows may take
    bool m_morePages = false;   // the search's last page held a full page of hits
    bool m_fetching = false;    // a further page has been asked for
    int m_hitsSeen = 0;         // the search's hits so far, rows or not
    QHash<QUuid, int> m_storeIndex;
    bool m_storeIndexValid = false;
};
