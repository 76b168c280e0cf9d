#include "AudioInputDevice.h"

#include "Foundation/UserDefaults.h"

namespace {

AudioInputDevice fromSource(const AudioSource &s)
{
    return AudioInputDevice{s.index, s.name, s.description.isEmpty() ? QString::fromLatin1(AudioInputDevice::unknownName) : s.description, s.isBuiltIn};
}

bool isInput(const AudioSource &s) { return !s.isMonitor && !s.name.isEmpty(); }

} // namespace

std::vector<AudioInputDevice> AudioInputDevice::allInputDevices(AudioBackend &backend)
{
    std::vector<AudioInputDevice> list;
    for (const AudioSource &s : backend.sources())
        if (isInput(s))
            list.push_back(fromSource(s));
    return list;
}

std::optional<AudioInputDevice> AudioInputDevice::device(std::uint32_t id, AudioBackend &backend)
{
    for (const AudioSource &s : backend.sources())
        if (s.index == id && isInput(s))
            return fromSource(s);
    return std::nullopt;
}

std::optional<AudioInputDevice> AudioInputDevice::defaultInputDevice(AudioBackend &backend)
{
    const auto info = backend.serverInfo();
    if (!info || info->defaultSourceName.isEmpty())
        return std::nullopt;
    for (const AudioSource &s : backend.sources())
        if (s.name == info->defaultSourceName && isInput(s))
            return fromSource(s);
    return std::nullopt;
}

namespace AudioInputPreference {

std::optional<QString> storedDeviceUID(const UserDefaults &defaults)
{
    const auto read = defaults.stringValue(QString::fromLatin1(key));
    if (!read.ok() || read.value == QLatin1String(autoValue))
        return std::nullopt;
    return read.value;
}

Selection selection(const UserDefaults &defaults)
{
    return Selection{storedDeviceUID(defaults)};
}

void setSelection(UserDefaults &defaults, const Selection &selection)
{
    defaults.setString(QString::fromLatin1(key), selection.storedValue());
}

std::optional<AudioInputDevice> autoDevice(const std::vector<AudioInputDevice> &devices, AudioBackend &backend)
{
    if (const auto def = AudioInputDevice::defaultInputDevice(backend)) {
        for (const AudioInputDevice &d : devices)
            if (d.uid == def->uid)
                return d;
    }
    for (const AudioInputDevice &d : devices)
        if (!d.isBuiltIn)
            return d;
    if (!devices.empty())
        return devices.front();
    return std::nullopt;
}

std::optional<AudioInputDevice> resolvedDevice(const std::optional<QString> &uid, AudioBackend &backend)
{
    const auto devices = AudioInputDevice::allInputDevices(backend);
    if (uid) {
        for (const AudioInputDevice &d : devices)
            if (d.uid == *uid)
                return d;
    }
    return autoDevice(devices, backend);
}

} // namespace AudioInputPreference
