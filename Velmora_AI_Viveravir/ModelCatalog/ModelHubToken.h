#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>

// The optional access token for gated model-hub repositories, kept in the
// Secret Service (never in a file, never in a log line).
namespace ModelHubToken {

inline constexpr const char *service = "Velmora AI Viveravir";
inline constexpr const char *key = "ModelHubAccessToken";

// Reads the token and calls `done` with it on `context`'s thread: empty when
// none is stored or the Secret Service does not answer within a few seconds.
void read(QObject *context, std::function<void(QByteArray)> done);

} // namespace ModelHubToken
