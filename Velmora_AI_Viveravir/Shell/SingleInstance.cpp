/*
 * Keeps to one running copy by means of a named local socket. claim() first acts as a client: if a
 * server answers, it sends the show request and returns false. Otherwise it becomes the server
 * itself and turns each request that begins with "show" into activationRequested(). The server
 * belongs to this object, so later launches find it only while the object lives.
 */
#include "SingleInstance.h"
#include "Foundation/LogCategories.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace {
constexpr char showRequest[] = "show\n";
constexpr int connectTimeoutMs = 500;
} // namespace

SingleInstance::SingleInstance(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
{
}

// Defined here, where QLocalServer is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultName()
{
    // The user's runtime folder is private to the user and to the session.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An unset variable, or one that names no folder, leads to the name with the user id instead,
    // such as velmora-ai-viveravir-1000 for user 1000.
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(QStringLiteral("velmora-ai-viveravir.socket"));
    return QStringLiteral("velmora-ai-viveravir-%1").arg(::getuid());
}

bool SingleInstance::claim()
{
    {
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(connectTimeoutMs)) {
            probe.write(showRequest);
            // The caller is about to end, so the bytes are waited for here, up to 500 ms, and not
            // left to an event loop.
            probe.waitForBytesWritten(connectTimeoutMs);
            probe.disconnectFromServer();
            return false;
        }
    }
    // Nobody answered: a socket file left by a crashed instance is stale.
    QLocalServer::removeServer(m_name);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        qCWarning(lcApp, "[SingleInstance] could not listen: %s", qPrintable(m_server->errorString()));
        m_server.reset();
        return true; // run anyway rather than not at all
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                const QByteArray line = socket->readAll();
                if (line.startsWith("show"))
                    emit activationRequested();
            });
        }
    });
    return true;
}
