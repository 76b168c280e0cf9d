/*
 * Carries samples from the capture thread to a file through a bounded queue and one worker thread.
 * Both push() forms end in enqueue(), which takes or refuses a block as a whole; loop() appends
 * the blocks in order with the lock released. finish() first lets the worker empty the queue and
 * joins it, then finalizes, so append and finalize never overlap. One mutex guards the queue, its
 * counters and the stop flag.
 */
#include "Recording/Audio/RecordingFileWriter.h"

namespace {

class WAVFileTarget final : public RecordingFileWriter::Target
{
public:
    explicit WAVFileTarget(std::unique_ptr<WAVWriter> writer) : m_writer(std::move(writer)) {}

    std::optional<WAVFileError> append(const std::vector<std::int16_t> &samples) override
    {
        if (m_writer->appendInt16(samples.data(), samples.size()))
            return std::nullopt;
        // The append only says yes or no, so the details come from the writer's last error; the
        // fallback keeps a failure from being returned as nullopt, which means success.
        return m_writer->lastWriteError().value_or(WAVFileError{0, QStringLiteral("write %1: write failed").arg(m_writer->url())});
    }
    std::optional<WAVFileError> finalize() override { return m_writer->finalize(); }

private:
    std::unique_ptr<WAVWriter> m_writer;
};

} // namespace

std::unique_ptr<RecordingFileWriter::Target> RecordingFileWriter::wavFile(std::unique_ptr<WAVWriter> writer)
{
    return std::make_unique<WAVFileTarget>(std::move(writer));
}

// The thread starts inside the initializer list. It is declared as the last member, so all that
// loop() reads is already built.
RecordingFileWriter::RecordingFileWriter(std::unique_ptr<Target> target, std::size_t capacity, FailureHandler onFailure)
    : m_target(std::move(target))
    , m_capacity(capacity)
    , m_onFailure(std::move(onFailure))
    , m_thread([this] { loop(); })
{
}

RecordingFileWriter::~RecordingFileWriter()
{
    stopThread();
}

bool RecordingFileWriter::push(const std::int16_t *samples, std::size_t count)
{
    if (!samples || count == 0)
        return true;
    return enqueue(std::vector<std::int16_t>(samples, samples + count));
}

bool RecordingFileWriter::push(const float *samples, std::size_t count)
{
    if (!samples || count == 0)
        return true;
    std::vector<std::int16_t> block(count);
    for (std::size_t i = 0; i < count; ++i)
        block[i] = WAVWriter::floatToInt16(samples[i]);
    return enqueue(std::move(block));
}

bool RecordingFileWriter::enqueue(std::vector<std::int16_t> block)
{
    bool accepted = false;
    bool stallBegins = false;
    {
        std::lock_guard guard(m_lock);
        // After the stop flag a block is refused without being counted as dropped or reported.
        if (m_stopping)
            return false;
        // The count still includes the block being written. With a capacity of 320000 and 319600
        // queued, a block of 400 fits and one of 480 is turned away.
        accepted = m_queued + block.size() <= m_capacity;
        if (accepted) {
            m_queued += block.size();
            m_queue.push_back(std::move(block));
        } else {
            m_dropped += block.size();
            // Only the first refusal in a row is reported; one accepted block ends the stall, and
            // the next refusal reports again.
            stallBegins = !m_stalled;
        }
        m_stalled = !accepted;
    }
    if (accepted) {
        m_wake.notify_one();
        return true;
    }
    // Outside the lock: the receiver may take locks of its own.
    if (stallBegins && m_onFailure)
        m_onFailure(Failure{Failure::Kind::backlog, QStringLiteral("the disk fell behind the recording; some audio was not written to the file")});
    return false;
}

void RecordingFileWriter::loop()
{
    for (;;) {
        std::vector<std::int16_t> block;
        {
            std::unique_lock guard(m_lock);
            m_wake.wait(guard, [this] { return m_stopping || !m_queue.empty(); });
            // The wait ends with an empty queue only when stopping, so blocks queued before the
            // stop are still written.
            if (m_queue.empty())
                return;
            block = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Done without the lock, so a slow write does not hold up enqueue().
        const std::optional<WAVFileError> error = m_target->append(block);
        {
            std::lock_guard guard(m_lock);
            m_queued -= block.size();
        }
        if (error && !m_failing && m_onFailure)
            m_onFailure(Failure{Failure::Kind::write, error->description});
        m_failing = bool(error);
    }
}

void RecordingFileWriter::stopThread()
{
    // Already joined, as when the destructor runs after finish().
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard guard(m_lock);
        // Set under the lock, or the worker could check the flag, miss the notify and sleep for
        // good.
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

std::optional<WAVFileError> RecordingFileWriter::finish()
{
    stopThread();
    return m_target->finalize();
}

std::uint64_t RecordingFileWriter::droppedSamples() const
{
    std::lock_guard guard(m_lock);
    return m_dropped;
}
