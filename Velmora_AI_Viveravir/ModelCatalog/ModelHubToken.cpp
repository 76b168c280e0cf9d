/*
 * Asks the keyring for the stored token in the background and races its answer against a
 * five-second timer, so that `done` gets whichever comes first.
 */
#include "ModelHubToken.h"

#include <QPointer>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace ModelHubToken {

void read(QObject *context, std::function<void(QByteArray)> done)
{
    // Shared by the copies of `finish` in both callbacks: the later one finds true here and
    // returns, so `done` runs at most once.
    auto answered = std::make_shared<bool>(false);
    auto finish = [answered, done = std::move(done)](const QByteArray &token) {
        if (std::exchange(*answered, true))
            return;
        done(token.trimmed());
    };
    auto *job = new QKeychain::ReadPasswordJob(QString::fromLatin1(service), context);
    job->setAutoDelete(true);
    job->setKey(QString::fromLatin1(key));
    // With `context` as receiver, neither callback runs once it is destroyed.
    QObject::connect(job, &QKeychain::Job::finished, context, [finish](QKeychain::Job *finished) {
        auto *read = static_cast<QKeychain::ReadPasswordJob *>(finished);
        finish(read->error() == QKeychain::NoError ? read->textData().toUtf8() : QByteArray());
    });
    // A keyring that never answers must not hold the download.
    QTimer::singleShot(5000, context, [finish] { finish({}); });
    job->start();
}

} // namespace ModelHubToken
