#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The carousel card's page: which feature shows, the counter, and whether
// the main button pages on or finishes. The page only grows. The shown page
// and the counter stay inside the list when it shrinks; with no features
// there is no page, and the one button is Done.
class WhatsNewCarousel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY pageChanged)
    Q_PROPERTY(QString version READ version WRITE setVersion NOTIFY pageChanged)
    Q_PROPERTY(int index READ index NOTIFY pageChanged)
    // The feature on screen; -1 with no features.
    Q_PROPERTY(int shownIndex READ shownIndex NOTIFY pageChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY pageChanged)
    Q_PROPERTY(bool onLastPage READ onLastPage NOTIFY pageChanged)
    Q_PROPERTY(QString nextTitle READ nextTitle NOTIFY pageChanged)
public:
    using QObject::QObject;

    int count() const { return m_count; }
    void setCount(int count);
    QString version() const { return m_version; }
    void setVersion(const QString &version);
    int index() const { return m_index; }
    int shownIndex() const;
    QString counterText() const;
    bool onLastPage() const { return m_index >= m_count - 1; }
    QString nextTitle() const { return onLastPage() ? tr("Done") : tr("Next"); }

    // Next pages on; Done (the last page, or no page) asks to close and stays.
    Q_INVOKABLE void advance();

signals:
    void pageChanged();
    void closeRequested();

private:
    int m_count = 0;
    QString m_version;
    int m_index = 0;
};
