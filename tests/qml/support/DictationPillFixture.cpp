#include "DictationPillFixture.h"

#include "Dictation/DictationController.h"
#include "Dictation/DictationPillModel.h"
#include "Foundation/DelayScheduler.h"
#include "Onboarding/PermissionsManager.h"
#include "support/DictationSupport.h"
#include "support/FakeAudioBackend.h"

#include <cmath>
#include <vector>

namespace {

// Gives fixed text whatever sound arrives. The live text differs from the final one, so a test can
// tell which of them is on show.
class HeardRecognizer final : public StreamingSpeechRecognizer
{
public:
    std::optional<SpeechRecognizerError> loadModels(const QString &) override { return std::nullopt; }
    std::optional<SpeechRecognizerError> append(std::span<const float>) override { return std::nullopt; }
    std::optional<SpeechRecognizerError> processBufferedAudio() override { return std::nullopt; }
    QString currentText() override { return QStringLiteral("hello world this is the live text"); }
    std::variant<QString, SpeechRecognizerError> finish() override { return QStringLiteral("hello world this is dictation"); }
    void reset() override {}
};

// Collects callbacks and ignores their delays, so nothing runs until fire is called.
class HeldTimers final : public DelayScheduler
{
public:
    struct Call final : ScheduledCall
    {
        // The flag is shared with the pending entry, so cancelling works even after the entry has
        // been taken out of the list.
        std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
        void cancel() override { *cancelled = true; }
    };
    std::vector<std::pair<std::shared_ptr<bool>, std::function<void()>>> pending;
    std::unique_ptr<ScheduledCall> schedule(std::chrono::milliseconds, std::function<void()> fn) override
    {
        auto call = std::make_unique<Call>();
        pending.emplace_back(call->cancelled, std::move(fn));
        return call;
    }
    void fire()
    {
        // The list is moved out first because a callback may schedule another, which would upset
        // the loop. New calls wait for the next fire. The flag is read at each call's turn, so a
        // callback can still cancel a later one.
        auto due = std::move(pending);
        pending.clear();
        for (auto &[cancelled, fn] : due)
            if (!*cancelled)
                fn();
    }
};

} // namespace

// The controller is declared after the audio, timers and permissions it uses, so it is destroyed
// before them.
struct DictationPillFixture::Parts
{
    FakeAudioBackend audio;
    HeldTimers timers;
    std::shared_ptr<FakeInserter> inserter = std::make_shared<FakeInserter>();
    std::unique_ptr<PermissionsManager> permissions;
    std::unique_ptr<DictationController> controller;
    std::chrono::steady_clock::time_point now{std::chrono::seconds(100)};
};

DictationPillFixture::DictationPillFixture(QObject *parent) : QObject(parent), m_parts(std::make_unique<Parts>())
{
    Parts &p = *m_parts;
    p.audio.sourceList = {fakeMicrophone()};
    p.permissions = std::make_unique<PermissionsManager>(microphoneProbes());
    DictationController::Dependencies deps;
    deps.audio = &p.audio;
    deps.recognizer = [] { return std::make_unique<HeardRecognizer>(); };
    deps.inserter = p.inserter;
    deps.scheduler = &p.timers;
    // The controller keeps pointers into Parts, which stay valid because Parts lives on the heap
    // for as long as the fixture.
    deps.now = [&p] { return p.now; };
    p.controller = std::make_unique<DictationController>(std::move(deps));
    readyForDictation(*p.controller, QStringLiteral("/models/speech"), *p.permissions);
    m_model = std::make_unique<DictationPillModel>(*p.controller, [this] { return m_always; });
    m_model->setPresentation({PillPresentation::Kind::floating, {}});
}

DictationPillFixture::~DictationPillFixture()
{
    // The model refers to the controller inside Parts, so it has to go first.
    m_model.reset();
}

void DictationPillFixture::setAlwaysShowPill(bool always)
{
    if (m_always == always)
        return;
    // The model reads this flag through its callback, so it must be set before the refresh.
    m_always = always;
    m_model->refresh();
    emit alwaysShowPillChanged();
}

void DictationPillFixture::setNotchFallback(bool fallback)
{
    if (m_fallback == fallback)
        return;
    m_fallback = fallback;
    // This and setNotchBar set the same presentation, so the latest change wins, and switching
    // either off gives the floating pill.
    m_model->setPresentation({fallback ? PillPresentation::Kind::notchFallback : PillPresentation::Kind::floating, {}});
    emit notchFallbackChanged();
}

void DictationPillFixture::setNotchBar(bool notchBar)
{
    if (m_notchBar == notchBar)
        return;
    m_notchBar = notchBar;
    ScreenGeometry screen;
    screen.frame = QRectF(0, 0, 1440, 900);
    screen.visibleFrame = screen.frame;
    m_model->setPresentation(notchBar ? PillPresentation{PillPresentation::Kind::notchBar, NotchMetrics::virtualFor(screen)}
                                      : PillPresentation{PillPresentation::Kind::floating, {}});
    emit notchBarChanged();
}

void DictationPillFixture::listen(double level)
{
    m_parts->controller->beginListening(true);
    // A sine wave with level as its peak. At 0.3 radians a sample, one cycle takes about 21
    // samples.
    std::vector<float> tone(1600);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = float(level * std::sin(double(i) * 0.3));
    m_parts->audio.deliver(QStringLiteral("mic"), tone);
}

void DictationPillFixture::holdLonger(bool pasted)
{
    m_parts->inserter->keystrokeSucceeds = pasted;
    m_parts->now += std::chrono::seconds(2);
}

void DictationPillFixture::release(bool pasted)
{
    // The time and the paste result must be in place before the controller finishes and looks at
    // them.
    holdLonger(pasted);
    m_parts->controller->finishListening();
}

void DictationPillFixture::fireTimers()
{
    m_parts->timers.fire();
}

void DictationPillFixture::showError(const QString &message)
{
    m_parts->controller->showError(message, 1.0);
}

void DictationPillFixture::reset()
{
    m_parts->controller->cancel();
    // Cleared after the cancel, so timers that cancelling itself schedules are dropped too.
    m_parts->timers.pending.clear();
}
