#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One element of another application's accessibility tree, read on demand.
class AccessibleElement
{
public:
    enum class Role { application, window, webArea, other };

    virtual ~AccessibleElement() = default;
    virtual Role role() const = 0;
    virtual QString name() const = 0;
    // A window's document address, where the toolkit publishes one.
    virtual std::optional<QString> documentAddress() const = 0;
    // A web area's address.
    virtual std::optional<QString> webAddress() const = 0;
    // A window that holds the keyboard focus.
    virtual bool isFocusedWindow() const = 0;
    virtual std::vector<std::unique_ptr<AccessibleElement>> children() const = 0;
};

// The desktop's accessibility bus.
class AccessibilityTree
{
public:
    virtual ~AccessibilityTree() = default;
    // Whether other applications' trees can be read now.
    virtual bool isTrusted() = 0;
    // The application element of the process; none when it exposes no tree.
    virtual std::unique_ptr<AccessibleElement> application(qint64 pid) = 0;

    // AT-SPI 2 over the session's accessibility bus.
    static std::unique_ptr<AccessibilityTree> atSpi();
};
