#pragma once

#include "LanguageModelErrors.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

enum class TensorType { F64, F32, F16, BF16, I64, I32, U32, I16, U16, I8, U8, Bool };

int tensorTypeSize(TensorType type);
const char *tensorTypeName(TensorType type);

// Where one tensor lies inside the data section of a safetensors file.
struct SafetensorsEntry
{
    TensorType type = TensorType::F32;
    std::vector<int64_t> shape;
    uint64_t begin = 0; // relative to the data section
    uint64_t end = 0;

    int64_t elementCount() const;
};

// A tensor of a mapped file: its entry and a pointer into the mapping.
struct TensorView
{
    TensorType type = TensorType::F32;
    std::vector<int64_t> shape;
    const uint8_t *data = nullptr;
    uint64_t byteCount = 0;
};

// The header of a safetensors file, checked against the size of the file:
// every tensor must lie inside the data section with exactly the bytes its
// type and shape need.
struct SafetensorsHeader
{
    uint64_t dataOffset = 0; // where the data section begins in the file
    std::map<std::string, SafetensorsEntry> tensors;

    static LanguageModelResult<SafetensorsHeader> parse(const uint8_t *bytes, uint64_t fileSize);
};

// A safetensors file mapped read-only into memory; tensors point into the
// mapping, so weights are paged in on use and never copied whole.
class SafetensorsFile
{
public:
    static LanguageModelResult<std::shared_ptr<SafetensorsFile>> open(const QString &path);
    ~SafetensorsFile();
    SafetensorsFile(const SafetensorsFile &) = delete;
    SafetensorsFile &operator=(const SafetensorsFile &) = delete;

    const SafetensorsHeader &header() const { return m_header; }
    // The header as it lies in the file, its length first; valid while the
    // file is.
    QByteArray headerBytes() const
    {
        return QByteArray::fromRawData(static_cast<const char *>(m_mapping), qsizetype(m_header.dataOffset));
    }
    bool contains(const std::string &name) const { return m_header.tensors.count(name) != 0; }
    TensorView tensor(const std::string &name) const; // name must be contained
    QString path() const { return m_path; }
    uint64_t size() const { return m_size; }
    // Lets go of the memory behind the whole pages of [begin, begin + bytes)
    // that lie in this mapping; they are read from the file again if touched.
    void releasePages(const void *begin, size_t bytes) const;

private:
    SafetensorsFile() = default;
    QString m_path;
    void *m_mapping = nullptr;
    uint64_t m_size = 0;
    SafetensorsHeader m_header;
};
