#include "ModelMemory.h"

#include "Foundation/AppInfo.h"

#include <malloc.h>

bool textBoolValue(const QString &text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        ++i;
        while (i < n && text.at(i) == QLatin1Char('0'))
            ++i;
    } else {
        while (i < n && text.at(i) == QLatin1Char('0'))
            ++i;
    }
    if (i >= n)
        return false;
    const QChar c = text.at(i);
    return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') || c == QLatin1Char('t')
        || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
}

bool infoPlistBool(const AppInfo &info, const QString &key, bool defaultValue)
{
    const auto text = info.string(key);
    if (!text || text->isEmpty())
        return defaultValue;
    return textBoolValue(*text);
}

bool infoPlistBool(const QString &key, bool defaultValue) { return infoPlistBool(AppInfo::main(), key, defaultValue); }

bool aggressiveModelMemory()
{
    static const bool value = infoPlistBool(QStringLiteral("AggressiveModelMemory"), true);
    return value;
}

// Under a sanitizer its own allocator owns the heap: the C library's
// arenas were never set up, and trimming them would touch nothing real.
// (GCC says so with __SANITIZE_*__, Clang with __has_feature.)
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELMORA_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELMORA_SANITIZER_HEAP 1
#endif
#endif

void limitHeapArenas()
{
#ifndef VELMORA_SANITIZER_HEAP
    mallopt(M_ARENA_MAX, 2);
    // Large blocks (a model's tables, the renderer's pictures) get mappings
    // of their own, handed back whole when freed. Left alone, the threshold
    // climbs to the size of the largest block freed so far, and every block
    // below it lands in the arenas, whose pages stay with the process for as
    // long as a small neighbour lives.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void returnFreedHeapMemory()
{
#ifndef VELMORA_SANITIZER_HEAP
    malloc_trim(0);
#endif
}
