#pragma once

#include <QString>
#include <functional>

// Where the hold-to-dictate key and Escape are observed, whichever
// application is in front. Keyboards keep the fn key to themselves, so the
// hold key is an ordinary key of the user's choice (a keysym name such as
// "Control_R"). Callbacks run on the thread that made the source.
class KeyEventSource
{
public:
    virtual ~KeyEventSource() = default;

    // The hold key went down (true) or up (false). Auto-repeat may repeat a
    // down; the receiver compares with the state it last saw.
    std::function<void(bool down)> onHoldKey;
    // Escape went down (also for each auto-repeat) while Escape is watched.
    std::function<void()> onEscape;

    // Starts watching the hold key; false when the display cannot be watched.
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual void setWatchesEscape(bool watches) = 0;
    virtual bool isRunning() const = 0;
};

namespace HoldKeys {

// The hold key used when the user chose none.
inline constexpr const char *defaultKeysym = "Control_R";

// What the texts call the key: "Right Ctrl" for "Control_R"; an unknown
// keysym name is shown as it is.
QString displayName(const QString &keysym);

} // namespace HoldKeys
