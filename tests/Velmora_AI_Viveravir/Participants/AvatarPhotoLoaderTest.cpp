/*
 * Loads avatar photos from a loopback HTTP server and checks which addresses are fetched, how bad
 * or oversized answers end, and when the cache or the deadline steps in. A refused or failed load
 * still answers, with a null image, so the tests tell "no photo" from "no answer". Loads finish
 * through the event loop, which the tests run under a 20 s bound. The deadline test swaps in a
 * manual scheduler to make the timeout pass at a chosen moment.
 */
#include "Participants/AvatarPhotoLoader.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServiceTestSupport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Encodes a solid square in memory, so a decoded photo can be recognised by its size.
QByteArray pngBytes(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Loads and runs the event loop until the answer (bounded).
std::optional<QImage> loadNow(AvatarPhotoLoader &loader, const QUrl &url)
{
    // Stays empty when no answer came in time; a null image inside it means the loader answered
    // without a photo. Callers check for the first before they dereference.
    std::optional<QImage> result;
    QObject context;
    loader.load(url, &context, [&](const QImage &image) { result = image; });
    // Far above the 1.5 s limit in loopbackLimits(), so a load that times out properly still
    // answers within it.
    const QDeadlineTimer deadline(20000);
    while (!result && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return result;
}

// Small enough for quick failures: the 200 KiB bodies below exceed 64 KiB, and the 4 s delay
// exceeds 1.5 s.
AvatarPhotoLoader::Limits loopbackLimits()
{
    AvatarPhotoLoader::Limits limits;
    limits.allowLoopbackHttp = true;
    limits.maxBytes = 64 * 1024;
    limits.timeout = std::chrono::milliseconds(1500);
    return limits;
}

} // namespace

TEST(AvatarPhotoLoaderTest, OnlySecureAddressesAreFetched)
{
    AvatarPhotoLoader strict;
    EXPECT_TRUE(strict.isAllowed(QUrl(QStringLiteral("https://photos.example.com/a.png"))));
    for (const char *url : {"http://photos.example.com/a.png", "http://127.0.0.1/a.png", "file:///etc/passwd",
                            "data:image/png;base64,AAAA", "ftp://example.com/a.png", "https:///nohost"})
        EXPECT_FALSE(strict.isAllowed(QUrl(QLatin1String(url)))) << url;
    AvatarPhotoLoader loopback(nullptr, loopbackLimits());
    EXPECT_TRUE(loopback.isAllowed(QUrl(QStringLiteral("http://127.0.0.1:8080/a.png"))));
    EXPECT_FALSE(loopback.isAllowed(QUrl(QStringLiteral("http://example.com/a.png"))));

    // A refused address answers at once with no photo, and asks nobody.
    LoopbackHttpServer server;
    bool answered = false;
    QObject context;
    // No event loop runs between this call and the check, so the callback has to run inside load()
    // itself.
    strict.load(server.url(QStringLiteral("/a.png")), &context, [&](const QImage &image) {
        answered = true;
        EXPECT_TRUE(image.isNull());
    });
    EXPECT_TRUE(answered);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST(AvatarPhotoLoaderTest, PhotosAreDecodedCappedAndCached)
{
    LoopbackHttpServer server;
    server.route("GET", "/small.png", [](const auto &) {
        auto r = LoopbackHttpServer::Response::text(200, pngBytes(8), "image/png");
        return r;
    });
    server.route("GET", "/huge.png", [](const auto &) {
        return LoopbackHttpServer::Response::text(200, QByteArray(200 * 1024, 'x'), "image/png");
    });
    // Without a Content-Length the size is unknown up front, so the cap must also hold while the
    // bytes arrive.
    server.route("GET", "/endless.png", [](const auto &) {
        auto r = LoopbackHttpServer::Response::text(200, QByteArray(200 * 1024, 'x'), "image/png");
        r.omitContentLength = true;
        return r;
    });
    // A success status with a body that is no image must end like a failure.
    server.route("GET", "/text.png", [](const auto &) { return LoopbackHttpServer::Response::text(200, "hello"); });
    server.route("GET", "/missing.png", [](const auto &) { return LoopbackHttpServer::Response::text(404, "no"); });
    server.route("GET", "/slow.png", [](const auto &) {
        auto r = LoopbackHttpServer::Response::text(200, pngBytes(8), "image/png");
        r.delayMs = 4000;
        return r;
    });
    AvatarPhotoLoader loader(nullptr, loopbackLimits());

    const auto small = loadNow(loader, server.url(QStringLiteral("/small.png")));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), QSize(8, 8));
    EXPECT_EQ(loadNow(loader, server.url(QStringLiteral("/small.png")))->size(), QSize(8, 8));
    // Two loads, one request: 1 is the total since the server started.
    EXPECT_EQ(server.requestCount(), 1) << "the second look comes from the cache";

    // Each path fails for its own reason: declared size, undeclared size, content, status and
    // time. None may leave a photo in the cache.
    for (const char *path : {"/huge.png", "/endless.png", "/text.png", "/missing.png", "/slow.png"}) {
        const auto image = loadNow(loader, server.url(QLatin1String(path)));
        ASSERT_TRUE(image) << path << " never answered";
        EXPECT_TRUE(image->isNull()) << path;
        EXPECT_TRUE(loader.cached(server.url(QLatin1String(path))).isNull());
    }
}

// A limit on silence alone would not end this transfer, because bytes keep coming. The deadline
// therefore has to count from the start.
TEST(AvatarPhotoLoaderTest, TheTimeoutIsADeadlineForTheWholeTransfer)
{
    LoopbackHttpServer server;
    server.route("GET", "/drip.png", [](const auto &) {
        auto r = LoopbackHttpServer::Response::text(200, pngBytes(8), "image/png");
        r.chunkSize = 1; // a byte at a time, never silent for long
        return r;
    });
    // The same transfer runs twice: left alone it yields the photo, and with the deadline fired it
    // yields a null image.
    for (const bool deadlinePasses : {false, true}) {
        ManualScheduler scheduler;
        AvatarPhotoLoader loader(nullptr, loopbackLimits(), nullptr, scheduler);
        std::optional<QImage> result;
        QObject context;
        const int before = server.requestCount();
        loader.load(server.url(QStringLiteral("/drip.png")), &context, [&](const QImage &image) { result = image; });
        ASSERT_EQ(scheduler.live(), 1) << "the deadline is set when the transfer starts";
        const QDeadlineTimer bound(20000);
        // Waits until the request has reached the server, so the deadline strikes a transfer under
        // way and not one still connecting.
        while (server.requestCount() == before && !bound.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (deadlinePasses)
            scheduler.fireAll();
        while (!result && !bound.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(result) << deadlinePasses;
        EXPECT_EQ(result->isNull(), deadlinePasses);
        EXPECT_EQ(scheduler.live(), 0) << "an answer cancels the deadline";
    }
}
