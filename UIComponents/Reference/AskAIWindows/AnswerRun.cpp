/*
 * Plays the canned blocks as a chain of single delayed calls and exposes those revealed so far as
 * list rows. restart() drops what is pending, clears the rows and schedules the working phase;
 * that callback schedules the settle delay, and from there revealNext() schedules itself again
 * until the script ends. The handle in m_pending serves both to cancel the chain and to answer
 * running().
 */
#include "AskAIWindows/AnswerRun.h"

AnswerRun::AnswerRun(QObject *parent) : AnswerRun(DelayScheduler::qtTimers(), parent) {}

AnswerRun::AnswerRun(DelayScheduler &scheduler, QObject *parent) : QAbstractListModel(parent), m_scheduler(scheduler) {}

AnswerRun::~AnswerRun() { cancelPending(); }

// A handle let go does not stop its call: cancel it first.
void AnswerRun::cancelPending()
{
    if (m_pending)
        m_pending->cancel();
    m_pending.reset();
}

void AnswerRun::setPrompt(const QString &prompt)
{
    if (prompt == m_prompt)
        return;
    m_prompt = prompt;
    emit promptChanged();
    if (m_shown)
        restart();
}

void AnswerRun::show()
{
    if (m_shown)
        return;
    m_shown = true;
    restart();
}

void AnswerRun::restart()
{
    // cancelPending() empties m_pending, which running() reads, so the old state is taken first;
    // replacing one run with another then reports no change.
    const bool wasRunning = running();
    cancelPending();
    setRevealed(0);
    setWorking(false);
    if (!m_prompt.isEmpty()) {
        setWorking(true);
        // The first row appears 900 + 150 = 1050 ms after the restart. It is a thought block with
        // a 750 ms pause, so the second follows at 1800 ms.
        later(workingTime, [this] {
            setWorking(false);
            later(settleTime, [this] { revealNext(); });
        });
    }
    if (wasRunning != running())
        emit runningChanged();
}

void AnswerRun::later(std::chrono::milliseconds delay, std::function<void()> next)
{
    m_pending = m_scheduler.schedule(delay, [this, next = std::move(next)] {
        // The call that fired is over; the next step may schedule another.
        m_pending.reset();
        next();
        // If the step scheduled nothing, the chain is over and running() has become false.
        if (!m_pending)
            emit runningChanged();
    });
}

void AnswerRun::revealNext()
{
    const auto &blocks = AnswerScript::canned();
    const int shown = m_revealed;
    // Reached once the last block's pause has passed; returning without scheduling is what ends
    // the run.
    if (shown >= int(blocks.size()))
        return;
    setRevealed(shown + 1);
    const auto pause = blocks[std::size_t(shown)].revealPause();
    later(pause, [this] { revealNext(); });
}

void AnswerRun::setWorking(bool working)
{
    if (working == m_working)
        return;
    m_working = working;
    emit workingChanged();
}

void AnswerRun::setRevealed(int revealed)
{
    if (revealed == m_revealed)
        return;
    if (revealed > m_revealed) {
        // Growing from 3 to 4 inserts row 3 and takes the latest flag from row 2, so row 2 must be
        // announced as changed too.
        const int oldLatest = m_revealed - 1;
        beginInsertRows({}, m_revealed, revealed - 1);
        m_revealed = revealed;
        endInsertRows();
        if (oldLatest >= 0)
            emit dataChanged(index(oldLatest), index(oldLatest), {LatestRole});
    } else {
        beginRemoveRows({}, revealed, m_revealed - 1);
        m_revealed = revealed;
        endRemoveRows();
        if (revealed > 0)
            emit dataChanged(index(revealed - 1), index(revealed - 1), {LatestRole});
    }
    emit revealedChanged();
}

int AnswerRun::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_revealed;
}

QVariant AnswerRun::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AnswerBlock &block = AnswerScript::canned()[std::size_t(index.row())];
    switch (role) {
    case KindRole: return int(block.kind);
    case Qt::DisplayRole:
    case TextRole: return block.text;
    case NumberRole: return block.number;
    // Blocks 1 and 5 share an id; the position keeps their rows apart.
    case BlockIdRole: return QStringLiteral("%1#%2").arg(block.id()).arg(index.row());
    case LatestRole: return index.row() == m_revealed - 1;
    default: return {};
    }
}

QHash<int, QByteArray> AnswerRun::roleNames() const
{
    return {{KindRole, "kind"}, {TextRole, "text"}, {NumberRole, "number"}, {BlockIdRole, "blockId"}, {LatestRole, "latest"}};
}
