#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

// One running copy per user: the first launch listens on a local socket in
// the user's runtime folder; a later launch finds it, asks it to bring its
// window forward and ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // `name` is the socket's name (one per user and product).
    explicit SingleInstance(QString name, QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString defaultName();

    // True when this process is now the one instance. False when another
    // instance answered (it has been asked to show its window).
    bool claim();

signals:
    // A later launch asked this instance to come forward.
    void activationRequested();

private:
    QString m_name;
    std::unique_ptr<QLocalServer> m_server;
};
