/*
 * Tests the helpers that other tests rely on, so that a fault in them is not mistaken for one in
 * the application. The server tests send real requests over the loopback address, wait for each
 * reply in a local event loop, and compare what the client got with what the server recorded. The
 * screenshot test draws a scene of known colours and reads them back, both from memory and from
 * the saved file.
 */
#include "support/LoopbackHttpServer.h"
#include "support/Screenshot.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Blocks until the reply finishes or ten seconds pass, and hands the same pointer back so the
// caller can take ownership in one expression. After a timeout the reply is still unfinished, and
// the caller's checks have to catch that.
QNetworkReply *waitFor(QNetworkReply *reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context, so the pending shot is dropped once the loop is destroyed
    // on return.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // A reply that has already finished will not signal again, and entering the loop would then
    // cost the full ten seconds.
    if (!reply->isFinished())
        loop.exec();
    return reply;
}

} // namespace

TEST(LoopbackHttpServer, AnswersRoutesAndRecordsRequests)
{
    LoopbackHttpServer server;
    ASSERT_NE(server.port(), 0);
    EXPECT_EQ(server.url().host(), QStringLiteral("127.0.0.1"));
    server.route("POST", "/events", [](const LoopbackHttpServer::Request &r) {
        // The answer echoes the body's length: {"a":1} is 7 bytes, hence {"got":7} below. The
        // route matches although the request also carries a query.
        return LoopbackHttpServer::Response::json(201, "{\"got\":" + QByteArray::number(r.body.size()) + "}");
    });

    QNetworkAccessManager nam;
    QNetworkRequest post(server.url(QStringLiteral("/events?k=v")));
    post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(waitFor(nam.post(post, QByteArray("{\"a\":1}"))));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
    EXPECT_EQ(reply->readAll(), "{\"got\":7}");

    // A path without a route gets 404 but is still recorded, which makes two requests in the list.
    std::unique_ptr<QNetworkReply> missing(waitFor(nam.get(QNetworkRequest(server.url(QStringLiteral("/nope"))))));
    EXPECT_EQ(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);

    const auto requests = server.requests();
    // Must stop the test on failure, since the lines below index into the list.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(0).method, "POST");
    EXPECT_EQ(requests.at(0).path, "/events");
    EXPECT_EQ(requests.at(0).query, "k=v");
    EXPECT_EQ(requests.at(0).header("Content-Type"), "application/json");
    EXPECT_EQ(requests.at(0).body, "{\"a\":1}");
}

TEST(LoopbackHttpServer, CanBreakADownloadMidway)
{
    LoopbackHttpServer server;
    server.route("GET", "/file", [](const LoopbackHttpServer::Request &) {
        LoopbackHttpServer::Response r;
        r.body = QByteArray(4096, 'a');
        // Promises 4096 bytes but cuts the connection after 1000. The client must report an error
        // and hold no more than those 1000, though it may have fewer.
        r.dropAfterBytes = 1000;
        return r;
    });
    QNetworkAccessManager nam;
    std::unique_ptr<QNetworkReply> reply(waitFor(nam.get(QNetworkRequest(server.url(QStringLiteral("/file"))))));
    EXPECT_NE(reply->error(), QNetworkReply::NoError);
    EXPECT_LE(reply->readAll().size(), 1000);
}

TEST(Screenshot, SavesWhatTheWindowShows)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        Window {
            width: 120; height: 80; visible: true
            color: "white"
            Rectangle { objectName: "box"; x: 20; y: 10; width: 40; height: 30; color: "#ff0000" }
        })",
                      QUrl(QStringLiteral("inline.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    ASSERT_TRUE(window);
    auto *box = window->findChild<QQuickItem *>(QStringLiteral("box"));
    ASSERT_TRUE(box);

    const QImage image = Screenshot::grab(window);
    ASSERT_FALSE(image.isNull());
    // The box covers x 20 to 59 and y 10 to 39, so (30, 20) is inside it and (100, 70) is
    // background.
    EXPECT_EQ(image.pixelColor(30, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(100, 70), QColor(Qt::white));

    // Saving an item rather than the window crops to that item, so the file is 40 by 30, and its
    // (5, 5) is the window's (25, 15).
    const QString path = Screenshot::save(box, QStringLiteral("harness-box"));
    ASSERT_FALSE(path.isEmpty());
    const QImage saved(path);
    EXPECT_EQ(saved.size(), QSize(40, 30));
    EXPECT_EQ(saved.pixelColor(5, 5), QColor(Qt::red));
}
