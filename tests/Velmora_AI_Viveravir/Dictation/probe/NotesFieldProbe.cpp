// The application's notes field in a window of its own on the X server of
// DISPLAY, with the dictation inserter of a running application beside it.
// Commands on standard input, one a line; answers on standard output:
//   insert <text>  -> "inserted <1|0> <this|other|none>": the dictation's
//                     insertion into the focused window (percent-encoded text)
//   state          -> "state <text>": the field's text (percent-encoded)
// "ready <window id>" once the field has the keyboard focus.
#include "Platform/Dictation/X11TextInserter.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QStyleHints>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(DazidozeRizovaEditorPlugin)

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
    // A still caret: what the window shows changes only with the text.
    QGuiApplication::styleHints()->setCursorFlashTime(0);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.loadData(R"(
import QtQuick
import QtQuick.Window
import DazidozeRizova.Editor
Window {
    width: 480; height: 240; visible: true; title: "Notes"; color: "white"
    property alias field: editor.textItem
    MarkdownEditor { id: editor; anchors.fill: parent; anchors.margins: 8; editable: true; fontSize: 22 }
}
)");
    if (engine.rootObjects().isEmpty())
        return 2;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    auto *field = window ? window->property("field").value<QQuickItem *>() : nullptr;
    if (!field)
        return 2;

    X11TextInserter inserter;
    QTimer focus;
    focus.setInterval(50);
    QObject::connect(&focus, &QTimer::timeout, [&] {
        window->requestActivate();
        field->forceActiveFocus();
        if (QGuiApplication::focusObject() == field && window->isExposed()) {
            focus.stop();
            answer("ready " + QByteArray::number(qulonglong(window->winId())));
        }
    });
    focus.start();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray buffer;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        buffer.append(chunk, int(n));
        qsizetype end;
        while ((end = buffer.indexOf('\n')) >= 0) {
            const QByteArray line = buffer.left(end);
            buffer.remove(0, end + 1);
            if (line.startsWith("insert ")) {
                const QString text = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(7)));
                // As the dictation controller does it.
                const auto front = inserter.frontmostApplication();
                inserter.setClipboardText(text);
                const bool pasted = front && inserter.paste(text, *front);
                answer(QByteArray("inserted ") + (pasted ? "1 " : "0 ")
                       + (!front ? "none" : front->isThisProcess ? "this" : "other"));
            } else if (line == "state") {
                answer("state " + field->property("text").toString().toUtf8().toPercentEncoding());
            }
        }
    });
    return app.exec();
}
