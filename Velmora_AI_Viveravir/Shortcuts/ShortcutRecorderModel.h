#pragma once

#include "Shortcuts/KeyboardShortcutStore.h"
#include "Shortcuts/KeyChord.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>


// One recorder field of the Keyboard Shortcuts pane: shows a customisable
// command's chord, and while recording turns the next key press into a chord,
// checks it and saves it through the store or refuses it with a message and a
// beep. The view hands it the key presses its capture item receives.
class ShortcutRecorderModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyboardShortcutStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString command READ command WRITE setCommand NOTIFY commandChanged)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
    Q_PROPERTY(QString errorReason READ errorReason NOTIFY errorReasonChanged)
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)

public:
    explicit ShortcutRecorderModel(QObject *parent = nullptr);

    KeyboardShortcutStore *store() const { return m_store; }
    void setStore(KeyboardShortcutStore *store);
    QString command() const { return m_command; }
    void setCommand(const QString &command);
    bool isRecording() const { return m_isRecording; }
    QString errorReason() const { return m_errorReason; }
    QString label() const;

    // The message that refuses a chord for this field's command, or none.
    std::optional<QString> validationMessage(const KeyChord &chord) const;

    // A click on the field: clears the message and starts or stops recording.
    Q_INVOKABLE void click();
    // A key press while recording; true when the view should keep the key.
    Q_INVOKABLE bool keyPressed(int key, int modifiers);
    Q_INVOKABLE void cancel();

    // Plays the system beep; tests count the calls instead.
    std::function<void()> beep;

signals:
    void storeChanged();
    void commandChanged();
    void isRecordingChanged();
    void errorReasonChanged();
    void labelChanged();
    void beeped();

private:
    void capture(const KeyChord &chord);
    void setRecording(bool recording);
    void setErrorReason(const QString &reason);
    void ring();

    QPointer<KeyboardShortcutStore> m_store;
    QString m_command;
    bool m_isRecording = false;
    QString m_errorReason;
};
