#pragma once

#include "Platform/Services/FeedUpdater.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// A check the user started from the window, with its outcome shown there:
// checking, up to date, a newer version (whose page the Update action
// opens; nothing is installed), or the reason it failed, with a retry.
class UpdateCheck : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application object")
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY canStartChanged)
    Q_PROPERTY(QString title READ title NOTIFY phaseChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY phaseChanged)
    Q_PROPERTY(QString version READ version NOTIFY phaseChanged)
    Q_PROPERTY(QString failureReason READ failureReason NOTIFY phaseChanged)
    // The card's two buttons; an empty title hides one.
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY phaseChanged)
    Q_PROPERTY(QString secondaryTitle READ secondaryTitle NOTIFY phaseChanged)

public:
    enum class Phase { idle, checking, upToDate, updateAvailable, failed };
    Q_ENUM(Phase)

    using OpenUrl = std::function<bool(const QUrl &)>;

    UpdateCheck(FeedUpdater &controller, QString currentVersion, OpenUrl openUrl, QObject *parent = nullptr);

    Phase phase() const { return m_phase; }
    bool canStart() const { return m_controller.canCheckForUpdates(); }
    QString title() const;
    QString detail() const;
    QString version() const { return m_found ? m_found->displayVersion : QString(); }
    QString failureReason() const { return m_failure; }
    QString primaryTitle() const;
    QString secondaryTitle() const;

    // Shows the check and runs it; also the retry after a failure. While a
    // scheduled check runs, its outcome is the one shown.
    Q_INVOKABLE void start();
    // The Update action: the found version's download page in the browser.
    Q_INVOKABLE void openDownloadPage();
    // Closes what the check shows; a check still running ends unseen.
    Q_INVOKABLE void dismiss();
    // The primary button (and Return): Update, Try Again or OK.
    Q_INVOKABLE void performPrimary();

signals:
    void phaseChanged();
    void canStartChanged();

private:
    void found(const UpdateItem &item);
    void aborted(const UpdateError &error);
    void setPhase(Phase phase);

    FeedUpdater &m_controller;
    QString m_currentVersion;
    OpenUrl m_openUrl;
    Phase m_phase = Phase::idle;
    std::optional<UpdateItem> m_found;
    QString m_failure;
};
