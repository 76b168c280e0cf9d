/*
 * Runs the built application on a private X server and session bus and checks the accessibility
 * tree it offers over AT-SPI. The session object starts the servers in order of dependence and
 * builds one environment, which the bus launcher, the dump script and the application share so
 * that they meet on the same buses. The test fills a home folder before the application starts,
 * then dumps the tree again and again until the note's row turns up, and judges that last dump.
 * Where a tool is not installed or a server does not start, the test is skipped instead of
 * failing.
 */
#include "Foundation/UserDefaults.h"
#include "NoteData/NotesStore.h"
#include "Onboarding/OnboardingState.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

// One line of the dump: an accessible object as a screen reader sees it.
struct Node
{
    // Level below the top of the dump: describe() indents by it, and the test takes 2 and deeper
    // as the window's own content.
    int depth = 0;
    QString role;
    QString name;
    QString description;
    bool showing = false;
    QStringList actions;
};

// The distribution's interpreter: python3-pyatspi is installed for it, not
// for another python3 earlier on the path.
QString python()
{
    const QString system = QStringLiteral("/usr/bin/python3");
    return QFile::exists(system) ? system : QStringLiteral("python3");
}

// Gives the process ten seconds to end by itself before killing it. A null pointer is accepted,
// because the session's constructor can return before it has created all three processes.
void stop(std::unique_ptr<QProcess> &process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(10000)) {
        process->kill();
        process->waitForFinished(5000);
    }
}

// A private X server, a private session bus and the accessibility bus on
// it, for one test; `skipReason` says what could not start.
class AccessibilitySession
{
public:
    // The first step that fails sets skipReason and returns, so display, busAddress and env may
    // still be empty; check skipReason before using them. Processes started up to that point are
    // ended by the destructor, which runs because the constructor returned normally.
    explicit AccessibilitySession(const QString &home)
    {
        for (const char *tool : {"Xvfb", "dbus-daemon", "dbus-send"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
                skipReason = QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
                return;
            }
        const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
        if (!QFile::exists(launcher)) {
            skipReason = QStringLiteral("at-spi2-core's bus launcher is not installed");
            return;
        }
        // execute() gives a negative number when the interpreter cannot be started or crashes, so
        // comparing with 0 covers that as well as a failed import.
        if (QProcess::execute(python(), {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0) {
            skipReason = QStringLiteral("python3-pyatspi is not installed");
            return;
        }
        // The X server writes its display number to this pipe once it accepts clients.
        int fds[2];
        if (::pipe(fds) != 0) {
            skipReason = QStringLiteral("no pipe for the X server");
            return;
        }
        x = std::make_unique<QProcess>();
        // With -displayfd the server picks a free display number itself, so parallel runs do not
        // clash. It inherits the write end of the pipe by number. Our own copy is closed right
        // after the start; if it stayed open, the read below would never see the end of the pipe
        // when the server dies early.
        x->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-noreset"),
                                          QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1440x900x24"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        ::close(fds[1]);
        QByteArray number;
        if (x->waitForStarted(5000)) {
            // Reads byte by byte up to the newline. A server that exits without writing closes the
            // pipe, read() returns 0 and the number stays empty, which is the failure checked
            // next.
            char c = 0;
            while (::read(fds[0], &c, 1) == 1 && c != '\n')
                number.append(c);
        }
        ::close(fds[0]);
        if (number.isEmpty()) {
            skipReason = QStringLiteral("the X server did not start");
            return;
        }
        // For example, the bytes "99" and a newline on the pipe give the display ":99".
        display = QStringLiteral(":") + QString::fromLatin1(number);

        bus = std::make_unique<QProcess>();
        // --nofork keeps the daemon our direct child, so that stop() reaches it; its address comes
        // as one line on standard output.
        bus->start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                   QStringLiteral("--print-address=1")});
        // qWaitFor keeps the event loop turning, which QProcess needs to take in the daemon's
        // output while we wait for a whole line.
        if (!bus->waitForStarted(5000) || !QTest::qWaitFor([&] { return bus->canReadLine(); }, 10000)) {
            skipReason = QStringLiteral("the private session bus did not start");
            return;
        }
        busAddress = QString::fromUtf8(bus->readLine()).trimmed();

        // Starts from the caller's environment, so that things like PATH survive, and then
        // replaces what would lead to the real desktop or home folder.
        env = QProcessEnvironment::systemEnvironment();
        for (const char *key : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
                                "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(key));
        // The test writes its settings and note under these same folders, so a change here has to
        // be made there too.
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        // The folder is not created here; the test makes it before it builds the session.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Makes Qt offer its accessibility tree without waiting for a screen reader to be
        // announced on the bus.
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("0"));
        // Draws Qt Quick without OpenGL, which the virtual X server may not offer.
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        // The keyboard-map library under Qt's X connection hands strndup a
        // buffer without a terminator; strict string checks take that bound
        // read for an overflow.
        if (env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":strict_string_checks=0"));

        // Can start only now, since it finds the private session bus through the finished
        // environment.
        atspi = std::make_unique<QProcess>();
        atspi->setProcessEnvironment(env);
        atspi->start(launcher, {QStringLiteral("--launch-immediately")});
        if (!atspi->waitForStarted(5000)) {
            skipReason = QStringLiteral("the accessibility bus did not start");
            return;
        }
        // Ready once the launcher answers with the accessibility bus's address.
        const bool answered = QTest::qWaitFor([&] {
            // A new process for each attempt. While the launcher is not yet on the bus, dbus-send
            // exits with an error and qWaitFor tries again, for up to twenty seconds.
            QProcess ask;
            ask.setProcessEnvironment(env);
            ask.start(QStringLiteral("dbus-send"), {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                                    QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                    QStringLiteral("org.a11y.Bus.GetAddress")});
            return ask.waitForFinished(5000) && ask.exitCode() == 0 && ask.readAllStandardOutput().contains("unix:");
        }, 20000);
        if (!answered)
            skipReason = QStringLiteral("the accessibility bus did not answer on the private session bus");
    }
    ~AccessibilitySession()
    {
        // Reverse order of starting, so that no process loses the server it is connected to before
        // it is asked to end itself.
        stop(atspi);
        stop(bus);
        stop(x);
    }

    // The tree of the process, or none while it is not on the bus.
    std::optional<QList<Node>> dump(qint64 pid) const
    {
        // Runs the script afresh for each call. A timeout or a non-zero exit code gives no value,
        // while a successful run without any objects gives an empty list; callers can tell the two
        // apart.
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(python(), {QStringLiteral(VELMORA_TEST_DIR "/accessibility/atspi_dump.py"), QString::number(pid)});
        const bool finished = p.waitForFinished(60000);
        // Replaced by each dump, successful ones included, and cut to the last 2000 characters to
        // keep failure messages readable.
        lastError = QString::fromUtf8(p.readAllStandardError()).right(2000);
        if (!finished || p.exitCode() != 0)
            return std::nullopt;
        QList<Node> nodes;
        // The script prints one JSON object per line. The empty piece after the last newline, or a
        // line that is not JSON, parses to an empty object and is skipped.
        for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            if (o.isEmpty())
                continue;
            Node n;
            // A missing key does not fail: it gives 0, an empty string, false or no actions.
            n.depth = o.value(QStringLiteral("depth")).toInt();
            n.role = o.value(QStringLiteral("role")).toString();
            n.name = o.value(QStringLiteral("name")).toString();
            n.description = o.value(QStringLiteral("description")).toString();
            n.showing = o.value(QStringLiteral("showing")).toBool();
            for (const auto &a : o.value(QStringLiteral("actions")).toArray())
                n.actions << a.toString();
            nodes << n;
        }
        return nodes;
    }

    // Empty means that the session is ready for use.
    QString skipReason;
    // What the last dump said on its error stream.
    mutable QString lastError;
    QString display;
    QString busAddress;
    // Has to be given to any process that should take part in this session.
    QProcessEnvironment env;

private:
    // These three stay null until the constructor gets to them.
    std::unique_ptr<QProcess> x;
    std::unique_ptr<QProcess> bus;
    std::unique_ptr<QProcess> atspi;
};

// Returns the first node, in dump order, whose role and name both match exactly, or null. The
// pointer leads into the given list and dies when that list is assigned again, so the test keeps
// pointers only once its polling is over.
const Node *find(const QList<Node> &nodes, const QString &role, const QString &name)
{
    for (const Node &n : nodes)
        if (n.role == role && n.name == name)
            return &n;
    return nullptr;
}

// Turns the tree into text for failure messages, two spaces per level: a showing button at depth 2
// becomes four spaces followed by push button "Settings" showing.
QString describe(const QList<Node> &nodes)
{
    QString out;
    for (const Node &n : nodes)
        out += QString(n.depth * 2, QLatin1Char(' ')) + n.role + QStringLiteral(" \"") + n.name + QStringLiteral("\"")
             + (n.showing ? QStringLiteral(" showing") : QString()) + QLatin1Char('\n');
    return out;
}

} // namespace

using AccessibilityTreeTest = TempDirTest;

// The real program on a private X server, read over AT-SPI as a screen
// reader reads it: the dashboard's note rows are list items with their
// titles, its icon buttons are named buttons that can be pressed, and what
// is hidden is neither reported as showing nor left in the tree.
TEST_F(AccessibilityTreeTest, TheDashboardAsAScreenReaderReadsIt)
{
    const QString home = tempFile(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/run"));
    // A runtime directory is expected to be open to its owner alone.
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AccessibilitySession session(home);
    if (!session.skipReason.isEmpty())
        GTEST_SKIP() << "no accessibility session: " << session.skipReason.toStdString();

    // A user past onboarding with one note.
    {
        // The inner block destroys the settings and the store before the application starts, so
        // two processes do not work on the same files at once.
        UserDefaults defaults(home + QStringLiteral("/.config/Velmora/defaults.ini"));
        defaults.setBool(QLatin1String(StoredOnboardingState::completedKey), true);
        NotesStore notes(NotesStore::Locations{home + QStringLiteral("/.local/share/Velmora"),
                                               home + QStringLiteral("/.local/share/Trash")},
                         defaults);
        ASSERT_TRUE(notes.addQuickNote(QStringLiteral("Budget review")));
    }

    QProcess app;
    app.setProcessEnvironment(session.env);
    // Joins the error stream to the output, so that the readAll() in the failure message below
    // shows both.
    app.setProcessChannelMode(QProcess::MergedChannels);
    // Ended on every way out of the test, a failed assertion too.
    const std::unique_ptr<QProcess, void (*)(QProcess *)> ending(&app, [](QProcess *p) {
        // This deleter ends the process but does not free it, since app lives on the stack. Being
        // declared after app and session, it runs before either is destroyed, while the X server
        // and the buses are still up.
        if (p->state() == QProcess::NotRunning)
            return;
        p->terminate();
        if (!p->waitForFinished(60000))
            p->kill();
        p->waitForFinished(5000);
    });
    app.start(QStringLiteral(VELMORA_APP_BINARY), {});
    ASSERT_TRUE(app.waitForStarted(10000)) << app.errorString().toStdString();
    QList<Node> tree;
    const bool listed = QTest::qWaitFor([&] {
        // A failed dump leaves the previous tree in place, so a timeout still reports the last
        // tree that could be read.
        if (const auto nodes = session.dump(app.processId()))
            tree = *nodes;
        // Polling stops with the first dump that holds the row; the checks below look at that one
        // snapshot.
        return find(tree, QStringLiteral("list item"), QStringLiteral("Budget review")) != nullptr;
    }, 120000);
    const std::string shown = describe(tree).toStdString();
    EXPECT_TRUE(listed) << "the note's row is a list item named by its title:\n" << shown << "\ndump: "
                        << session.lastError.toStdString() << "\napp: " << app.readAll().right(3000).toStdString();

    const Node *row = find(tree, QStringLiteral("list item"), QStringLiteral("Budget review"));
    // The expectation above does not end the test, so the row can still be missing here.
    if (row) {
        EXPECT_TRUE(row->showing);
        EXPECT_TRUE(row->actions.contains(QStringLiteral("Press"))) << row->actions.join(u',').toStdString();
    }
    EXPECT_NE(find(tree, QStringLiteral("list"), QStringLiteral("Notes")), nullptr) << shown;
    const Node *gear = find(tree, QStringLiteral("push button"), QStringLiteral("Settings"));
    // An assertion rather than an expectation, because the next line uses the pointer.
    ASSERT_NE(gear, nullptr) << "the settings gear is a named button:\n" << shown;
    EXPECT_TRUE(gear->actions.contains(QStringLiteral("Press")));
    EXPECT_NE(find(tree, QStringLiteral("push button"), QStringLiteral("Send feedback")), nullptr) << shown;

    for (const Node &n : std::as_const(tree)) {
        // The window's own objects (below the application and its frame).
        if (n.depth >= 2) {
            // Objects at depth 0 and 1 are exempt; from 2 down, one hidden object is enough to
            // fail the test.
            EXPECT_TRUE(n.showing) << "hidden, yet in the tree: " << n.role.toStdString() << " \""
                                   << n.name.toStdString() << "\"\n" << shown;
        }
        if (n.role == QLatin1String("push button") && n.showing) {
            EXPECT_FALSE(n.name.isEmpty()) << "a showing button without a name:\n" << shown;
        }
        // "Take note" may not be showing, whereas "Update ready" below may not be in the tree at
        // all, hidden or not. The prefix match there allows for any text after it.
        EXPECT_FALSE(n.name == QLatin1String("Take note") && n.showing) << "no meeting was detected:\n" << shown;
        EXPECT_FALSE(n.name.startsWith(QLatin1String("Update ready"))) << "no update is ready:\n" << shown;
    }

}
