#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class AppInfo;
class SummarizationSettingsState;

// The General pane: the running version, the release notes, the update
// check and the summary mode.
class GeneralPaneModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application hands its general pane over")
    Q_PROPERTY(QString versionString READ versionString CONSTANT)
    Q_PROPERTY(bool autoSummarize READ autoSummarize WRITE setAutoSummarize NOTIFY autoSummarizeChanged)
    Q_PROPERTY(QString modeExplanation READ modeExplanation NOTIFY autoSummarizeChanged)
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)

public:
    struct Dependencies
    {
        SummarizationSettingsState *summarization = nullptr;
        const AppInfo *info = nullptr;
        std::function<void(const QString &, const QVariantMap &)> track;
        std::function<bool()> canCheckForUpdates;
        std::function<void()> checkForUpdates;
        std::function<void()> presentWhatsNew;
    };

    explicit GeneralPaneModel(Dependencies deps, QObject *parent = nullptr);

    // "1.4 (210)"; "?" for an entry that is missing or not a text.
    static QString versionString(const AppInfo *info);
    QString versionString() const { return versionString(m_deps.info); }
    bool autoSummarize() const;
    void setAutoSummarize(bool value);
    QString modeExplanation() const;
    bool canCheckForUpdates() const { return m_deps.canCheckForUpdates && m_deps.canCheckForUpdates(); }

    Q_INVOKABLE void checkForUpdates();
    Q_INVOKABLE void showWhatsNew();
    // The owner calls it when the updater's readiness changes.
    void updaterChanged() { emit canCheckForUpdatesChanged(); }

signals:
    void autoSummarizeChanged();
    void canCheckForUpdatesChanged();

private:
    Dependencies m_deps;
};
