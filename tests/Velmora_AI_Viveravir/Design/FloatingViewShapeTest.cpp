/*
 * Compares the outline a window is cut to with the card its root item reports, first through the
 * window's own mask, then as an X server holds it. The first test builds the window in this
 * process and slides its content. The second starts a private X server and a child process that
 * owns the window, then reads the shapes over its own X connection. The child talks over its
 * standard streams, while the shapes change in their own time, so the test polls for each one.
 * Bounding shape (what shows) and input shape (what takes the pointer) are read apart because a
 * compositor changes just the first.
 */
#include "Design/FloatingViewShape.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>

#include <gtest/gtest.h>

// Last: Xlib's macros, which the shared support takes back at its end.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include "Velmora_AI_Viveravir/Dictation/X11TestSupport.h"

namespace {

// A view that draws a rounded card at (40, 40) and nothing else.
std::unique_ptr<QQuickWindow> cardWindow(QQmlEngine &engine)
{
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
Window {
    width: 200; height: 120; color: "transparent"
    property alias root: root
    Item {
        id: root
        width: 200; height: 120
        property real slide: 0
        x: slide
        readonly property rect shownArea: Qt.rect(40, 40, 120, 40)
        readonly property real shownRadius: 10
    }
}
)",
                      QUrl());
    // The caller owns the window. A result that is no QQuickWindow, or none at all, comes back as
    // null, so callers assert before use.
    return std::unique_ptr<QQuickWindow>(qobject_cast<QQuickWindow *>(component.create()));
}

} // namespace

TEST(FloatingViewShape, TheWindowTakesTheCardsRoundedOutlineWhereverTheViewSlides)
{
    // The engine is declared first so that it outlives the window made from it, and the shape,
    // declared last, goes before the window it refers to.
    QQmlEngine engine;
    auto window = cardWindow(engine);
    ASSERT_TRUE(window);
    auto *root = window->property("root").value<QQuickItem *>();
    auto watch = std::make_unique<FixedCompositorWatch>(false);
    FloatingViewShape shape(*window, root, std::move(watch));

    const QRegion mask = window->mask();
    EXPECT_EQ(mask.boundingRect(), QRect(40, 40, 120, 40));
    EXPECT_TRUE(mask.contains(QPoint(100, 60))) << "the card's middle";
    EXPECT_TRUE(mask.contains(QPoint(41, 60))) << "its edge half way down";
    // The corner's arc has its centre at (50, 50) and a radius of 10, while (40, 40) lies about 14
    // away, so it falls outside.
    EXPECT_FALSE(mask.contains(QPoint(40, 40))) << "its rounded corner is cut off";

    // The view slides inside the window (a banner's entrance): the cut follows.
    root->setProperty("slide", 30);
    // The item's x is bound to slide, so the card's left edge moves from 40 to 40 + 30 = 70 and
    // its size stays.
    EXPECT_EQ(window->mask().boundingRect(), QRect(70, 40, 120, 40));
}

namespace {

// One of the window's shapes as the server holds it.
QRegion shapeRectangles(Display *display, Window window, int kind)
{
    // The count starts at 0, so a null list from the server gives an empty region. Uniting the
    // rectangles makes their number and order irrelevant to later comparisons.
    int count = 0, ordering = 0;
    XRectangle *rectangles = XShapeGetRectangles(display, window, kind, &count, &ordering);
    QRegion region;
    for (int i = 0; i < count; ++i)
        region += QRect(rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height);
    if (rectangles)
        XFree(rectangles);
    return region;
}

// Where the window takes the pointer: its input shape.
QRegion inputShape(Display *display, Window window)
{
    return shapeRectangles(display, window, ShapeInput);
}

// What the server cuts a window to: its bounding shape (what shows), none
// when the window is not cut at all.
std::optional<QRegion> serverShape(Display *display, Window window)
{
    // An uncut window is told apart by the bounding flag, because asking for its rectangles would
    // still return one covering the whole window.
    int bShaped = 0, cShaped = 0, xb = 0, yb = 0, xc = 0, yc = 0;
    unsigned wb = 0, hb = 0, wc = 0, hc = 0;
    if (!XShapeQueryExtents(display, window, &bShaped, &xb, &yb, &wb, &hb, &cShaped, &xc, &yc, &wc, &hc) || !bShaped)
        return std::nullopt;
    return shapeRectangles(display, window, ShapeBounding);
}

// Runs the child that owns the window and speaks to it in lines: it reports "ready" with the
// window's id, and answers "popup" once asked for one. Each request waits for its answer, so calls
// must follow that order.
class ShapeProbe
{
public:
    explicit ShapeProbe(const PrivateXServer &server)
    {
        m_process.setProcessEnvironment(server.qtClientEnvironment());
        m_process.start(QStringLiteral(FLOATING_SHAPE_PROBE), QStringList{});
    }
    // Closing the input gives the child 5 seconds to end before it is killed. The last wait
    // collects a killed child before the QProcess goes.
    ~ShapeProbe()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    // Returns 0, which is no valid window id, when the child fails to start, says something else
    // or sends no readable number. From "ready 4194307" the text after the sixth character is the
    // id.
    Window waitForWindow()
    {
        if (!m_process.waitForStarted(10'000))
            return 0;
        const QByteArray ready = readLine();
        return ready.startsWith("ready ") ? Window(ready.mid(6).toULong()) : 0;
    }
    bool openPopup()
    {
        m_process.write("popup\n");
        m_process.waitForBytesWritten(5000);
        return readLine() == "popup";
    }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    // Gives one whole line without its line end, or an empty one after 30 seconds or once the
    // child has stopped. A complete line is looked for first, so output left by an ended child is
    // still read.
    QByteArray readLine()
    {
        const QDeadlineTimer deadline(30'000);
        while (!m_process.canReadLine()) {
            if (deadline.hasExpired() || m_process.state() != QProcess::Running)
                return {};
            m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        }
        return m_process.readLine().trimmed();
    }

    QProcess m_process;
};

// Polls every 20 ms for up to 20 seconds, since another process makes the changes. The condition
// is tried before the deadline, so it is checked at least once.
bool waitFor(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(20'000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

TEST(FloatingViewShape, ARealWindowIsCutToItsCardOnlyWhileNoCompositorRuns)
{
    PrivateXServer server;
    if (!server.isRunning())
        GTEST_SKIP() << "no Xvfb on this machine: a real window's shape cannot be read";
    ShapeProbe probe(server);
    const Window window = probe.waitForWindow();
    ASSERT_NE(window, 0u) << probe.errors().toStdString();
    Display *display = XOpenDisplay(server.display().constData());
    ASSERT_TRUE(display);
    // Declared after the server and the probe, so the connection closes before either of them
    // ends.
    const auto closeDisplay = qScopeGuard([display] { XCloseDisplay(display); });

    const QRegion card(40, 40, 120, 40);
    const auto shapeIs = [&](const std::optional<QRegion> &expected) {
        // An uncut window (nullopt) equals no region, not even an empty one.
        return serverShape(display, window) == expected;
    };
    EXPECT_TRUE(waitFor([&] { return shapeIs(card); })) << "without a compositor, only the card shows";
    EXPECT_TRUE(waitFor([&] { return inputShape(display, window) == card; })) << "and only it takes the pointer";

    // A popup opens over the window's clear corner: it shows too.
    ASSERT_TRUE(probe.openPopup());
    // The popup ends at (30, 20), clear of the card at (40, 40), so the region is two separate
    // rectangles spanning 160 across.
    const QRegion withPopup = card + QRect(0, 0, 30, 20);
    EXPECT_TRUE(waitFor([&] { return shapeIs(withPopup); }))
        << "cut to " << serverShape(display, window).value_or(QRegion()).rectCount() << " rectangles within "
        << serverShape(display, window).value_or(QRegion()).boundingRect().width();

    {
        // The block's end destroys the compositor, and the checks after it depend on that.
        StandInCompositor compositor(server.display());
        ASSERT_TRUE(compositor.started());
        EXPECT_TRUE(waitFor([&] { return shapeIs(std::nullopt); })) << "a compositor draws the whole window";
        EXPECT_TRUE(waitFor([&] { return inputShape(display, window) == withPopup; }))
            << "only what it draws takes the pointer";
    }
    EXPECT_TRUE(waitFor([&] { return inputShape(display, window) == withPopup; })) << "input after popup " << inputShape(display, window).boundingRect().width();
    EXPECT_TRUE(waitFor([&] { return shapeIs(withPopup); })) << "the compositor gone, the cut is back";
}
