#pragma once

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The dashboard's derived texts for its views.
class DashboardText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString liveTitle(const QString &titleDraft) const;
    Q_INVOKABLE QString shortDuration(int seconds) const;
};
