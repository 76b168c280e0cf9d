#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The exploration hub's topics: what each section is called, what it says
// about itself and where it stands on the page, which is not the order the
// topics are declared in. QML passes a topic as its number, -1 for the
// whole hub.
class ExplorationTopic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum class Value {
        recordingBar, recordingWidget, noteCard, noteIcon, askBar, notionPage, notionFullPage, dotSpinner,
        upcomingEvents, mePrompt, meetingPromo, meetingBanner, meetingReminder, connectCalendar,
        calendarOnboarding, transcriptPanel, backgroundDownload, updateBanner, whatsNewModal,
    };
    Q_ENUM(Value)
    static constexpr int count = int(Value::whatsNewModal) + 1;

    using QObject::QObject;

    static QString titleOf(Value topic);
    static QString subtitleOf(Value topic);
    // 1 for the first section under the header.
    static int positionOf(Value topic);
    static const QList<Value> &pageOrder();
    static std::optional<Value> fromIndex(int index);

    // The header's title: the topic's, or "Exploration" for the whole hub.
    Q_INVOKABLE static QString headerTitle(int topic);
    Q_INVOKABLE static QString title(int topic);
    Q_INVOKABLE static QString subtitle(int topic);
    // Whether a hub showing `shownTopic` (-1: every topic) shows `topic`'s section.
    Q_INVOKABLE static bool shows(int shownTopic, int topic) { return shownTopic < 0 || shownTopic == topic; }
};
