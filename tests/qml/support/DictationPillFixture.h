#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

class DictationController;
class DictationPillModel;
class PermissionsManager;
class UserDefaults;

Q_MOC_INCLUDE("Dictation/DictationPillModel.h")

// The dictation pill's model over a real controller for QML tests: a fake
// microphone, a recogniser that hears "hello world", no language model and
// timers that wait for the test, so a test walks the pill through its states.
class DictationPillFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DictationPillModel *model READ model CONSTANT)
    Q_PROPERTY(bool alwaysShowPill READ alwaysShowPill WRITE setAlwaysShowPill NOTIFY alwaysShowPillChanged)
    Q_PROPERTY(bool notchFallback READ notchFallback WRITE setNotchFallback NOTIFY notchFallbackChanged)
    // The notch bar over the virtual notch of a 1440-wide screen.
    Q_PROPERTY(bool notchBar READ notchBar WRITE setNotchBar NOTIFY notchBarChanged)

public:
    explicit DictationPillFixture(QObject *parent = nullptr);
    ~DictationPillFixture() override;

    DictationPillModel *model() const { return m_model.get(); }
    bool alwaysShowPill() const { return m_always; }
    void setAlwaysShowPill(bool always);
    bool notchFallback() const { return m_fallback; }
    void setNotchFallback(bool fallback);
    bool notchBar() const { return m_notchBar; }
    void setNotchBar(bool notchBar);

    // Starts listening with these levels (24 values) in the microphone.
    Q_INVOKABLE void listen(double level);
    // Ends the session: done once the recogniser's text is in (a few turns).
    Q_INVOKABLE void release(bool pasted);
    // Lets two seconds of the hold pass and says whether the paste will
    // work, for a session that the pill's own tap ends.
    Q_INVOKABLE void holdLonger(bool pasted);
    // Runs the pending display timers.
    Q_INVOKABLE void fireTimers();
    Q_INVOKABLE void showError(const QString &message);
    Q_INVOKABLE void reset();

signals:
    void alwaysShowPillChanged();
    void notchFallbackChanged();
    void notchBarChanged();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    std::unique_ptr<DictationPillModel> m_model;
    bool m_always = false;
    bool m_fallback = false;
    bool m_notchBar = false;
};
