#pragma once

#include "Foundation/AppLog.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// Which of the four screens the main window shows, and the reactions to the
// application-wide changes that move between them. The inputs are read
// through functions; inputsChanged() is called whenever one of them may have
// changed, and runs the change handlers (never for the values present at
// creation) before deciding again.
class RootGate : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the screen decision")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(Screen screen READ screen NOTIFY screenChanged)

public:
    enum class Screen { onboarding, permissions, modelDownload, main };
    Q_ENUM(Screen)

    struct Inputs
    {
        std::function<bool()> onboardingComplete;
        std::function<bool()> canRecord;
        std::function<bool()> gatedDownloadMode; // false: background download
        std::function<bool()> modelsComplete;     // both models on disk
        std::function<bool()> transcriptionReady;
    };
    struct Reactions
    {
        std::function<void()> registerHotKey;
        std::function<void()> unregisterHotKey;
        std::function<void()> prewarmSummaryModelIfLegacy;
        std::function<void()> applyDictationPreference;
        std::function<void(const QString &, AppLog::Category, const QVariantMap &)> breadcrumb;
    };

    RootGate(Inputs inputs, Reactions reactions, QObject *parent = nullptr);

    Screen screen() const { return m_screen; }
    // The screen's name, as log lines write it.
    static QString screenName(Screen screen);

    // The screen decision, as the root content evaluates it when it is built.
    Screen decide();
    bool isInsideLaunchGate();
    bool requiredModelsReady() const;
    bool isAppGated() const;
    std::optional<bool> insideLaunchGate() const { return m_insideLaunchGate; }

    // The permission screen's continue action.
    Q_INVOKABLE void continuePastPermissions();
    // The download screen's way on once the speech model is there: recording
    // never waits for the summary model, even in the gated mode.
    Q_INVOKABLE void continueWithoutSummaryModel();

    void permissionStateChanged(bool canRecord);
    void onboardingCompletionChanged(bool complete);
    void modelDownloadCompletionChanged(bool complete);

public slots:
    void inputsChanged();

signals:
    void screenChanged();

private:
    struct Snapshot
    {
        bool onboardingComplete = false;
        bool canRecord = false;
        bool gated = false;
        bool modelsComplete = false;
        bool transcriptionReady = false;
    };
    Snapshot read() const;
    void setInsideLaunchGate(bool value);
    void redecide();

    Inputs m_in;
    Reactions m_react;
    Snapshot m_last;
    std::optional<bool> m_insideLaunchGate;
    bool m_summaryModelWaived = false;
    Screen m_screen = Screen::onboarding;
};
