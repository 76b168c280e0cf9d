#pragma once

#include "Parsing/TextRange.h"

#include <QTextBlock>

class QTimer;

namespace DazidozeRizova {

class NativeTextViewCoordinator;
struct CoordinatorState;

// Opening a long note: the text item measures the whole document after
// every change, and shaping its lines is most of what opening costs. So the
// blocks past the first screen start hidden (laid out as nothing) and are
// shown a stretch a turn; the text is whole all along.
class LayoutReveal {
public:
    LayoutReveal(NativeTextViewCoordinator &coordinator, CoordinatorState &state) : c(coordinator), s(state) {}

    bool isRevealing() const { return from >= 0; }
    // The first hidden character, or -1.
    qint64 firstHiddenCharacter() const { return from; }
    // A new text was set: what an earlier opening still hides is shown, and
    // with firstScreenFirst a long text is hidden past its first screen.
    void restart(qint64 textLength, bool firstScreenFirst);
    // Shows the rest a stretch a turn, when anything is hidden.
    void continueOverTurns();
    // Shows the next stretch; answers whether any is left.
    bool step();
    // Shows everything still hidden, at once.
    void finish();
    // The blocks of the range's two ends alone.
    void revealAt(TextRange range);

private:
    void reveal(qint64 characters); // from the first hidden block
    QTextBlock firstHiddenBlock() const;

    NativeTextViewCoordinator &c;
    CoordinatorState &s;
    qint64 from = -1;
    QTimer *timer = nullptr;
};

} // namespace DazidozeRizova
