#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

// The last `capacity` values pushed, oldest first, in one contiguous run
// that never moves when the window slides on: each value is written twice,
// at its slot and one capacity further on, so the window always lies whole
// at [start, start + size) of twice the storage.
template <typename T>
class SlidingWindow final
{
public:
    explicit SlidingWindow(std::size_t capacity)
        : m_capacity(capacity), m_values(2 * capacity)
    {
        assert(capacity > 0);
    }

    void push(T value)
    {
        m_values[m_next] = value;
        m_values[m_next + m_capacity] = value;
        m_next = m_next + 1 == m_capacity ? 0 : m_next + 1;
        if (m_size < m_capacity)
            ++m_size;
    }
    void clear()
    {
        m_next = 0;
        m_size = 0;
    }

    std::size_t size() const { return m_size; }
    // The oldest value kept; data()[size() - 1] is the newest.
    const T *data() const { return m_values.data() + (m_next + m_capacity - m_size) % m_capacity; }

private:
    std::size_t m_capacity;
    std::vector<T> m_values;
    std::size_t m_next = 0; // the slot the next value goes to
    std::size_t m_size = 0;
};
