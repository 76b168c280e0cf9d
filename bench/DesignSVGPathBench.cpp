// Views rebuild every artwork path on each draw, so one build of the
// wordmark (nine paths) must stay far below a frame.
#include "Design/LogoArtwork.h"
#include "Design/SVGPath.h"

#include <benchmark/benchmark.h>

static void BM_WordmarkPaths(benchmark::State &state)
{
    QStringList paths = LogoArtwork::symbolHalves() + LogoArtwork::wordmarkLetters();
    const QRectF rect(0, 0, 256, 66);
    for (auto _ : state) {
        for (const QString &d : paths)
            benchmark::DoNotOptimize(SVGPath::makePath(d, LogoArtwork::wordmarkViewBox, rect, SVGPath::FitMode::fit));
    }
}
BENCHMARK(BM_WordmarkPaths);

static void BM_TokenizeLongPath(benchmark::State &state)
{
    QString d;
    for (int i = 0; i < 200; ++i)
        d += QStringLiteral("C%1.5 -2e-1,3 4 5-6 ").arg(i);
    for (auto _ : state)
        benchmark::DoNotOptimize(SVGPath::tokenize(d));
}
BENCHMARK(BM_TokenizeLongPath);
