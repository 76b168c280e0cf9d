#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "ModelCatalog/ModelDownloadState.h"

// The Models pane: one row per model of the catalog, in the engines' order,
// with its identity, its size (on disk once there, else the download's),
// and its state as the download state reports it. Deleting a row's model
// goes through the download state, which keeps it deleted; a model its
// first load rejected reads as damaged and can be downloaded again.
class ModelsPaneModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ModelDownloadState *downloads READ downloads WRITE setDownloads NOTIFY downloadsChanged)
    // The speech recogniser recordings use (empty: not decided yet), and
    // the pane's line naming it.
    Q_PROPERTY(QString speechRecognizer READ speechRecognizer WRITE setSpeechRecognizer NOTIFY speechRecognizerChanged)
    Q_PROPERTY(QString speechRecognizerText READ speechRecognizerText NOTIFY speechRecognizerChanged)

public:
    enum Role {
        EngineRole = Qt::UserRole + 1,
        DisplayNameRole,
        PurposeRole,
        HubIDRole,
        SizeTextRole,
        StatusRole,
        StatusTextRole,
        StatusIconRole,
        ToneRole,
        ReadyRole,
        DownloadingRole,
        ProgressRole,
        PercentTextRole,
        CanDeleteRole,
        CanDownloadRole,
        IconRole,
        CanDownloadAgainRole,
        // Why its download failed, naming the model and the cause; empty otherwise.
        FailureTextRole,
        CanRetryRole,
    };
    Q_ENUM(Role)

    // What colour a status label takes.
    enum class Tone { success, muted, danger, progress };
    Q_ENUM(Tone)

    explicit ModelsPaneModel(QObject *parent = nullptr);

    ModelDownloadState *downloads() const { return m_downloads; }
    void setDownloads(ModelDownloadState *downloads);
    QString speechRecognizer() const { return m_speechRecognizer; }
    void setSpeechRecognizer(const QString &name);
    QString speechRecognizerText() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // "%.1f GB" of decimal gigabytes, always with a point.
    static QString sizeText(qint64 bytes);
    // n + "%", n rounded half away from zero.
    static QString percentText(double progress);

    Q_INVOKABLE bool deleteModel(int row);
    Q_INVOKABLE void downloadModel(int row);
    // A model its first load rejected: its files go and a fresh copy comes.
    Q_INVOKABLE bool downloadAgain(int row);
    // A model whose download failed: the failed downloads go again.
    Q_INVOKABLE void retry(int row);

signals:
    void downloadsChanged();
    void speechRecognizerChanged();

private:
    QList<ModelEngine> listedEngines() const;
    QPointer<ModelDownloadState> m_downloads;
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_runConnection;
    QString m_speechRecognizer;
};
