#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <QUuid>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

// The application's diagnostic log. Every entry goes to the system log, to an
// in-memory buffer of the latest 2000 entries and to ~/.velmora/debug.log,
// which holds the lines of the current run only.
class AppLog
{
public:
    AppLog() = delete;

    enum class Category { app, recording, audio, transcription, summarization, download, permissions, update, dictation };

    // The system log's message types.
    enum class Level { Default, Info, Debug, Error, Fault };

    struct Entry
    {
        QUuid id;
        QDateTime timestamp;
        Category category = Category::app;
        QString level;
        QString message;
    };

    class Buffer
    {
    public:
        explicit Buffer(int cap = 2000);
        void append(Entry entry);
        // A copy of the entries, oldest first. Nothing in the program reads
        // the buffer; this is for inspection in tests and the debugger.
        std::vector<Entry> snapshot() const;
        int cap() const { return m_cap; }

    private:
        mutable std::mutex m_lock;
        std::vector<Entry> m_entries;
        int m_cap;
    };

    class FileSink
    {
    public:
        // Creates the folder (owner-only) and empties the file.
        explicit FileSink(QString path);
        // Appends "stamp  line\n"; drops the line when the file cannot be opened.
        void write(const QString &line);
        QString path() const { return m_path; }

    private:
        std::mutex m_lock;
        QString m_path;
    };

    static constexpr const char *subsystem = "com.velmora.ai-viveravir";

    static const QList<Category> &allCategories();
    static QString rawValue(Category category);
    static std::optional<Category> category(const QString &rawValue);
    static QString levelWord(Level level);
    // "[LEVEL] [category] message", what the file line carries after its stamp.
    static QString formatLine(const QString &levelWord, Category category, const QString &message);
    static QString formatLine(const QString &levelWord, const QString &categoryName, const QString &message);
    // ISO 8601 in UTC with whole seconds: 2026-12-16T21:18:42Z.
    static QString stamp(const QDateTime &time);

    // ~/.velmora/debug.log of the user running the program.
    static QString defaultFilePath();

    static void log(Category category, const QString &message, Level level = Level::Info);

    // One message of Qt's message functions (qCInfo and the like, Qt's and
    // QML's own warnings), under its logging category's name: "velmora."
    // is left off ("velmora.notes" is "notes"), and the buffer files it under
    // the category of that name, else under app.
    static void logMessage(QtMsgType type, const QString &categoryName, const QString &message);
    // `message` cut at the first web address's query or fragment, which may
    // carry what the user asked or typed: "… 'https://host/new?q=…' …"
    // becomes "… 'https://host/new?…".
    static QString withoutAddressQueries(const QString &message);
    // Sends every message of Qt's message functions through logMessage,
    // then on to the handler it replaces (the terminal), each with its
    // addresses' queries left out. Returns that handler.
    static QtMessageHandler installMessageHandler();

    static Buffer &sharedBuffer();
    static FileSink &sharedFileSink();
};

size_t qHash(AppLog::Category category, size_t seed = 0) noexcept;
