#pragma once

#include "Dictation/DictationController.h"
#include "Onboarding/PermissionsManager.h"
#include "Platform/Audio/AudioBackend.h"
#include "Platform/Dictation/TextInserter.h"

#include <QString>
#include <optional>

// What every dictation test and benchmark starts from: the microphone a fake
// sound server lists, permissions that grant it, and a controller readied as
// the application readies it.

// A 16 kHz mono microphone, the sound server's default source.
inline AudioSource fakeMicrophone()
{
    return AudioSource{0, QStringLiteral("mic"), QStringLiteral("Microphone"), false, true, 16000, 1};
}

// Probes that answer the microphone question with `granted`.
inline PermissionsManager::Probes microphoneProbes(bool granted = true)
{
    PermissionsManager::Probes probes;
    probes.microphone = [granted] { return granted; };
    return probes;
}

// The speech model's folder, no recording in the way, and the permissions
// the controller asks before it listens.
inline void readyForDictation(DictationController &controller, const QString &modelFolder, PermissionsManager &permissions)
{
    controller.setModelFolder(modelFolder);
    controller.setRecordingIdleCheck([] { return true; });
    controller.setPermissions(&permissions);
}

// Records what insertion did; keystrokes succeed or fail on request.
class FakeInserter final : public TextInserter
{
public:
    std::optional<FrontmostApplication> front = FrontmostApplication{QStringLiteral("gedit"), QStringLiteral("Text Editor"), false};
    bool keystrokesAvailable = true;
    bool keystrokeSucceeds = true;
    QString clipboard;
    int clipboardWrites = 0;
    int keystrokes = 0;

    QString pastedInto;

    std::optional<FrontmostApplication> frontmostApplication() override { return front; }
    void setClipboardText(const QString &text) override
    {
        clipboard = text;
        ++clipboardWrites;
    }
    bool paste(const QString &text, const FrontmostApplication &target) override
    {
        ++keystrokes;
        pastedInto = target.identifier;
        return text == clipboard && keystrokesAvailable && keystrokeSucceeds;
    }
};
