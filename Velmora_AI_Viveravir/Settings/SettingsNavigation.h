#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "Foundation/MessageBus.h"

// Which pane the settings screen shows. It starts on the tab it was opened
// with (General when none), follows the two in-process requests that name a
// pane while it is shown, and turns "Send feedback" and a coming-soon pane's
// link into feedback requests for the main view.
class SettingsNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Tab activeTab READ activeTab NOTIFY activeTabChanged)
    Q_PROPERTY(QString activeTitle READ activeTitle NOTIFY activeTabChanged)
    Q_PROPERTY(bool showsComingSoon READ showsComingSoon NOTIFY activeTabChanged)
    Q_PROPERTY(QString comingSoonSubtitle READ comingSoonSubtitle NOTIFY activeTabChanged)
    // The tab to open first, by raw value; unknown or empty gives General.
    Q_PROPERTY(QString initialTab READ initialTab WRITE setInitialTab NOTIFY initialTabChanged)
    // The navigation rows in their two groups: {tab, title, icon, group}.
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)

public:
    enum class Tab { preferences, notifications, general, calendar, models, keyboardShortcuts, helpCenter, sendFeedback };
    Q_ENUM(Tab)

    explicit SettingsNavigation(QObject *parent = nullptr);

    static QString rawValue(Tab tab);
    static std::optional<Tab> tabFromRawValue(const QString &raw);
    Q_INVOKABLE static QString title(Tab tab);
    // "Re: " + title + " — ": the opening text of feedback about a pane.
    Q_INVOKABLE static QString feedbackText(Tab tab);

    Tab activeTab() const { return m_active; }
    QString activeTitle() const { return title(m_active); }
    bool showsComingSoon() const { return m_active == Tab::helpCenter || m_active == Tab::sendFeedback; }
    QString comingSoonSubtitle() const;
    QString initialTab() const { return m_initialTab; }
    void setInitialTab(const QString &raw);
    // The requests come from here while the screen is shown.
    MessageBus *bus() const { return m_bus; }
    void setBus(MessageBus *bus);
    QVariantList rows() const;

    // A click on a navigation row. "Send feedback" asks for the form and
    // keeps the pane as it is.
    Q_INVOKABLE void select(Tab tab);
    // The coming-soon pane's link: feedback about the shown pane.
    Q_INVOKABLE void requestPaneFeedback();
    // An in-process request by name; false when it names no pane.
    bool handleRequest(const QString &name);

signals:
    void activeTabChanged();
    void initialTabChanged();
    // kind: "" (none), "bug" or "feature"; text: the opening text.
    void feedbackRequested(const QString &kind, const QString &text);

private:
    void setActive(Tab tab);

    Tab m_active = Tab::general;
    QString m_initialTab;
    QPointer<MessageBus> m_bus;
    QMetaObject::Connection m_busConnection;
};
