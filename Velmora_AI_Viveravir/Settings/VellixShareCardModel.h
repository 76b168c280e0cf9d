#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The dictation statistics share card: the figures it shows, the share
// text, and saving or sharing the statistics picture. The card computes no
// statistics; it is given them.
class VellixShareCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dictation settings own the share card's model")
    Q_PROPERTY(int wpm READ wpm NOTIFY figuresChanged)
    Q_PROPERTY(qint64 words READ words NOTIFY figuresChanged)
    Q_PROPERTY(QString savedCompact READ savedCompact NOTIFY figuresChanged)
    Q_PROPERTY(QString shareText READ shareText NOTIFY figuresChanged)
    // The last save's or share's outcome in a sentence; "" when none to show.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(bool noticeIsError READ noticeIsError NOTIFY noticeChanged)
    // "vellix-stats.png" in the user's pictures folder.
    Q_PROPERTY(QUrl proposedFileUrl READ proposedFileUrl CONSTANT)

public:
    struct Dependencies
    {
        std::function<void(const QString &, const QVariantMap &)> track;
        std::function<void(const QString &)> copyText;
        // The product's page at the end of the share text.
        QString productPage;
        // Where the save dialog opens; the pictures folder when empty.
        QString saveFolder;
    };

    explicit VellixShareCardModel(Dependencies deps, QObject *parent = nullptr);

    void setFigures(int wpm, qint64 words, const QString &saved, const QString &savedShort);
    int wpm() const { return m_wpm; }
    qint64 words() const { return m_words; }
    QString savedCompact() const { return compact(m_savedShort); }
    QString shareText() const;
    QString notice() const { return m_notice; }
    bool noticeIsError() const { return m_noticeIsError; }
    QUrl proposedFileUrl() const;

    // "45 sec" -> "45s", "12 min" -> "12m", "2.5 hr" -> "2.5h".
    static QString compact(const QString &savedShort);
    static std::optional<QByteArray> pngData(const QImage &image);

    // Save: the rendered picture becomes PNG data and the event goes out
    // (before the user picks a file, so also when they cancel). False when
    // there is no picture to save.
    Q_INVOKABLE bool preparePicture(const QImage &picture);
    // Writes the prepared picture; a failure is told, never swallowed.
    Q_INVOKABLE bool writePicture(const QUrl &file);
    // Share: the text goes to the clipboard (there is no system share sheet
    // on this desktop); false when there is no picture.
    Q_INVOKABLE bool share(const QImage &picture);
    Q_INVOKABLE void clearNotice();

signals:
    void figuresChanged();
    void noticeChanged();

private:
    void trackShared(const QString &method);
    void setNotice(const QString &text, bool error);

    Dependencies m_deps;
    int m_wpm = 0;
    qint64 m_words = 0;
    QString m_saved;
    QString m_savedShort;
    QByteArray m_png;
    QString m_notice;
    bool m_noticeIsError = false;
};
