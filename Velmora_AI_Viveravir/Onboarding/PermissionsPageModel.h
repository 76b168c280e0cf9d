#pragma once

#include "Onboarding/Permissions.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The permissions page: one row per permission (microphone, system audio,
// notifications), each derived afresh from the permissions on every change,
// and whether Continue is enabled.
class PermissionsPageModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(Permissions *permissions READ permissions WRITE setPermissions NOTIFY permissionsChanged)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY stateChanged)
    Q_PROPERTY(QString soundHelp READ soundHelp NOTIFY stateChanged)

public:
    enum class RowDisplay { allow, requesting, openSettings, denied, granted };
    Q_ENUM(RowDisplay)
    enum Role { PermissionRole = Qt::UserRole + 1, IconRole, TitleRole, DetailRole, DisplayRole, AccessibilityRole };

    struct RowSpec
    {
        Permissions::Permission permission;
        QString icon;
        QString title;
        QString detail;
    };
    static const QList<RowSpec> &specs();

    // The look of one row, first match wins.
    static RowDisplay rowDisplay(Permissions::Permission permission, Permissions::Status status, bool requestInFlight,
                                 bool requested);
    static QString stateText(RowDisplay display);
    static QString accessibilityText(const RowSpec &spec, RowDisplay display);

    explicit PermissionsPageModel(QObject *parent = nullptr);

    Permissions *permissions() const { return m_permissions; }
    void setPermissions(Permissions *permissions);
    bool canContinue() const { return m_permissions && m_permissions->canRecord(); }
    // What to do on this desktop when the sound server refuses a device.
    QString soundHelp() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    RowDisplay display(int row) const;

    // Each time the page is shown. On this desktop nothing prompts: a
    // microphone plugged in or a sound server started shows by itself, so
    // the page reads the permissions again every few seconds while shown.
    Q_INVOKABLE void pageShown();
    static constexpr int recheckIntervalMs = 2000;
    // Allow: asks for the permission; for notifications also opens the
    // desktop's notification settings at once.
    Q_INVOKABLE void allow(int row);
    Q_INVOKABLE void openSettings(int row);

signals:
    void permissionsChanged();
    void stateChanged();

private:
    void statesMayHaveChanged();

    QPointer<Permissions> m_permissions;
    QTimer m_recheck;
};
