#pragma once

#include "Dashboard/SharedDashboardCalendar.h"
#include "Dashboard/UpcomingEventsModel.h"
#include "States/FolderStore.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace UIComponents {
class CalendarStore;
}

// The reference build's upcoming-events card over the preview calendar: the
// dashboard's card model with the kit's options (loading until the first
// events, unfolded while connecting, an empty message), the fold kept in the
// calendar store, and the filing of events into the reference folders.
class ReferenceUpcomingEvents : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(UpcomingEventsModel *card READ card CONSTANT)
    Q_PROPERTY(FolderStore *folders READ folders CONSTANT)

public:
    ReferenceUpcomingEvents(UIComponents::CalendarStore &calendar, FolderStore &folders, QObject *parent = nullptr);
    ~ReferenceUpcomingEvents() override;

    // Where the kit's card differs from the dashboard's.
    static UpcomingEventsModel::Options cardOptions();

    UpcomingEventsModel *card() { return m_card.get(); }
    FolderStore *folders() { return &m_folders; }

    // The raw entry for the event, which may name a folder that is gone.
    std::optional<QUuid> assignedFolder(const QString &eventId) const;
    // The assigned folder while it still exists.
    std::optional<Folder> currentFolder(const QString &eventId) const;
    void assign(const std::optional<QUuid> &folder, const QString &eventId);

signals:
    // An assignment or a folder changed.
    void foldersChanged();

private:
    QPointer<UIComponents::CalendarStore> m_calendar;
    FolderStore &m_folders;
    SharedDashboardCalendar m_shared;
    std::unique_ptr<UpcomingEventsModel> m_card;
};

// What one event's folder chip shows: the folder it is filed under (its
// name, icon and tint) or the "Add to folder" capsule, when the chip stands
// at all, and the menu's check mark and actions.
class EventFolderChipModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ReferenceUpcomingEvents *events READ events WRITE setEvents NOTIFY eventsChanged)
    Q_PROPERTY(QString eventId READ eventId WRITE setEventId NOTIFY changed)
    // The row is hovered: an unfiled event shows its capsule.
    Q_PROPERTY(bool showWhenEmpty READ showWhenEmpty WRITE setShowWhenEmpty NOTIFY changed)
    Q_PROPERTY(bool menuOpen READ menuOpen WRITE setMenuOpen NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool hasFolder READ hasFolder NOTIFY changed)
    Q_PROPERTY(QString folderName READ folderName NOTIFY changed)
    Q_PROPERTY(QString folderColorHex READ folderColorHex NOTIFY changed)
    Q_PROPERTY(QString folderSymbol READ folderSymbol NOTIFY changed)
    Q_PROPERTY(QString folderEmoji READ folderEmoji NOTIFY changed)
    // A folder without an emoji tints the chip in its colour.
    Q_PROPERTY(bool tinted READ tinted NOTIFY changed)
    Q_PROPERTY(QColor tint READ tint NOTIFY changed)
    // The raw assignment (braceless), empty when none; the menu checks and
    // clears it even when its folder is gone.
    Q_PROPERTY(QString assignedId READ assignedId NOTIFY changed)
    Q_PROPERTY(bool hasAssignment READ hasAssignment NOTIFY changed)

public:
    using QObject::QObject;

    ReferenceUpcomingEvents *events() const { return m_events; }
    void setEvents(ReferenceUpcomingEvents *events);
    QString eventId() const { return m_eventId; }
    void setEventId(const QString &id);
    bool showWhenEmpty() const { return m_showWhenEmpty; }
    void setShowWhenEmpty(bool show);
    bool menuOpen() const { return m_menuOpen; }
    void setMenuOpen(bool open);

    bool shown() const { return hasFolder() || m_showWhenEmpty || m_menuOpen; }
    bool hasFolder() const { return m_folder.has_value(); }
    QString folderName() const;
    QString folderColorHex() const;
    QString folderSymbol() const;
    QString folderEmoji() const;
    bool tinted() const;
    QColor tint() const;
    QString assignedId() const;
    bool hasAssignment() const { return m_assigned.has_value(); }

    // Files the event under the folder (braceless or braced id) and closes the menu.
    Q_INVOKABLE void choose(const QString &folderId);
    Q_INVOKABLE void removeFromFolder();

signals:
    void eventsChanged();
    void changed();

private:
    void refresh();

    QPointer<ReferenceUpcomingEvents> m_events;
    QMetaObject::Connection m_link;
    QString m_eventId;
    bool m_showWhenEmpty = false;
    bool m_menuOpen = false;
    std::optional<QUuid> m_assigned;
    std::optional<Folder> m_folder;
};
