#pragma once

#include "NoteScreen/TranscriptRowsModel.h"

class NotePageModel;

#include <QObject>
Q_MOC_INCLUDE("NoteScreen/NotePageModel.h")
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The Transcript tab of a finished note: the rows a search keeps, the
// search header that slides away while the reader scrolls back into older
// lines, the jump-to-latest button, and the tab's two usage events.
class ReadyTranscriptTabModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TranscriptRowsModel *source READ source WRITE setSource NOTIFY sourceChanged)
    // Sends the tab's usage events through the page.
    Q_PROPERTY(NotePageModel *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(TranscriptRowsModel *matches READ matches CONSTANT)
    Q_PROPERTY(bool usesOwnScroll READ usesOwnScroll NOTIFY usesOwnScrollChanged)
    Q_PROPERTY(bool showsClear READ showsClear NOTIFY queryChanged)
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY queryChanged)
    Q_PROPERTY(bool headerVisible READ headerVisible NOTIFY headerVisibleChanged)
    Q_PROPERTY(bool showJumpToBottom READ showJumpToBottom NOTIFY showJumpToBottomChanged)
public:
    // More rows than this get a scroll view of the tab's own.
    static constexpr int plainLayoutLimit = 40;
    static constexpr double jumpDistance = 160;
    static constexpr double headerAlwaysDistance = 8;
    static constexpr double headerMoveThreshold = 2;

    explicit ReadyTranscriptTabModel(QObject *parent = nullptr);

    // Where the tab's usage events go; the page's by default in the app.
    void setTracker(std::function<void(const QString &)> track) { m_track = std::move(track); }

    NotePageModel *page() const;
    void setPage(NotePageModel *page);
    TranscriptRowsModel *source() const { return m_source; }
    void setSource(TranscriptRowsModel *source);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    TranscriptRowsModel *matches() const { return m_matches; }
    bool usesOwnScroll() const { return m_usesOwnScroll; }
    bool showsClear() const { return !m_query.isEmpty(); }
    QString noMatchText() const;
    bool headerVisible() const { return m_headerVisible; }
    bool showJumpToBottom() const { return m_showJump; }

    // The tab came on screen.
    Q_INVOKABLE void appear();
    // The distance from the visible end to the end of the content changed.
    Q_INVOKABLE void reportDistance(double distance);
    // Escape in the search field: clears a query, else true (leave the page).
    Q_INVOKABLE bool escape();
    Q_INVOKABLE QString markup(const QString &text) const;

signals:
    void sourceChanged();
    void pageChanged();
    void queryChanged();
    void usesOwnScrollChanged();
    void headerVisibleChanged();
    void showJumpToBottomChanged();

private:
    void refilter();
    void track(const QString &event);

    QPointer<NotePageModel> m_page;
    QPointer<TranscriptRowsModel> m_source;
    QMetaObject::Connection m_sourceConnection;
    std::function<void(const QString &)> m_track;
    QString m_query;
    TranscriptRowsModel *m_matches = nullptr;
    bool m_usesOwnScroll = false;
    bool m_headerVisible = true;
    bool m_showJump = false;
    bool m_hasTrackedSearch = false;
    double m_distance = 0; // the tab opens at its end
};
