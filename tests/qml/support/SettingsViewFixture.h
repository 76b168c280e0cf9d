/*
 * Gives a QML test one object from which it reaches the settings models and reads back what was
 * stored. The fixture owns the models through unique pointers and hands out raw ones, so none of
 * them may be used after the fixture is gone. Feedback is the one property that announces changes;
 * the others are constant pointers.
 */
#pragma once

#include "Settings/CalendarPaneModel.h"
#include "Settings/DictationSettings.h"
#include "Settings/GeneralPaneModel.h"
#include "Settings/ModelsPaneModel.h"
#include "Settings/NotificationsPaneModel.h"
#include "Settings/SettingsNavigation.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QTemporaryDir>
#include <memory>

class MessageBus;
class ModelDownloadState;
class SummarizationSettingsState;
class UserDefaults;

// The settings screen's models over a temporary defaults file, a download
// state over a small catalog, and in-memory notification and calendar
// sources; the requests go through a bus of its own.
class SettingsViewFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DictationSettings *dictation READ dictation CONSTANT)
    Q_PROPERTY(NotificationsPaneModel *notifications READ notifications CONSTANT)
    Q_PROPERTY(GeneralPaneModel *general READ general CONSTANT)
    Q_PROPERTY(ModelDownloadState *downloads READ downloads CONSTANT)
    Q_PROPERTY(CalendarPaneModel *calendar READ calendar CONSTANT)
    Q_PROPERTY(QStringList feedback READ feedback NOTIFY feedbackChanged)

public:
    explicit SettingsViewFixture(QObject *parent = nullptr);
    // Declared here and defined elsewhere because several unique pointers below hold types that
    // are only forward declared; deleting them needs the complete types.
    ~SettingsViewFixture() override;

    DictationSettings *dictation() const { return m_dictation.get(); }
    NotificationsPaneModel *notifications() const { return m_notifications.get(); }
    GeneralPaneModel *general() const { return m_general.get(); }
    ModelDownloadState *downloads() const { return m_downloads.get(); }
    CalendarPaneModel *calendar() const { return m_calendar.get(); }
    QStringList feedback() const { return m_feedback; }

    Q_INVOKABLE void attach(SettingsNavigation *navigation);
    Q_INVOKABLE void post(const QString &name);
    Q_INVOKABLE bool storedBool(const QString &key) const;
    Q_INVOKABLE QString storedString(const QString &key) const;
    Q_INVOKABLE void completeSummaryModel();

signals:
    void feedbackChanged();

private:
    // Members are destroyed in reverse order, so the folder, declared first, is removed after the
    // defaults and the models are gone.
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    // Stands before the models so that it is destroyed after them.
    std::unique_ptr<MessageBus> m_bus;
    std::unique_ptr<SummarizationSettingsState> m_summarization;
    std::unique_ptr<ModelDownloadState> m_downloads;
    std::unique_ptr<DictationSettings> m_dictation;
    std::unique_ptr<NotificationsPaneModel> m_notifications;
    std::unique_ptr<GeneralPaneModel> m_general;
    std::unique_ptr<CalendarPaneModel> m_calendar;
    QStringList m_feedback;
};
