#pragma once

#include "Platform/Audio/AudioBackend.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class UserDefaults;

// One microphone (a sound-server source that is not the monitor of an output).
struct AudioInputDevice
{
    std::uint32_t id = 0;   // the server's index; changes when the device comes back
    QString uid;            // the source's stable name; what the preference stores
    QString name;           // "Unknown microphone" when the server gives none
    bool isBuiltIn = false;

    friend bool operator==(const AudioInputDevice &, const AudioInputDevice &) = default;

    static constexpr const char *unknownName = "Unknown microphone";

    // Every input, in the server's order; empty when the server cannot be reached.
    static std::vector<AudioInputDevice> allInputDevices(AudioBackend &backend);
    static std::optional<AudioInputDevice> device(std::uint32_t id, AudioBackend &backend);
    static std::optional<AudioInputDevice> defaultInputDevice(AudioBackend &backend);
};

// The user's choice of microphone, shared by meeting recording and dictation.
namespace AudioInputPreference {

inline constexpr const char *key = "audio.inputDevice.v1";
inline constexpr const char *autoValue = "auto";

struct Selection
{
    // No uid: automatic.
    std::optional<QString> uid;

    static Selection automatic() { return {}; }
    static Selection device(QString uid) { return Selection{std::move(uid)}; }
    bool isAuto() const { return !uid.has_value(); }
    QString storedValue() const { return uid.value_or(QString::fromLatin1(autoValue)); }
    friend bool operator==(const Selection &, const Selection &) = default;
};

// The stored uid, or none for "auto" or no value.
std::optional<QString> storedDeviceUID(const UserDefaults &defaults);
Selection selection(const UserDefaults &defaults);
void setSelection(UserDefaults &defaults, const Selection &selection);

// The automatic choice: the server's default input (the desktop already ranks
// a plugged-in headset above the built-in microphone), else the first input
// that is not built in, else the first input.
std::optional<AudioInputDevice> autoDevice(const std::vector<AudioInputDevice> &devices, AudioBackend &backend);

// The device with exactly this uid when it is connected, else the automatic
// choice. The stored value is never changed here, so an unplugged device is
// used again when it comes back.
std::optional<AudioInputDevice> resolvedDevice(const std::optional<QString> &uid, AudioBackend &backend);

} // namespace AudioInputPreference
