#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstring>
#include <utility>

namespace DazidozeRizova {

// A fragment being written, a tag or a stretch of text at a time: each
// append is a copy into room made ahead (doubled when short), and the
// text is handed over whole at the end.
class HTMLText {
public:
    explicit HTMLText(qsizetype expected = 0)
    {
        if (expected > 0)
            grow(expected);
    }

    HTMLText &operator+=(QStringView s)
    {
        const qsizetype n = s.size();
        if (n > limit - cursor)
            grow(n);
        if (n > 0)
            std::memcpy(cursor, s.utf16(), size_t(n) * sizeof(char16_t));
        cursor += n;
        return *this;
    }

    HTMLText &operator+=(QChar c)
    {
        if (cursor == limit)
            grow(1);
        *cursor++ = c.unicode();
        return *this;
    }

    QString take() &&
    {
        text.truncate(cursor - begin);
        begin = cursor = limit = nullptr;
        return std::move(text);
    }

private:
    void grow(qsizetype n)
    {
        const qsizetype used = cursor - begin;
        text.resize(qMax(qMax(2 * text.size(), used + n), qsizetype(64)));
        begin = reinterpret_cast<char16_t *>(text.data());
        cursor = begin + used;
        limit = begin + text.size();
    }

    QString text;
    char16_t *begin = nullptr;
    char16_t *cursor = nullptr;
    char16_t *limit = nullptr;
};

} // namespace DazidozeRizova
