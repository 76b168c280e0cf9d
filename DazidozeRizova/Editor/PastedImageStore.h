#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace DazidozeRizova {

// A picture taken from the clipboard: its encoded bytes and the file
// extension that names their format ("png" for pixels, the file's own for
// an image file).
struct PastedImage {
    QByteArray data;
    QString fileExtension;
};

// Where the editor hands pasted pictures. The host keeps the picture with
// its note and answers the text that shows it (an image embed), or nothing
// when it did not keep it; the editor inserts that text on a line of its own.
class PastedImageStore {
public:
    virtual ~PastedImageStore() = default;
    virtual std::optional<QString> storePastedImage(const PastedImage &image) = 0;
};

} // namespace DazidozeRizova
