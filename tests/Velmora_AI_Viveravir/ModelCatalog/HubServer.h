#pragma once

#include "MirrorServer.h"
#include "ModelCatalog/ModelHubClient.h"

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <functional>

// The model hub on the loopback interface: the revision endpoint with every
// file's size and hashes, resolve addresses per commit, small files served
// by the hub itself and large ones through a 302 to a second "content" host.
class HubServer
{
public:
    struct File
    {
        QByteArray bytes;
        bool large = false; // stored by content: a sha256 in the metadata, served by the content host
    };
    using Behaviour = MirrorServer::Behaviour;

    explicit HubServer(QString repository);

    // A commit holding these files; returns its name.
    QString addCommit(const QHash<QString, File> &files);
    void setMain(const QString &commit);
    QString main() const;

    // How the revision endpoint answers (status, Retry-After).
    void setMetadataBehaviour(const Behaviour &behaviour);
    // How the hub answers a resolve request for a path (a redirect, a status).
    void setResolveBehaviour(const QString &path, const Behaviour &behaviour);
    // Rewrites a file's entry in the revision listing (drops its size, its hash).
    void setListingEdit(std::function<void(const QString &path, QJsonObject &entry)> edit);
    // Called on the server's thread before each resolve request is answered.
    void setOnResolve(std::function<void(const QString &path)> hook);

    // The content host's path of a large file's bytes.
    static QString blobPath(const QByteArray &bytes);
    MirrorServer &content() { return m_content; }

    QUrl endpoint() const { return m_hub.url(QStringLiteral("/")).adjusted(QUrl::StripTrailingSlash); }
    ModelHubClient::Settings settings() const;
    QList<LoopbackHttpServer::Request> requests() const { return m_hub.requests(); }
    QList<LoopbackHttpServer::Request> resolveRequests() const;
    int metadataRequests() const;

private:
    LoopbackHttpServer::Response answer(const LoopbackHttpServer::Request &request);

    QString m_repository;
    LoopbackHttpServer m_hub;
    MirrorServer m_content;
    mutable QMutex m_mutex;
    QHash<QString, QHash<QString, File>> m_commits;
    QString m_main;
    Behaviour m_metadata;
    QHash<QString, Behaviour> m_resolve;
    std::function<void(const QString &)> m_onResolve;
    std::function<void(const QString &, QJsonObject &)> m_listingEdit;
};
