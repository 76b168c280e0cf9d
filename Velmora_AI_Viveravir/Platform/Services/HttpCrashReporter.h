#pragma once

#include "BackgroundPoster.h"
#include "Foundation/CrashReporter.h"

#include <QJsonObject>
#include <deque>
#include <mutex>

// Delivers errors, messages and user feedback as JSON documents POSTed to the
// reporter address from a background thread. Breadcrumbs stay in memory (the
// latest 100) and travel with every later event. No crash handler is
// installed: only what the program reports itself is sent.
class HttpCrashReporter : public CrashReporter
{
public:
    static constexpr int breadcrumbCap = 100;

    void start(const CrashReporterOptions &options) override;
    bool isStarted() const override;
    void setUser(const QString &userId) override;
    QString captureError(const ReportedError &error, const CrashScope &scope) override;
    QString captureMessage(const QString &message, const CrashScope &scope) override;
    void addBreadcrumb(const Breadcrumb &breadcrumb) override;
    void captureFeedback(const UserFeedback &feedback, DeliveryWatch watch = {}) override;
    static DeliveryOutcome outcomeOf(BackgroundPoster::Outcome outcome);
    bool flush(int timeoutSeconds) override;

private:
    QJsonObject envelope(const QString &kind, const QString &eventId) const;
    QString send(const QString &kind, QJsonObject body, const CrashScope *scope, BackgroundPoster::Watch watch = {});

    mutable std::mutex m_lock;
    bool m_started = false;
    CrashReporterOptions m_options;
    QString m_userId;
    std::deque<Breadcrumb> m_breadcrumbs;
    BackgroundPoster m_poster;
};
