#include "LargePageBuffer.h"

#include <new>
#include <sys/mman.h>
#include <utility>

LargePageBuffer::LargePageBuffer(size_t bytes)
{
    if (bytes == 0)
        return;
    // A large page more than asked, so that the start can be moved to a
    // large-page boundary; the pages beyond the data are never touched.
    const size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    m_mapped = rounded + kLargePage;
    m_mapping = ::mmap(nullptr, m_mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m_mapping == MAP_FAILED) {
        m_mapping = nullptr;
        m_mapped = 0;
        throw std::bad_alloc();
    }
    const auto start = (uintptr_t(m_mapping) + kLargePage - 1) / kLargePage * kLargePage;
    m_data = reinterpret_cast<uint8_t *>(start);
    m_size = bytes;
#if defined(MADV_HUGEPAGE)
    // Advice only: without large pages the buffer works the same.
    ::madvise(m_data, rounded, MADV_HUGEPAGE);
#endif
}

LargePageBuffer::~LargePageBuffer()
{
    release();
}

LargePageBuffer::LargePageBuffer(LargePageBuffer &&other) noexcept
    : m_mapping(std::exchange(other.m_mapping, nullptr))
    , m_mapped(std::exchange(other.m_mapped, 0))
    , m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
{
}

LargePageBuffer &LargePageBuffer::operator=(LargePageBuffer &&other) noexcept
{
    if (this != &other) {
        release();
        m_mapping = std::exchange(other.m_mapping, nullptr);
        m_mapped = std::exchange(other.m_mapped, 0);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void LargePageBuffer::release()
{
    if (m_mapping)
        ::munmap(m_mapping, m_mapped);
    m_mapping = nullptr;
    m_mapped = 0;
    m_data = nullptr;
    m_size = 0;
}
