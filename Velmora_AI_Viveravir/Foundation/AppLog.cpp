/*
 * Sends each log line to the system log, a bounded buffer in memory and a file emptied at the
 * start. Program code enters through log(), Qt's messages through the installed handler and
 * logMessage(); both reach one shared Sinks object built on first use. A path given to usePath()
 * counts only before that, because building the sinks takes the path for good. The buffer and the
 * file have separate locks, so lines from different threads may stand in a different order in
 * each.
 */
#include "AppLog.h"

#include "Foundation/AppLogFile.h"
#include "Foundation/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTimeZone>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Default ranks above Info here, as Notice, though levelWord() gives both the same word. The last
// return covers a value outside the enum.
SystemLog::Priority priorityFor(AppLog::Level level)
{
    switch (level) {
    case AppLog::Level::Debug: return SystemLog::Priority::Debug;
    case AppLog::Level::Error: return SystemLog::Priority::Error;
    case AppLog::Level::Fault: return SystemLog::Priority::Critical;
    case AppLog::Level::Info: return SystemLog::Priority::Info;
    case AppLog::Level::Default: return SystemLog::Priority::Notice;
    }
    return SystemLog::Priority::Notice;
}

// One lock covers both fields, so a path is either stored before takeFilePath() reads it or
// refused, even when two threads race.
struct FilePathChoice
{
    std::mutex lock;
    QString path;
    bool taken = false; // the sinks exist: the file is open
};

// A local static is built on first use, so this also works when called while other files' statics
// are still being set up.
FilePathChoice &filePathChoice()
{
    static FilePathChoice choice;
    return choice;
}

QString takeFilePath()
{
    FilePathChoice &c = filePathChoice();
    const std::lock_guard guard(c.lock);
    c.taken = true;
    // An empty path means the default, whether usePath() was never called or was given an empty
    // text.
    return c.path.isEmpty() ? AppLog::defaultFilePath() : c.path;
}

struct Sinks
{
    AppLog::Buffer buffer;
    AppLog::FileSink file{takeFilePath()};
};

Sinks &sinks()
{
    // Created once, on the first log call of the process; that empties the file.
    // Never destroyed: Qt still logs from its own threads and exit handlers
    // after this file's statics would have gone. Every line is written
    // through at once, so nothing waits for a destructor.
    static Sinks *const shared = new Sinks;
    return *shared;
}

} // namespace

// The cast to int selects Qt's integer overload; without it the call would come back to this
// function.
size_t qHash(AppLog::Category category, size_t seed) noexcept { return ::qHash(int(category), seed); }

// category() finds names through this list, so a value left out here resolves to nullopt and
// logMessage() files its messages under app.
const QList<AppLog::Category> &AppLog::allCategories()
{
    // Never destroyed, for the same reason as the sinks.
    static const QList<Category> *const all =
        new QList<Category>{Category::app,           Category::recording, Category::audio,
                            Category::transcription, Category::summarization, Category::download,
                            Category::permissions,   Category::update,    Category::dictation,
                            Category::notes,         Category::design};
    return *all;
}

QString AppLog::rawValue(Category category)
{
    switch (category) {
    case Category::app: return QStringLiteral("app");
    case Category::recording: return QStringLiteral("recording");
    case Category::audio: return QStringLiteral("audio");
    case Category::transcription: return QStringLiteral("transcription");
    case Category::summarization: return QStringLiteral("summarization");
    case Category::download: return QStringLiteral("download");
    case Category::permissions: return QStringLiteral("permissions");
    case Category::update: return QStringLiteral("update");
    case Category::dictation: return QStringLiteral("dictation");
    case Category::notes: return QStringLiteral("notes");
    case Category::design: return QStringLiteral("design");
    }
    return QString();
}

std::optional<AppLog::Category> AppLog::category(const QString &raw)
{
    for (Category c : allCategories())
        if (rawValue(c) == raw)
            return c;
    return std::nullopt;
}

QString AppLog::levelWord(Level level)
{
    switch (level) {
    case Level::Error:
    case Level::Fault: return QStringLiteral("ERROR");
    case Level::Debug: return QStringLiteral("DEBUG");
    case Level::Default:
    case Level::Info: return QStringLiteral("INFO");
    }
    return QStringLiteral("INFO");
}

QString AppLog::formatLine(const QString &word, Category category, const QString &message)
{
    return formatLine(word, rawValue(category), message);
}

// Takes the category as text so that logMessage() can print a name that has no Category, for
// example "[INFO] [default] text".
QString AppLog::formatLine(const QString &word, const QString &categoryName, const QString &message)
{
    return QLatin1Char('[') + word + QStringLiteral("] [") + categoryName + QStringLiteral("] ") + message;
}

// The Z is literal text in the pattern, so the time has to be converted to UTC first or the stamp
// would be false.
QString AppLog::stamp(const QDateTime &time) { return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'")); }

QString AppLog::defaultFilePath() { return QDir::home().filePath(QStringLiteral(".velmora/debug.log")); }

bool AppLogFile::usePath(const QString &path)
{
    FilePathChoice &c = filePathChoice();
    const std::lock_guard guard(c.lock);
    if (c.taken)
        return false;
    c.path = path;
    return true;
}

AppLog::Buffer &AppLog::sharedBuffer() { return sinks().buffer; }

AppLog::FileSink &AppLog::sharedFileSink() { return sinks().file; }

void AppLog::log(Category category, const QString &message, Level level)
{
    Sinks &s = sinks();
    SystemLog::write(subsystem, rawValue(category).toUtf8(), priorityFor(level), message.toUtf8());
    const QString word = levelWord(level);
    // The buffer entry and the file line each read the clock, so one message can carry two
    // slightly different times.
    s.buffer.append(Entry{QUuid::createUuid(), QDateTime::currentDateTimeUtc(), category, word, message});
    s.file.write(formatLine(word, category, message));
}

void AppLog::logMessage(QtMsgType type, const QString &categoryName, const QString &message)
{
    const QLatin1String ours("velmora.");
    const QString name = categoryName.startsWith(ours) ? categoryName.mid(ours.size()) : categoryName;
    Level level = Level::Info;
    switch (type) {
    case QtDebugMsg: level = Level::Debug; break;
    case QtInfoMsg: level = Level::Info; break;
    // Qt warnings are raised to Error, so a qCWarning stands as ERROR in the buffer and the file.
    case QtWarningMsg: level = Level::Error; break;
    case QtCriticalMsg:
    case QtFatalMsg: level = Level::Fault; break;
    }
    Sinks &s = sinks();
    SystemLog::write(subsystem, name.toUtf8(), priorityFor(level), message.toUtf8());
    const QString word = levelWord(level);
    // Only the buffer falls back to app for an unknown name; the system log and the file keep the
    // name itself.
    s.buffer.append(Entry{QUuid::createUuid(), QDateTime::currentDateTimeUtc(), category(name).value_or(Category::app), word, message});
    s.file.write(formatLine(word, name, message));
}

namespace {

// Qt keeps one handler per process; the one it had before ours is kept here
// for the terminal.
std::atomic<QtMessageHandler> replacedHandler{nullptr};

void handleQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Qt names the address it failed to open; the terminal gets no more than the log.
    const QString redacted = AppLog::withoutAddressQueries(message);
    AppLog::logMessage(type, QString::fromUtf8(context.category ? context.category : "default"), redacted);
    // Still null for a message from another thread that arrives after the handler is installed but
    // before installMessageHandler() stores the old one; that message is logged and not passed on.
    if (const QtMessageHandler next = replacedHandler.load())
        next(type, context, redacted);
}

} // namespace

QString AppLog::withoutAddressQueries(const QString &message)
{
    if (!message.contains(QLatin1String("://")))
        return message;
    // Scheme, "://", then the host and path up to the first "?" or "#". Qt
    // prints addresses decoded, so a query may hold spaces and quotes: all
    // that follows it goes.
    static const QRegularExpression address(QStringLiteral(R"(([A-Za-z][A-Za-z0-9+.-]*://[^\s?#'"<>]*)[?#].*)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString out = message;
    out.replace(address, QStringLiteral("\\1?…"));
    return out;
}

QtMessageHandler AppLog::installMessageHandler()
{
    const QtMessageHandler previous = qInstallMessageHandler(&handleQtMessage);
    // A second call gets our own handler back. Storing it would make handleQtMessage() call itself
    // without end.
    if (previous != &handleQtMessage)
        replacedHandler = previous;
    return previous;
}

AppLog::Buffer::Buffer(int cap)
    : m_cap(cap)
{
    // One slot more than the cap, because append() adds first and trims afterwards; the vector
    // then need not grow again.
    m_entries.reserve(size_t(cap) + 1);
}

void AppLog::Buffer::append(Entry entry)
{
    std::lock_guard guard(m_lock);
    m_entries.push_back(std::move(entry));
    // With a cap of 2000, the 2001st entry makes 2001 - 2000 = 1 entry too many, and the oldest
    // goes from the front.
    if (m_entries.size() > size_t(m_cap))
        m_entries.erase(m_entries.begin(), m_entries.begin() + qsizetype(m_entries.size() - size_t(m_cap)));
}

std::vector<AppLog::Entry> AppLog::Buffer::snapshot() const
{
    std::lock_guard guard(m_lock);
    return m_entries;
}

AppLog::FileSink::FileSink(QString path)
    : m_path(std::move(path))
{
    const QFileInfo info(m_path);
    const QString folder = info.absolutePath();
    // mkpath() also succeeds when the folder exists, so an existing folder is set to owner-only as
    // well. The mode applies to the last folder of the path, not to its parents.
    if (QDir().mkpath(folder))
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    // The old log stays in place until commit() puts the empty file there, so a failed open leaves
    // its lines untouched. Permissions are set before that, so the new file never appears under
    // its name with wider access.
    QSaveFile empty(m_path);
    if (empty.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        empty.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        empty.commit();
    }
}

void AppLog::FileSink::write(const QString &line)
{
    // Held for the whole call, so a line that needs several writes is not mixed with one from
    // another thread.
    std::lock_guard guard(m_lock);
    QStringEncoder encoder(QStringEncoder::Utf8);
    // Converting to QByteArray runs the encoder, which has to happen before hasError() can tell
    // anything about this line.
    const QByteArray bytes = encoder(stamp(QDateTime::currentDateTimeUtc()) + QStringLiteral("  ") + line + QLatin1Char('\n'));
    if (encoder.hasError())
        return; // a lone surrogate: the line cannot be written without loss
    // Opened for every line and never created here: a file removed while the
    // program runs stays gone until the next launch.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return;
    qsizetype done = 0;
    // write() may take fewer bytes than offered: if 60 of 100 go, the next call offers the last
    // 40. An error or a zero result ends the loop, and the line may then stand cut short.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
}
