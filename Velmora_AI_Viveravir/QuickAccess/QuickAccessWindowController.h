#pragma once

#include <QObject>
#include <QString>

// The quick-access panel, as the shell uses it: attached once at start,
// shown or dismissed by the hot key.
class QuickAccessWindowController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void attach() = 0;
    virtual bool isVisible() const = 0;
    virtual void show() = 0;
    virtual void dismiss(const QString &reason) = 0;
};

// No panel yet: it never shows.
class NullQuickAccessWindowController final : public QuickAccessWindowController
{
public:
    using QuickAccessWindowController::QuickAccessWindowController;
    void attach() override {}
    bool isVisible() const override { return false; }
    void show() override {}
    void dismiss(const QString &) override {}
};
