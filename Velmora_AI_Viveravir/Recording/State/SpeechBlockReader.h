#pragma once

#include <QFuture>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class SerialWorker;
class WAVStream;

// One side's recording as 16 kHz mono in [-1, 1), a block of a few seconds
// at a time, in order. On a long recording at the output's rate, resampling
// costs more than finding the pauses, so the next blocks are read and
// resampled meanwhile on a few workers, each block on its own: its resampler
// starts a little before the block and goes on a little after it, so every
// block lines up sample for sample with the whole file resampled in one go.
class SpeechBlockReader
{
public:
    static constexpr int speechRate = 16000;
    static constexpr int blockSeconds = 4;

    // `wav` is the side's file, opened and checked; each worker opens `path`
    // again for a read position of its own. `workers` 0: as many as help.
    SpeechBlockReader(const QString &path, std::unique_ptr<WAVStream> wav, int workers = 0);
    ~SpeechBlockReader();
    SpeechBlockReader(const SpeechBlockReader &) = delete;
    SpeechBlockReader &operator=(const SpeechBlockReader &) = delete;

    bool isValid() const;
    qint64 lengthMs() const;

    // Starts at `sample` of the 16 kHz stream; before the first block only.
    bool seek(qint64 sample);

    // The next block, replacing `out`; empty at the end.
    void next(std::vector<float> &out);

private:
    struct Worker;
    std::vector<float> read(Worker &worker, qint64 block) const;
    void queueNext();

    QString m_path;
    std::uint32_t m_rate = 0;
    qint64 m_inputSamples = 0;
    qint64 m_start = 0; // input sample of block 0
    // Input samples read before and after a block, a whole number of the
    // rate's periods so that the block's first output falls on its first
    // input, as in the whole file's conversion.
    qint64 m_margin = 0;
    qint64 m_period = 1;      // input samples of one period
    qint64 m_periodOut = 1;   // output samples of one period
    qint64 m_nextBlock = 0;   // the next block to queue
    bool m_valid = false;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::deque<QFuture<std::vector<float>>> m_ahead;
};
