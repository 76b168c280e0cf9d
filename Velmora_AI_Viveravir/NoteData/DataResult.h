#pragma once

#include <QString>
#include <optional>
#include <utility>

// A failure of the note storage: what went wrong, as a sentence the caller can
// log or show. `sqliteCode` is kept when SQLite reported it.
struct DataError
{
    enum class Kind { FileSystem, Database, MissingFeature, Decoding, NotFound };
    Kind kind = Kind::FileSystem;
    QString description;
    int sqliteCode = 0;
};

// Either a value or the error that prevented it.
template <typename T>
class [[nodiscard]] DataResult
{
public:
    DataResult(T value) : m_value(std::move(value)) {}
    DataResult(DataError error) : m_error(std::move(error)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const { return *m_value; }
    T &value() { return *m_value; }
    const T &operator*() const { return *m_value; }
    const T *operator->() const { return &*m_value; }
    const DataError &error() const { return m_error; }

private:
    std::optional<T> m_value;
    DataError m_error;
};

struct Done
{
};
using DataStatus = DataResult<Done>;
