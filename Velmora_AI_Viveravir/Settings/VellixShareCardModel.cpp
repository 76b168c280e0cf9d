/*
 * Holds the figures of the statistics card and turns them into a share text, a PNG file and a
 * one-line outcome. Saving takes two steps: preparePicture encodes the picture into m_png and
 * reports the event, then writePicture puts those bytes in the chosen file. Sharing needs one
 * call, which copies text built from the current figures. Outcomes go through setNotice, which
 * signals only a real change.
 */
#include "VellixShareCardModel.h"

#include <QBuffer>
#include <QFileInfo>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

VellixShareCardModel::VellixShareCardModel(Dependencies deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
}

void VellixShareCardModel::setFigures(int wpm, qint64 words, const QString &saved, const QString &savedShort)
{
    m_wpm = wpm;
    m_words = words;
    m_saved = saved;
    m_savedShort = savedShort;
    emit figuresChanged();
}

QString VellixShareCardModel::compact(const QString &savedShort)
{
    // Each pattern starts with a space, so the unit closes up to its number while spaces between
    // parts stay: "12 min 30 sec" becomes "12m 30s". Text without these abbreviated units passes
    // unchanged.
    QString s = savedShort;
    s.replace(QStringLiteral(" sec"), QStringLiteral("s"));
    s.replace(QStringLiteral(" min"), QStringLiteral("m"));
    s.replace(QStringLiteral(" hr"), QStringLiteral("h"));
    return s;
}

QString VellixShareCardModel::shareText() const
{
    // Uses the long m_saved, not the short form the card compacts, because it sits inside a
    // sentence. The numbers come out as plain digits without group separators.
    return QStringLiteral("I dictate at ") + QString::number(m_wpm)
        + QStringLiteral(" WPM with Vellix on Velmora AI Viveravir \u2014 ") + QString::number(m_words)
        + QStringLiteral(" words and ") + m_saved
        + QStringLiteral(" saved so far. Turn your voice into clean text on-device. Download Velmora AI Viveravir: ")
        + m_deps.productPage;
}

std::optional<QByteArray> VellixShareCardModel::pngData(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || data.isEmpty())
        return std::nullopt;
    return data;
}

QUrl VellixShareCardModel::proposedFileUrl() const
{
    // An empty configured folder falls back to the pictures folder, and to the home folder when
    // the platform reports none, so the dialog always gets a full path.
    QString folder = m_deps.saveFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("vellix-stats.png")));
}

bool VellixShareCardModel::preparePicture(const QImage &picture)
{
    const auto png = pngData(picture);
    if (!png)
        return false;
    // Replaced only after a successful encode; on false the earlier bytes remain, so the caller
    // must not go on to writePicture.
    m_png = *png;
    trackShared(QStringLiteral("save_png"));
    return true;
}

bool VellixShareCardModel::writePicture(const QUrl &file)
{
    if (m_png.isEmpty() || !file.isLocalFile())
        return false;
    // QSaveFile writes to a temporary file and replaces the target in commit(). The && chain
    // reaches commit() only after a complete write, so on failure a file already at that path
    // keeps its content.
    QSaveFile out(file.toLocalFile());
    // Unbuffered, so a full disk fails the write: commit() would not see a
    // failed flush and would put a short picture in place.
    const bool written = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && out.write(m_png) == m_png.size() && out.commit();
    if (!written) {
        setNotice(tr("Couldn't save the picture to \"%1\": %2").arg(QFileInfo(file.toLocalFile()).fileName(), out.errorString()), true);
        return false;
    }
    setNotice(tr("Saved \"%1\".").arg(QFileInfo(file.toLocalFile()).fileName()), false);
    return true;
}

bool VellixShareCardModel::share(const QImage &picture)
{
    // The picture only decides whether there is something to share; what gets copied is the text.
    if (picture.isNull())
        return false;
    trackShared(QStringLiteral("share_sheet"));
    if (m_deps.copyText)
        m_deps.copyText(shareText());
    setNotice(tr("Copied to the clipboard, ready to paste."), false);
    return true;
}

void VellixShareCardModel::clearNotice() { setNotice(QString(), false); }

void VellixShareCardModel::trackShared(const QString &method)
{
    if (m_deps.track)
        m_deps.track(QStringLiteral("Dranivo Dictation Stats Shared"),
                     {{QStringLiteral("method"), method},
                      {QStringLiteral("total_words"), m_words},
                      {QStringLiteral("average_wpm"), m_wpm}});
}

void VellixShareCardModel::setNotice(const QString &text, bool error)
{
    // Writing the same file name twice in a row gives equal text and flag, so the second success
    // emits nothing unless clearNotice ran in between.
    if (m_notice == text && m_noticeIsError == error)
        return;
    m_notice = text;
    m_noticeIsError = error;
    emit noticeChanged();
}
