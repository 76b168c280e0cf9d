#pragma once

#include <QString>

// Text for a field of this process. A paste keystroke sent to ourselves
// would make the field read the clipboard from the X server while this
// thread, which serves it, waits: the text goes in directly instead, as an
// input method commits it — at the cursor, over the selection — so the
// field's own edit handling (undo, styling, saving) runs as for typing.
namespace FocusedFieldInsertion {

// True when the focused item of this process's focused window takes text
// and took it.
bool insert(const QString &text);

} // namespace FocusedFieldInsertion
