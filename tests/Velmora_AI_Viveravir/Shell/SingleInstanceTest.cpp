/*
 * Checks over one socket path in a temporary folder that a second claimant is refused while the
 * first still holds it, and that its attempt reaches the holder as one activation signal, waited
 * for with the event loop running.
 */
#include "Shell/SingleInstance.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <QTest>

using SingleInstanceTest = TempDirTest;

TEST_F(SingleInstanceTest, ALaterLaunchHandsOverToTheRunningOne)
{
    const QString name = tempFile(QStringLiteral("instance.socket"));
    SingleInstance first(name);
    ASSERT_TRUE(first.claim());
    QSignalSpy forward(&first, &SingleInstance::activationRequested);

    SingleInstance second(name);
    EXPECT_FALSE(second.claim());
    ASSERT_TRUE(QTest::qWaitFor([&] { return forward.count() == 1; }));

    // A socket left by an instance that is gone does not block the next one.
    SingleInstance stale(tempFile(QStringLiteral("stale.socket")));
    QFile leftover(tempFile(QStringLiteral("stale.socket")));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    EXPECT_TRUE(stale.claim());
}
