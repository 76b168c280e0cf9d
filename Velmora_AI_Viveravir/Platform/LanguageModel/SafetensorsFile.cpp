/*
 * Maps a safetensors weights file read-only and hands out pointers to its tensors. Opening maps
 * the file first and then parses the header straight from the mapping, checking each tensor's byte
 * range against the file size. An object exists only once that check has passed, so looking up a
 * tensor is plain pointer arithmetic with no further bounds checks. The object owns the mapping
 * and unmaps it when destroyed, so a view or raw header must not be used after the last shared
 * pointer to the file is gone.
 */
#include "SafetensorsFile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bounds what is handed to the JSON parser, whatever length the file claims.
constexpr uint64_t kMaxHeaderBytes = 100ull * 1024 * 1024;

struct TypeInfo
{
    const char *name;
    TensorType type;
    int size;
};

// The single source for names and element sizes: parse looks types up here by name, the two
// helpers below by enum value. A type left out here is rejected by parse as unsupported.
constexpr TypeInfo kTypes[] = {
    {"F64", TensorType::F64, 8}, {"F32", TensorType::F32, 4}, {"F16", TensorType::F16, 2},
    {"BF16", TensorType::BF16, 2}, {"I64", TensorType::I64, 8}, {"I32", TensorType::I32, 4},
    {"U32", TensorType::U32, 4}, {"I16", TensorType::I16, 2}, {"U16", TensorType::U16, 2},
    {"I8", TensorType::I8, 1}, {"U8", TensorType::U8, 1}, {"BOOL", TensorType::Bool, 1},
};

LanguageModelError invalid(const QString &what)
{
    return languageModelError(LanguageModelError::Kind::InvalidModel, what);
}

// A JSON number that is a whole, non-negative value no larger than limit.
bool wholeNumber(const QJsonValue &value, double limit, uint64_t &out)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // Written as a negation so that NaN fails too. The range is checked before the cast below
    // because converting a double that does not fit the integer type is undefined.
    if (!(d >= 0) || d > limit || std::floor(d) != d)
        return false;
    out = static_cast<uint64_t>(d);
    return true;
}

} // namespace

int tensorTypeSize(TensorType type)
{
    for (const auto &info : kTypes)
        if (info.type == type)
            return info.size;
    return 0;
}

const char *tensorTypeName(TensorType type)
{
    for (const auto &info : kTypes)
        if (info.type == type)
            return info.name;
    return "?";
}

int64_t SafetensorsEntry::elementCount() const
{
    // Starting from 1 makes an empty shape, a scalar, count as one element; a zero dimension gives
    // 0.
    int64_t count = 1;
    for (int64_t d : shape)
        count *= d;
    return count;
}

LanguageModelResult<SafetensorsHeader> SafetensorsHeader::parse(const uint8_t *bytes, uint64_t fileSize)
{
    if (fileSize < 8)
        return invalid(QStringLiteral("The weights file is too short to hold a header."));
    uint64_t headerSize = 0;
    // The length is little-endian, so the loop starts at the most significant byte, bytes[7].
    // First bytes 10 01 in hex followed by six zeros give 0x0110 = 272, and the data section then
    // begins at 280.
    for (int i = 7; i >= 0; --i)
        headerSize = (headerSize << 8) | bytes[i];
    // The subtraction cannot wrap, since fileSize is at least 8 here. Passing this check also
    // keeps dataSize below from wrapping.
    if (headerSize < 2 || headerSize > kMaxHeaderBytes || headerSize > fileSize - 8)
        return invalid(QStringLiteral("The weights file's header length does not fit the file (truncated?)."));

    QJsonParseError parseError{};
    // Wraps the mapped bytes without copying them, so bytes must stay valid while the JSON is
    // parsed.
    const QByteArray json = QByteArray::fromRawData(reinterpret_cast<const char *>(bytes + 8),
                                                    static_cast<qsizetype>(headerSize));
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return invalid(QStringLiteral("The weights file's header is not a JSON object."));

    SafetensorsHeader header;
    header.dataOffset = 8 + headerSize;
    const uint64_t dataSize = fileSize - header.dataOffset;
    const QJsonObject root = document.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        // This key holds free-form metadata, not a tensor, and would fail the checks below.
        if (it.key() == QLatin1String("__metadata__"))
            continue;
        const QString name = it.key();
        if (!it.value().isObject())
            return invalid(QStringLiteral("Tensor %1 of the weights file is not described by an object.").arg(name));
        const QJsonObject description = it.value().toObject();
        SafetensorsEntry entry;
        const QString typeName = description.value(QLatin1String("dtype")).toString();
        int elementSize = 0;
        for (const auto &info : kTypes)
            if (typeName == QLatin1String(info.name)) {
                entry.type = info.type;
                elementSize = info.size;
            }
        // Zero means that no table row matched; a dtype that is missing or not a string ends here
        // as well.
        if (elementSize == 0)
            return languageModelError(LanguageModelError::Kind::UnsupportedModel,
                                      QStringLiteral("Tensor %1 has an unknown type \"%2\".").arg(name, typeName));
        const QJsonValue shapeValue = description.value(QLatin1String("shape"));
        if (!shapeValue.isArray())
            return invalid(QStringLiteral("Tensor %1 has no shape.").arg(name));
        // Multiply with overflow checks: a lying shape must not wrap around.
        uint64_t bytesNeeded = static_cast<uint64_t>(elementSize);
        // Once set it stays set, because a wrapped product can look right. F32 with shape
        // [2147483648, 2147483648] needs 2^64 bytes, which wraps to 0 and would match an empty
        // range.
        bool overflow = false;
        for (const QJsonValue &dimension : shapeValue.toArray()) {
            uint64_t d = 0;
            // The limit lies just below 2^53, up to which a double holds every whole number
            // exactly, so no accepted value has been rounded. Zero is accepted and makes the
            // tensor need no bytes.
            if (!wholeNumber(dimension, 9.0e15, d))
                return invalid(QStringLiteral("Tensor %1 has an invalid dimension.").arg(name));
            entry.shape.push_back(static_cast<int64_t>(d));
            overflow = overflow || __builtin_mul_overflow(bytesNeeded, d, &bytesNeeded);
        }
        // A missing or non-array value becomes an empty array here and fails the size check.
        const QJsonArray offsets = description.value(QLatin1String("data_offsets")).toArray();
        if (offsets.size() != 2 || !wholeNumber(offsets[0], 9.0e15, entry.begin)
            || !wholeNumber(offsets[1], 9.0e15, entry.end))
            return invalid(QStringLiteral("Tensor %1 has invalid data offsets.").arg(name));
        // The order of begin and end is settled first, so that the subtraction in the next check
        // cannot wrap.
        if (entry.begin > entry.end || entry.end > dataSize)
            return invalid(QStringLiteral("Tensor %1 lies outside the weights file (truncated?).").arg(name));
        // The range must fit exactly: F32 with shape [2, 3] needs 24 bytes, so offsets [100, 124]
        // pass and [100, 128] do not.
        if (overflow || entry.end - entry.begin != bytesNeeded)
            return invalid(QStringLiteral("Tensor %1's size does not match its shape.").arg(name));
        header.tensors.emplace(name.toStdString(), std::move(entry));
    }
    return header;
}

LanguageModelResult<std::shared_ptr<SafetensorsFile>> SafetensorsFile::open(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // Without waiting: a FIFO in the folder would block the load for ever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return languageModelError(LanguageModelError::Kind::MissingFile,
                                  QStringLiteral("The weights file %1 cannot be opened.").arg(name));
    struct stat status{};
    // Asks about the open descriptor rather than the path, so the answer holds for the very file
    // that gets mapped. A FIFO, opened without blocking, is turned away here.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return invalid(QStringLiteral("The weights file %1 is not a regular file.").arg(name));
    }
    const uint64_t size = static_cast<uint64_t>(status.st_size);
    // Checked before mapping because mmap refuses a length of zero.
    if (size < 8) {
        ::close(fd);
        return invalid(QStringLiteral("The weights file %1 is too short to hold a header.").arg(name));
    }
    // The mapping keeps its own reference to the file, so the descriptor can be closed at once,
    // whether or not mmap succeeded.
    void *mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (mapping == MAP_FAILED)
        return invalid(QStringLiteral("The weights file %1 cannot be mapped into memory.").arg(name));

    auto header = SafetensorsHeader::parse(static_cast<const uint8_t *>(mapping), size);
    // No object owns the mapping yet, so this path has to unmap it itself.
    if (auto *error = errorOf(header)) {
        ::munmap(mapping, size);
        LanguageModelError e = *error;
        e.description = name + QStringLiteral(": ") + e.description;
        return e;
    }
    // The constructor is private, which rules out std::make_shared. Once m_mapping is set, the
    // destructor takes care of unmapping.
    std::shared_ptr<SafetensorsFile> file(new SafetensorsFile);
    file->m_path = path;
    file->m_mapping = mapping;
    file->m_size = size;
    file->m_header = std::move(std::get<SafetensorsHeader>(header));
    return file;
}

SafetensorsFile::~SafetensorsFile()
{
    if (m_mapping)
        ::munmap(m_mapping, m_size);
}

void SafetensorsFile::releasePages(const void *begin, size_t bytes) const
{
    const auto page = uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto mapped = uintptr_t(m_mapping);
    const uintptr_t from = std::max(uintptr_t(begin), mapped);
    const uintptr_t to = std::min(uintptr_t(begin) + bytes, mapped + uintptr_t(m_size));
    // The start is rounded up and the end down, so a page only partly covered keeps its memory for
    // its neighbours. With 4096-byte pages, bytes 1000 to 11000 of the mapping release only 4096
    // to 8192. A range outside the mapping or smaller than a page leaves first >= last, and
    // nothing happens.
    const uintptr_t first = (from + page - 1) / page * page, last = to / page * page;
    if (first < last)
        ::madvise(reinterpret_cast<void *>(first), last - first, MADV_DONTNEED);
}

TensorView SafetensorsFile::tensor(const std::string &name) const
{
    // Throws std::out_of_range for an unknown name, so ask contains first.
    const SafetensorsEntry &entry = m_header.tensors.at(name);
    TensorView view;
    view.type = entry.type;
    view.shape = entry.shape;
    // begin counts from the data section, hence the added dataOffset. The view only borrows this
    // memory.
    view.data = static_cast<const uint8_t *>(m_mapping) + m_header.dataOffset + entry.begin;
    view.byteCount = entry.end - entry.begin;
    return view;
}
