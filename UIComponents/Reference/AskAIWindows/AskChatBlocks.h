#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <vector>

namespace AnswerBlockKind {
Q_NAMESPACE
QML_ELEMENT
enum class Kind { thought, text, tool, heading, subheading, bullet, divider };
Q_ENUM_NS(Kind)
} // namespace AnswerBlockKind

// One step of the canned answer the chat plays.
struct AnswerBlock
{
    using Kind = AnswerBlockKind::Kind;
    Kind kind = Kind::text;
    QString text;
    int number = 0; // bullets only

    // "kind:text", "bullet:N:text" or "divider": equal blocks share it.
    QString id() const;
    // How long the chat waits after showing the block: reading time for
    // typed text (as fast as it types), a beat for headings and steps.
    std::chrono::milliseconds revealPause() const;

    friend bool operator==(const AnswerBlock &, const AnswerBlock &) = default;
};

namespace AnswerScript {
// The typing speed, per user-perceived character.
inline constexpr std::chrono::milliseconds perCharacter{5};
// The thirteen blocks every question gets.
const std::vector<AnswerBlock> &canned();
} // namespace AnswerScript
