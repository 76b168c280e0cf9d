#pragma once

#include <QObject>
#include <QString>

// Dictation, as the shell drives it: where its model is, whether the user
// turned it on, and whether it is listening now.
class DictationController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void setModelFolder(const QString &folder) = 0;
    virtual void enable() = 0;
    virtual void disable() = 0;
    virtual bool isListening() const = 0;
};

// No dictation yet: never listens.
class NullDictationController final : public DictationController
{
public:
    using DictationController::DictationController;
    void setModelFolder(const QString &) override {}
    void enable() override {}
    void disable() override {}
    bool isListening() const override { return false; }
};
