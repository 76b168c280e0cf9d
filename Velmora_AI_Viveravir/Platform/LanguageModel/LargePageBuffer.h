#pragma once

#include <cstddef>
#include <cstdint>

// Zeroed memory of its own mapping, aligned to the system's large pages and
// asked to be backed by them where the kernel allows it. Weights that a step
// streams through whole are read with far fewer address-translation misses
// from large pages than from 4 KB ones. Movable, not copyable.
class LargePageBuffer
{
public:
    static constexpr size_t kLargePage = size_t(2) << 20;

    LargePageBuffer() = default;
    explicit LargePageBuffer(size_t bytes);
    ~LargePageBuffer();
    LargePageBuffer(LargePageBuffer &&other) noexcept;
    LargePageBuffer &operator=(LargePageBuffer &&other) noexcept;
    LargePageBuffer(const LargePageBuffer &) = delete;
    LargePageBuffer &operator=(const LargePageBuffer &) = delete;

    uint8_t *data() const { return m_data; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    void release();

    void *m_mapping = nullptr;
    size_t m_mapped = 0;
    uint8_t *m_data = nullptr;
    size_t m_size = 0;
};
