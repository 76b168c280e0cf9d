/*
 * Tests the log from category names and level words up to the shared log of a running process. A
 * message ends up as text in a file sink and as an entry in a capped memory buffer, and the tests
 * look at both ends. Sinks built on temporary paths cover the file rules, while a separate probe
 * program covers what needs a fresh process. The AppLogShared tests use one buffer and one file
 * for the whole process, so they look only at the newest lines and entries.
 */
#include "Foundation/AppLog.h"
#include "Foundation/LogCategories.h"
#include "support/TempDir.h"

#include <QFile>
#include <functional>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <thread>

namespace {

// A full line is a UTC stamp to the second, two spaces, the level word, the lower-case category
// and the message; the last three are captures 1, 2 and 3.
const QRegularExpression kLine(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z  \[(DEBUG|INFO|ERROR)\] \[([a-z]+)\] (.*)$)"));

// Drops one closing newline before splitting, since it would otherwise add an empty last element:
// "a\nb\n" gives two lines, not three. A missing file and an empty one both give an empty list.
QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

} // namespace

TEST(AppLogCategory, RawValuesInOrderAndRoundTrip)
{
    // The order matters as well as the names, because the list is compared whole with
    // allCategories(). A new category has to be added here at the same position.
    const QStringList expected{QStringLiteral("app"), QStringLiteral("recording"), QStringLiteral("audio"), QStringLiteral("transcription"), QStringLiteral("summarization"),
                               QStringLiteral("download"), QStringLiteral("permissions"), QStringLiteral("update"), QStringLiteral("dictation"), QStringLiteral("notes"), QStringLiteral("design")};
    QStringList raw;
    for (auto c : AppLog::allCategories()) {
        raw << AppLog::rawValue(c);
        EXPECT_EQ(AppLog::category(AppLog::rawValue(c)), c);
    }
    EXPECT_EQ(raw, expected);
    // The lookup is exact: a capital letter or an empty name finds no category, rather than
    // falling back to app.
    EXPECT_FALSE(AppLog::category(QStringLiteral("App")).has_value());
    EXPECT_FALSE(AppLog::category(QString()).has_value());
}

// Qt's logging categories are the log's own, so a line through qCInfo is
// filed under its category and not under app.
TEST(AppLogCategory, EachQtCategoryIsOneOfTheLogs)
{
    // QLoggingCategory cannot be copied, so the list holds reference wrappers, which convert back
    // to plain references in the loop.
    for (const QLoggingCategory &qt : {std::cref(lcApp()), std::cref(lcNotes()), std::cref(lcRecording()),
                                       std::cref(lcAudio()), std::cref(lcSummarization()), std::cref(lcDesign())}) {
        const QString name = QString::fromLatin1(qt.categoryName());
        ASSERT_TRUE(name.startsWith(QLatin1String("velmora."))) << name.toStdString();
        // The prefix "velmora." is 8 characters long, so "velmora.notes" leaves "notes", which
        // must be a raw value of the log.
        EXPECT_TRUE(AppLog::category(name.mid(8)).has_value()) << name.toStdString();
    }
}

// Fault shares its word with Error, and Default with Info, so the written word alone does not tell
// which level was used.
TEST(AppLogLevel, Words)
{
    EXPECT_EQ(AppLog::levelWord(AppLog::Level::Error), QStringLiteral("ERROR"));
    EXPECT_EQ(AppLog::levelWord(AppLog::Level::Fault), QStringLiteral("ERROR"));
    EXPECT_EQ(AppLog::levelWord(AppLog::Level::Debug), QStringLiteral("DEBUG"));
    EXPECT_EQ(AppLog::levelWord(AppLog::Level::Info), QStringLiteral("INFO"));
    EXPECT_EQ(AppLog::levelWord(AppLog::Level::Default), QStringLiteral("INFO"));
}

TEST(AppLogBuffer, DropsOldestPastCap)
{
    AppLog::Buffer buffer;
    ASSERT_EQ(buffer.cap(), 2000);
    // One entry more than the cap: messages "0" to "2000" go in, "0" is pushed out, and the
    // snapshot runs from "1" to "2000", oldest first.
    for (int i = 0; i < 2001; ++i)
        buffer.append(AppLog::Entry{QUuid::createUuid(), QDateTime::currentDateTimeUtc(), AppLog::Category::app,
                                    QStringLiteral("INFO"), QString::number(i)});
    const auto entries = buffer.snapshot();
    ASSERT_EQ(entries.size(), 2000u);
    EXPECT_EQ(entries.front().message, QStringLiteral("1"));
    EXPECT_EQ(entries.back().message, QStringLiteral("2000"));
}

class AppLogFileTest : public TempDirTest
{
};

TEST_F(AppLogFileTest, LineFormatAndUnchangedMessages)
{
    const QString path = tempFile(QStringLiteral("nested/.velmora/debug.log"));
    AppLog::FileSink sink(path);
    ASSERT_TRUE(QFileInfo::exists(path));
    // In Qt's permission flags the two low hex digits are group and other, so a zero result means
    // neither has any access.
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() & 0x0077, 0) << "log folder is owner-only";

    sink.write(AppLog::formatLine(QStringLiteral("INFO"), AppLog::Category::recording, QStringLiteral("started · 2 sides — ok")));
    sink.write(AppLog::formatLine(QStringLiteral("ERROR"), AppLog::Category::audio, QStringLiteral("first\nsecond")));

    const QByteArray raw = readFile(path);
    EXPECT_TRUE(raw.contains("started \xC2\xB7 2 sides \xE2\x80\x94 ok")) << "UTF-8, unescaped";
    const QStringList lines = fileLines(path);
    // One line comes from the first message and two from the second. Only "first" carries the
    // stamp, level and category; "second" stands bare, so a reader cannot expect every line to
    // match kLine.
    ASSERT_EQ(lines.size(), 3) << "a message with a line break spans two lines";
    const auto m = kLine.match(lines.at(0));
    ASSERT_TRUE(m.hasMatch()) << lines.at(0).toStdString();
    EXPECT_EQ(m.captured(1), QStringLiteral("INFO"));
    EXPECT_EQ(m.captured(2), QStringLiteral("recording"));
    EXPECT_TRUE(kLine.match(lines.at(1)).hasMatch());
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral("[ERROR] [audio] first")));
    EXPECT_EQ(lines.at(2), QStringLiteral("second"));
}

TEST_F(AppLogFileTest, EmptiesAtCreationAndNeverRecreates)
{
    const QString path = writeFile(QStringLiteral(".velmora/debug.log"), "old run\n");
    AppLog::FileSink sink(path);
    EXPECT_TRUE(readFile(path).isEmpty());
    sink.write(QStringLiteral("[INFO] [app] one"));
    // The sink is still alive when its file goes, so the next write shows that it does not open
    // the path again.
    ASSERT_TRUE(QFile::remove(path));
    sink.write(QStringLiteral("[INFO] [app] two"));
    EXPECT_FALSE(QFileInfo::exists(path)) << "a removed log stays gone until the next launch";
}

TEST_F(AppLogFileTest, LoneSurrogateDropsOnlyThatLine)
{
    const QString path = tempFile(QStringLiteral("debug.log"));
    AppLog::FileSink sink(path);
    // A high surrogate without its partner has no valid UTF-8 form. The whole line is left out,
    // prefix included, and the sink must go on to take the next one.
    sink.write(QStringLiteral("[INFO] [app] ") + QChar(0xD800));
    sink.write(QStringLiteral("[INFO] [app] fine"));
    const QStringList lines = fileLines(path);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral("fine")));
}

TEST_F(AppLogFileTest, ManyThreadsWriteWholeLines)
{
    const QString path = tempFile(QStringLiteral("debug.log"));
    AppLog::FileSink sink(path);
    constexpr int threads = 8, perThread = 250;
    // The long payload makes mixed writes visible: a line cut or interleaved by another thread
    // would fail the pattern, lose its ending or change the count of 8 * 250 = 2000.
    const QString payload(300, QLatin1Char('x'));
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                sink.write(AppLog::formatLine(QStringLiteral("INFO"), AppLog::Category::app,
                                              QStringLiteral("t%1 i%2 ").arg(t).arg(i) + payload));
        });
    // The threads hold the sink and payload by reference, and the file is complete only once all
    // of them have finished, so joining comes before reading.
    for (auto &th : pool)
        th.join();
    const QStringList lines = fileLines(path);
    ASSERT_EQ(lines.size(), threads * perThread);
    for (const QString &line : lines) {
        const auto m = kLine.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.left(80).toStdString();
        ASSERT_TRUE(m.captured(3).endsWith(payload));
    }
}

TEST_F(AppLogFileTest, EachProcessStartsWithAnEmptyFile)
{
    // The probe is a separate process; its home folder is ours.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), tempPath());
    // ASSERT macros return without a value, so this lambda must stay void. A failure inside it
    // leaves the lambda only, and the checks after the call still run.
    const auto run = [&](const QStringList &args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(APPLOG_PROBE), args);
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0);
    };
    run({QStringLiteral("first run a"), QStringLiteral("first run b")});
    const QString path = tempFile(QStringLiteral(".velmora/debug.log"));
    // Each argument is expected as one logged line, so two arguments give two lines.
    EXPECT_EQ(fileLines(path).size(), 2);
    run({QStringLiteral("second run")});
    const QStringList lines = fileLines(path);
    // One line rather than three shows that the second process emptied the file instead of
    // appending to it.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral("[INFO] [app] second run")));
}

TEST_F(AppLogFileTest, LinesLoggedDuringExitStillLand)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), tempPath());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(APPLOG_PROBE), {QStringLiteral("--at-exit"), QStringLiteral("running")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // Checked besides the exit code because the code means nothing after a crash, and a crash
    // while the process shuts down is just what late logging could cause.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList lines = fileLines(tempFile(QStringLiteral(".velmora/debug.log")));
    // The flag itself is not logged: "running" gives the first line and the message written during
    // exit the second.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral("[INFO] [update] logged at exit")));
}

TEST(AppLogShared, DebugEntriesReachBufferAndFile)
{
    // The test main gives the process a private home folder.
    AppLog::log(AppLog::Category::download, QStringLiteral("debug probe"), AppLog::Level::Debug);
    const auto entries = AppLog::sharedBuffer().snapshot();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().level, QStringLiteral("DEBUG"));
    EXPECT_EQ(entries.back().category, AppLog::Category::download);
    EXPECT_EQ(AppLog::sharedFileSink().path(), AppLog::defaultFilePath());
    const QStringList lines = fileLines(AppLog::defaultFilePath());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("[DEBUG] [download] debug probe")));
}

TEST(AppLogShared, QtMessagesReachBufferAndFileUnderTheirCategory)
{
    // The handler is process-wide, so the former one is kept and put back below. No assertion
    // stands between the two calls, so an early return cannot leave it installed.
    const QtMessageHandler previous = AppLog::installMessageHandler();
    qCInfo(lcNotes).noquote() << "[NotesStore] DB open error: disk I/O error";
    qCWarning(lcAudio).noquote() << "[AudioRecorder] write error: No space left on device";
    qCDebug(lcSummarization).noquote() << "[SummarizationEngine] unloaded";
    // A plain qWarning belongs to Qt's "default" category, which is not one of the log's own. The
    // file keeps that name, while the buffer entry is filed under app.
    qWarning("a line of Qt's own");
    qInstallMessageHandler(previous);
    // Must not reach the log. If it did, it would become the newest line and shift every
    // comparison below by one.
    qInfo("after the handler is gone");

    // Holds what one message should become: the file line after its stamp, and the fields of the
    // buffer entry. The two are kept apart because their categories can differ, as in the last
    // case.
    struct Case
    {
        QString line;
        QString level;
        AppLog::Category category;
        QString message;
    };
    const QList<Case> cases = {
        {QStringLiteral("[INFO] [notes] [NotesStore] DB open error: disk I/O error"), QStringLiteral("INFO"), AppLog::Category::notes,
         QStringLiteral("[NotesStore] DB open error: disk I/O error")},
        {QStringLiteral("[ERROR] [audio] [AudioRecorder] write error: No space left on device"), QStringLiteral("ERROR"), AppLog::Category::audio,
         QStringLiteral("[AudioRecorder] write error: No space left on device")},
        {QStringLiteral("[DEBUG] [summarization] [SummarizationEngine] unloaded"), QStringLiteral("DEBUG"), AppLog::Category::summarization,
         QStringLiteral("[SummarizationEngine] unloaded")},
        {QStringLiteral("[ERROR] [default] a line of Qt's own"), QStringLiteral("ERROR"), AppLog::Category::app, QStringLiteral("a line of Qt's own")},
    };
    const QStringList lines = fileLines(AppLog::defaultFilePath());
    ASSERT_GE(lines.size(), cases.size());
    const auto entries = AppLog::sharedBuffer().snapshot();
    // Guards the unsigned subtraction below, which would wrap to a huge index if the buffer held
    // fewer entries than there are cases.
    ASSERT_GE(entries.size(), size_t(cases.size()));
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        // Counts back from the end, since other tests may have logged before: with 10 lines and 4
        // cases, case 0 is at index 6. This works because each message fills exactly one line.
        const QString &line = lines[lines.size() - cases.size() + i];
        EXPECT_TRUE(kLine.match(line).hasMatch()) << line.toStdString();
        EXPECT_TRUE(line.endsWith(QStringLiteral("  ") + c.line)) << line.toStdString();
        const AppLog::Entry &entry = entries[entries.size() - size_t(cases.size()) + size_t(i)];
        EXPECT_EQ(entry.level, c.level) << i;
        EXPECT_EQ(entry.category, c.category) << i;
        EXPECT_EQ(entry.message, c.message) << i;
    }
}

// Qt names an address it could not open, decoded: its query (a whole
// question with its transcript) never reaches the log or the terminal.
TEST(AppLogShared, AddressQueriesNeverReachTheLog)
{
    struct Case
    {
        QString message;
        QString logged;
    };
    // The cut runs from the query or fragment to the end of the message, closing quote included,
    // because the decoded text may itself hold quotes, spaces and line breaks. A '#' part is also
    // shown as "?…". An address without either, or a question mark outside an address, leaves the
    // message unchanged.
    const QList<Case> cases = {
        {QStringLiteral("Unable to detect a web browser to launch 'https://claude.ai/new?q=Meeting: Budget\nMe: let's cut 'travel' costs'"),
         QStringLiteral("Unable to detect a web browser to launch 'https://claude.ai/new?…")},
        {QStringLiteral("Launch failed (xdg-open https://www.perplexity.ai/search#q=secret plan)"),
         QStringLiteral("Launch failed (xdg-open https://www.perplexity.ai/search?…")},
        {QStringLiteral("opened https://claude.ai/new and nothing else"), QStringLiteral("opened https://claude.ai/new and nothing else")},
        {QStringLiteral("a plain line? yes"), QStringLiteral("a plain line? yes")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppLog::withoutAddressQueries(c.message), c.logged) << c.message.toStdString();

    const QtMessageHandler previous = AppLog::installMessageHandler();
    // Sends a message through the installed handler, to show that the cut is applied on the real
    // path and not only when the function is called directly.
    qWarning("Unable to detect a web browser to launch '%s'", "https://claude.ai/new?q=the whole transcript");
    qInstallMessageHandler(previous);
    const QStringList lines = fileLines(AppLog::defaultFilePath());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("launch 'https://claude.ai/new?…"))) << lines.last().toStdString();
    // The buffer must hold the shortened text too, not just the file.
    EXPECT_EQ(AppLog::sharedBuffer().snapshot().back().message, QStringLiteral("Unable to detect a web browser to launch 'https://claude.ai/new?…"));
}
