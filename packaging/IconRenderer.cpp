// Writes the application's icon into an icon-theme tree at build time:
// <out>/scalable/apps/<name>.svg and <out>/<n>x<n>/apps/<name>.png for each
// theme size.
#include "Design/AppIcon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QTextStream>

// Returns 2 for wrong arguments and 1 at the first folder or file that cannot be written, leaving
// earlier files in place.
int main(int argc, char *argv[])
{
    // Drawing into images needs no display.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: " << args.value(0) << " <output folder> <icon name>\n";
        return 2;
    }
    const QDir out(args.at(1));
    const QString name = args.at(2);

    // Creates missing parent folders first, since QFile does not. A short write counts as a
    // failure, and truncating keeps no tail of a longer old file.
    const auto write = [&](const QString &relative, const QByteArray &bytes) {
        const QString path = out.filePath(relative);
        if (!QDir().mkpath(QFileInfo(path).path())) {
            err << "cannot create the folder of " << path << "\n";
            return false;
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            err << "cannot write " << path << "\n";
            return false;
        }
        return true;
    };

    if (!write(QStringLiteral("scalable/apps/%1.svg").arg(name), AppIcon::svgDocument()))
        return 1;
    // The first arg() fills both %1 places, so 48 gives 48x48/apps/<name>.png. The name goes in
    // last, so a percent sign in it is not taken for a placeholder.
    for (int side : AppIcon::themeSizes()) {
        const QString path = out.filePath(QStringLiteral("%1x%1/apps/%2.png").arg(side).arg(name));
        if (!QDir().mkpath(QFileInfo(path).path()) || !AppIcon::image(side).save(path, "PNG")) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
