// A floating view in a frameless window of its own on the X server of
// DISPLAY, kept in shape as the application's floating windows are: a
// 200 × 120 window whose view declares a card at (40, 40) of 120 × 40 as
// what it draws. Commands on standard input, one a line:
//   popup  -> opens a 30 × 20 popup at the window's top left; answers "popup"
// "ready <window id>" once the window is on the server.
#include "Design/FloatingViewShape.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

void answer(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);

    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Card.qml")));
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"(
import QtQuick
import QtQuick.Controls.Basic
Item {
    width: 200; height: 120
    readonly property rect shownArea: Qt.rect(card.x, card.y, card.width, card.height)
    function openPopup() { popup.open() }
    Rectangle { id: card; x: 40; y: 40; width: 120; height: 40; color: "steelblue" }
    Popup {
        id: popup
        x: 0; y: 0; width: 30; height: 20; padding: 0; margins: -1
        background: Rectangle { color: "orange" }
    }
}
)");
    file.close();

    QQuickView view;
    view.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    view.setColor(Qt::transparent);
    view.setSource(QUrl::fromLocalFile(file.fileName()));
    if (!view.rootObject())
        return 2;
    view.setGeometry(100, 100, 200, 120);
    FloatingViewShape shape(view, view.rootObject());
    QObject::connect(&view, &QWindow::visibleChanged, &app, [&view](bool visible) {
        if (visible)
            answer("ready " + QByteArray::number(quint64(view.winId())));
    });
    view.show();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[256];
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof(line) - 1);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        if (QByteArray(line, int(n)).trimmed() == "popup") {
            QMetaObject::invokeMethod(view.rootObject(), "openPopup");
            answer("popup");
        }
    });
    return QCoreApplication::exec();
}
