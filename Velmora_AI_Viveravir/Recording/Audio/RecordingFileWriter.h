#pragma once

#include "Recording/Audio/WAVWriter.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The file side of one recording side. The capture thread only copies each
// block into a bounded queue; a thread of the writer's own appends the blocks
// to the side's WAV file, so a slow disk never holds the sound server's loop
// that serves both streams. When the queue is full the block is not written,
// and that is reported, never dropped in silence.
class RecordingFileWriter
{
public:
    // What the worker appends to: the side's opened WAV file.
    class Target
    {
    public:
        virtual ~Target() = default;
        [[nodiscard]] virtual std::optional<WAVFileError> append(const std::vector<std::int16_t> &samples) = 0;
        [[nodiscard]] virtual std::optional<WAVFileError> finalize() = 0;
    };
    static std::unique_ptr<Target> wavFile(std::unique_ptr<WAVWriter> writer);
    // Puts something between the writer and its file (tests: a disk that stalls or fails).
    using TargetWrap = std::function<std::unique_ptr<Target>(std::unique_ptr<Target>)>;

    struct Failure
    {
        enum class Kind { write, backlog };
        Kind kind = Kind::write;
        QString description;
    };
    // Called once at the start of each run of failed appends (on the writer's
    // thread) and once at the start of each stall of a full queue (on the
    // capture thread), so a failing disk does not flood its receiver.
    using FailureHandler = std::function<void(const Failure &)>;

    // `capacity`: samples the queue holds before blocks are turned away.
    RecordingFileWriter(std::unique_ptr<Target> target, std::size_t capacity, FailureHandler onFailure);
    // Writes what is queued, without a finalize: the file keeps its provisional header, as after a crash.
    ~RecordingFileWriter();
    RecordingFileWriter(const RecordingFileWriter &) = delete;
    RecordingFileWriter &operator=(const RecordingFileWriter &) = delete;

    // Capture thread. Copies the block into the queue; false when the queue
    // is full and the block will not reach the file.
    bool push(const std::int16_t *samples, std::size_t count);
    bool push(const float *samples, std::size_t count);

    // Once capture has stopped: writes every queued block, then finalizes the
    // file; what was written before a failure stays readable.
    [[nodiscard]] std::optional<WAVFileError> finish();

    // Samples turned away by a full queue since the start.
    std::uint64_t droppedSamples() const;

private:
    bool enqueue(std::vector<std::int16_t> block);
    void loop();
    void stopThread();

    std::unique_ptr<Target> m_target;
    const std::size_t m_capacity;
    FailureHandler m_onFailure;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::vector<std::int16_t>> m_queue;
    std::size_t m_queued = 0;        // samples in m_queue
    std::uint64_t m_dropped = 0;
    bool m_stalled = false;          // the last block was turned away
    bool m_stopping = false;
    bool m_failing = false;          // the last append failed; on the writer's thread only
    std::thread m_thread;
};
