/*
 * Turns an application event into a notification request, hands it to the notification centre and
 * tracks what became of it. post leads to deliver, which asks for the permission status and then
 * adds the request, each step continuing in a callback. The request's user info carries the note
 * id and the event type, and handleResponse reads the same two keys back when the notification is
 * clicked.
 */
#include "AppNotifier.h"

#include "Foundation/AppInfo.h"
#include "Platform/Services/UserNotificationCenter.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
// Upper case without braces; QUuid::fromString in handleResponse accepts this form.
QString uuidText(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }
} // namespace

AppNotificationEvent AppNotificationEvent::summaryReady(const QUuid &noteId, const QString &title)
{
    AppNotificationEvent e;
    e.m_kind = Kind::summaryReady;
    e.m_noteId = noteId;
    e.m_title = title;
    return e;
}

// The default member values already describe this event: kind modelsReady, a null id and an empty
// title.
AppNotificationEvent AppNotificationEvent::modelsReady() { return {}; }

QString AppNotificationEvent::analyticsType() const
{
    return m_kind == Kind::summaryReady ? QStringLiteral("summary_ready") : QStringLiteral("models_ready");
}

QString AppNotificationEvent::title() const
{
    return m_kind == Kind::summaryReady ? QStringLiteral("Your summary is ready") : QStringLiteral("Summary model is ready");
}

QString AppNotificationEvent::body() const
{
    return m_kind == Kind::summaryReady
               ? QStringLiteral("Click to view")
               : QStringLiteral("Your summary AI finished downloading — you can summarize recordings now.");
}

QString AppNotificationEvent::categoryIdentifier() const
{
    return m_kind == Kind::summaryReady ? QStringLiteral("summary-ready.v1") : QStringLiteral("model-download-complete.v1");
}

QString AppNotificationEvent::requestIdentifier() const
{
    // A summary's identifier contains its note id, so different notes get different identifiers,
    // while the model event uses one fixed identifier each time.
    return m_kind == Kind::summaryReady ? QStringLiteral("velmora.summary-ready.") + uuidText(m_noteId)
                                        : QStringLiteral("velmora.model-download.complete.v1");
}

QVariantMap AppNotificationEvent::baseUserInfo() const
{
    if (m_kind == Kind::summaryReady)
        return {{QStringLiteral("noteId"), uuidText(m_noteId)}};
    return {};
}

NotificationRequest AppNotificationEvent::request() const
{
    NotificationRequest r;
    r.identifier = requestIdentifier();
    r.title = title();
    r.body = body();
    r.categoryIdentifier = categoryIdentifier();
    r.userInfo = baseUserInfo();
    // Added on top of baseUserInfo so that a later click can be reported under the same type as
    // the post.
    r.userInfo.insert(QStringLiteral("analyticsType"), analyticsType());
    r.defaultSound = true;
    return r;
}

AppNotifier::AppNotifier(const AppInfo &info, UserNotificationCenter &center, Track track, QObject *parent)
    : QObject(parent)
    , m_info(info)
    , m_center(center)
    , m_track(std::move(track))
{
}

void AppNotifier::post(const AppNotificationEvent &event)
{
    // Without a bundle identifier the event is dropped before deliver, so no usage event is sent
    // for it either.
    if (!m_info.nonEmptyString(QStringLiteral("CFBundleIdentifier")))
        return;
    deliver(event, event.analyticsType());
}

void AppNotifier::deliver(const AppNotificationEvent &event, const QString &analyticsType)
{
    // The centre answers through callbacks that may outlive this object, so they hold a guarded
    // pointer and check it first. The event is captured by value because the caller's reference
    // need not last that long.
    QPointer<AppNotifier> self(this);
    m_center.authorizationStatus([self, event, analyticsType](NotificationAuthorization status) {
        if (!self)
            return;
        // Provisional permission is enough to post. Every other status, including one where the
        // user has not decided yet, ends here as suppressed with "os_permission".
        if (status != NotificationAuthorization::authorized && status != NotificationAuthorization::provisional) {
            self->m_track(QStringLiteral("Dranivo Notification Suppressed"),
                          {{QStringLiteral("type"), analyticsType}, {QStringLiteral("reason"), QStringLiteral("os_permission")}});
            return;
        }
        self->m_center.add(event.request(), [self, analyticsType](bool ok) {
            if (!self)
                return;
            if (ok)
                self->m_track(QStringLiteral("Dranivo Notification Posted"), {{QStringLiteral("type"), analyticsType}});
            else
                self->m_track(QStringLiteral("Dranivo Notification Suppressed"),
                              {{QStringLiteral("type"), analyticsType}, {QStringLiteral("reason"), QStringLiteral("post_failed")}});
        });
    });
}

void AppNotifier::handleResponse(const QVariantMap &userInfo, const std::function<void(const QUuid &)> &openNote)
{
    bool deepLinked = false;
    const QVariant noteId = userInfo.value(QStringLiteral("noteId"));
    // User info comes back from outside this class, so the type is checked before parsing. A
    // missing or malformed id skips the note but still lets the click be tracked below.
    if (noteId.typeId() == QMetaType::QString) {
        const QUuid id = QUuid::fromString(noteId.toString());
        if (!id.isNull()) {
            if (openNote)
                openNote(id);
            deepLinked = true;
        }
    }
    const QVariant type = userInfo.value(QStringLiteral("analyticsType"));
    // A missing, empty or non-string type is reported as "unknown", which keeps the property
    // present in each click event.
    const QString analyticsType = type.typeId() == QMetaType::QString && !type.toString().isEmpty()
                                      ? type.toString()
                                      : QStringLiteral("unknown");
    m_track(QStringLiteral("Dranivo Notification Opened"),
            {{QStringLiteral("type"), analyticsType}, {QStringLiteral("deep_linked"), deepLinked}});
}
