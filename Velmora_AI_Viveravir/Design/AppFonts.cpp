/*
 * Registers the bundled Inter faces with Qt's font database and builds fonts from them, falling
 * back to the system font where a face is absent. Registration records which paths and weights
 * succeeded in two sets shared behind one mutex, and the lookups consult the weights before naming
 * the family. Registration therefore has to run first: a font asked for earlier comes out as the
 * system font.
 */
#include "AppFonts.h"

#include <QFile>
#include <algorithm>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QResource>
#include <QSet>
#include <cmath>

namespace AppFonts {
namespace {

const QString kFamily = QStringLiteral("Inter");

struct Face
{
    const char *file;
    int weight;
};

// The eight faces the design uses; Heavy is Inter's ExtraBold.
constexpr Face kFaces[] = {
    {"Inter-Thin.otf", QFont::Thin},       {"Inter-Light.otf", QFont::Light},
    {"Inter-Regular.otf", QFont::Normal},  {"Inter-Medium.otf", QFont::Medium},
    {"Inter-SemiBold.otf", QFont::DemiBold}, {"Inter-Bold.otf", QFont::Bold},
    {"Inter-ExtraBold.otf", QFont::ExtraBold}, {"Inter-Black.otf", QFont::Black},
};

// Guards both sets below. The mutex is not recursive, so code holding it must not call hasFace(),
// family() or defaultFont(), which lock it themselves.
QMutex &lock()
{
    static QMutex m;
    return m;
}
QSet<int> &registeredWeights()
{
    static QSet<int> s;
    return s;
}
// Paths the database has accepted, whatever family they turned out to hold; this is what keeps a
// second call from adding the same file again.
QSet<QString> &registeredPaths()
{
    static QSet<QString> s;
    return s;
}

// Matches on the end of the path, so the same file name counts in any folder; -1 means the file is
// not one of the listed faces.
int weightForFile(const QString &path)
{
    for (const Face &f : kFaces) {
        if (path.endsWith(QLatin1String(f.file)))
            return f.weight;
    }
    return -1;
}

// A face stored in the program's resources uncompressed is registered from
// the program's own pages: through a file name the database would copy it
// into the heap, and the renderer again when it first opens the face.
int addFont(const QString &path)
{
    const QResource resource(path);
    // fromRawData() makes no copy, so the bytes must stay in place as long as the font is in use.
    // Compressed resources and ordinary files go through the file name instead.
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.size() > 0)
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
    return QFontDatabase::addApplicationFont(path);
}

} // namespace

QStringList bundledFiles()
{
    QStringList files;
    for (const Face &f : kFaces)
        files << QStringLiteral(":/Velmora/Fonts/") + QLatin1String(f.file);
    return files;
}

void registerFiles(const QStringList &paths)
{
    QMutexLocker guard(&lock());
    for (const QString &path : paths) {
        if (registeredPaths().contains(path) || !QFile::exists(path))
            continue;
        const int id = addFont(path);
        // A rejected file is not recorded, so a later call tries it again.
        if (id < 0)
            continue;
        registeredPaths().insert(path);
        // The weight counts only if the file really provides the expected family; otherwise
        // hasFace() would promise a face that QFont could not find under that name.
        if (QFontDatabase::applicationFontFamilies(id).contains(kFamily)) {
            const int w = weightForFile(path);
            if (w >= 0)
                registeredWeights().insert(w);
        }
    }
}

void registerBundledFonts()
{
    registerFiles(bundledFiles());
}

QFont defaultFont(const QFont &base)
{
    {
        // The regular face decides: with only bolder faces registered the base font is kept. The
        // inner block releases the lock before the font is built.
        QMutexLocker guard(&lock());
        if (!registeredWeights().contains(QFont::Normal))
            return base;
    }
    QFont f = base;
    f.setFamilies({kFamily});
    f.setWeight(QFont::Normal);
    return f;
}

void useAsApplicationDefault()
{
    QGuiApplication::setFont(defaultFont(QGuiApplication::font()));
}

// Matches exact weights only: 200 (ExtraLight) shares "Thin" with 100, while an in-between value
// such as 450 falls to "Regular".
QString weightName(int weight)
{
    switch (weight) {
    case QFont::ExtraLight:
    case QFont::Thin: return QStringLiteral("Thin");
    case QFont::Light: return QStringLiteral("Light");
    case QFont::Normal: return QStringLiteral("Regular");
    case QFont::Medium: return QStringLiteral("Medium");
    case QFont::DemiBold: return QStringLiteral("SemiBold");
    case QFont::Bold: return QStringLiteral("Bold");
    case QFont::ExtraBold: return QStringLiteral("Heavy");
    case QFont::Black: return QStringLiteral("Black");
    default: return QStringLiteral("Regular");
    }
}

// Goes through the face name, so a weight is snapped the same way as in weightName(): 200 gives
// "Thin" and then 100, 450 gives "Regular" and then 400.
int faceWeight(int weight)
{
    const QString name = weightName(weight);
    static const QHash<QString, int> byName = {
        {QStringLiteral("Thin"), QFont::Thin},       {QStringLiteral("Light"), QFont::Light},
        {QStringLiteral("Regular"), QFont::Normal},  {QStringLiteral("Medium"), QFont::Medium},
        {QStringLiteral("SemiBold"), QFont::DemiBold}, {QStringLiteral("Bold"), QFont::Bold},
        {QStringLiteral("Heavy"), QFont::ExtraBold}, {QStringLiteral("Black"), QFont::Black},
    };
    return byName.value(name, QFont::Normal);
}

bool hasFace(int weight)
{
    QMutexLocker guard(&lock());
    return registeredWeights().contains(faceWeight(weight));
}

QString family()
{
    {
        QMutexLocker guard(&lock());
        // One registered face of any weight is enough here, unlike defaultFont(), which needs the
        // regular one.
        if (!registeredWeights().isEmpty())
            return kFamily;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont font(int weight, double size)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Qt rejects pixel sizes of zero or less, so the rounded size is held at 1 or more: 13.5
    // becomes 14 and 0.3 becomes 1.
    const int px = std::max(1, int(std::lround(size)));
    if (hasFace(weight)) {
        f = QFont(kFamily);
        f.setWeight(QFont::Weight(faceWeight(weight)));
    } else {
        // The face carries the weight; without it the system font takes the
        // requested weight itself.
        f.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    }
    f.setPixelSize(px);
    return f;
}

QString monospaceFamily()
{
    static const QString preferred = QStringLiteral("DejaVu Sans Mono");
    return QFontDatabase::hasFamily(preferred) ? preferred : QStringLiteral("monospace");
}

QFont monospaceFont(int weight, double size)
{
    QFont f(monospaceFamily());
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    // Qt 6 accepts weights from 1 to 1000; the clamp keeps a caller's number inside that range.
    f.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    f.setPixelSize(std::max(1, int(std::lround(size))));
    return f;
}

} // namespace AppFonts
