#pragma once

// What the markdown benchmarks share: long lines of one repeated unit, the
// keystroke that types a letter and then deletes it, and the main of the
// programs that measure with the installed fonts.

#include <QGuiApplication>
#include <QString>

#include <benchmark/benchmark.h>

namespace MarkdownBench {

// `unit` repeated up to `bytes` UTF-16 units, the last copy cut short.
inline QString repeated(const QString &unit, qsizetype bytes)
{
    QString out;
    out.reserve(bytes + unit.size());
    while (out.size() < bytes)
        out += unit;
    out.truncate(bytes);
    return out;
}

// One keystroke each call, by turns: a letter typed at `at` (at the end
// when negative), then deleted again, so the text stays the same size.
class Keystroke {
public:
    Keystroke(QString &text, qsizetype at = -1) : text(text), at(at) {}

    // Where the letter stands, or stood.
    qsizetype position() const { return at < 0 ? text.size() - (typed ? 1 : 0) : at; }

    void operator()()
    {
        if (typed) {
            if (at < 0)
                text.chop(1);
            else
                text.remove(at, 1);
        } else {
            if (at < 0)
                text.append(u'x');
            else
                text.insert(at, u'x');
        }
        typed = !typed;
    }

private:
    QString &text;
    qsizetype at;
    bool typed = false;
};

// Fonts need the GUI application object, on the offscreen platform.
inline int runWithGuiApplication(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace MarkdownBench
