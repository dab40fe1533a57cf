// Laying out a 4000 x 3000 background picture for a 1080 x 1080 board, each
// layout against Qt's own work on the same picture: the centred and the
// stretched layouts reduce the area they show by averaging, against a plain
// copy of that area's pixels, as QImage::copy makes it, and the tiled layout
// of a picture larger than the surface is one copy of the picture's middle.
// Both sides of each line read the same rows of the same 48 MB picture, so
// the ratio holds however much of the picture the machine's caches keep.
// Qt's smooth scaling shares its rows out to the threads of its pool, so
// every line here counts the processor time of the whole process.

#include "bench/Ratio.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tess;
using namespace tess::test;

constexpr int kSurface = 1080;

QString BackgroundFile(const QString& dir) {
    QImage img(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb((x / 7) & 255, (y / 5) & 255, (x + y) & 255);
    }
    const QString path = dir + QStringLiteral("back.bmp");
    img.save(path);
    return path;
}

// A game whose background of that picture is read and laid out once.
struct BackgroundGame {
    GameRig rig;
    Game& g = *rig.game;

    explicit BackgroundGame(int mode) {
        TestView(g).pict.resize(kSurface, kSurface);
        TestView(g).settings.Back = BackgroundFile(rig.appDir());
        TestView(g).settings.BackMode = mode;
        g.BackSet(); // loads the picture; every later window size only draws
    }
    const QImage& picture() const { return g.background().picture(); }
};

void BackSetDraw(benchmark::State& state, int mode) {
    BackgroundGame b(mode);
    for (auto _ : state)
        b.g.BackSetDraw();
}
void BM_BackSetDrawCentred(benchmark::State& state) {
    BackSetDraw(state, 1);
}
void BM_BackSetDrawStretched(benchmark::State& state) {
    BackSetDraw(state, 2);
}
void BM_BackSetDrawTiled(benchmark::State& state) {
    BackSetDraw(state, 3);
}
BENCHMARK(BM_BackSetDrawCentred)->MeasureProcessCPUTime();
BENCHMARK(BM_BackSetDrawStretched)->MeasureProcessCPUTime();
BENCHMARK(BM_BackSetDrawTiled)->MeasureProcessCPUTime();

// Qt's plain copy of the area of the same picture that a scaled layout
// reduces.
void QtCopy(benchmark::State& state, int mode, const QRect& area) {
    BackgroundGame b(mode);
    const QImage& picture = b.picture();
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.copy(area));
}
// The centred layout shows the middle square of the picture.
void BM_QtCopyOfTheMiddleSquare(benchmark::State& state) {
    QtCopy(state, 1, QRect(500, 0, 3000, 3000));
}
void BM_QtCopyOfTheWholePicture(benchmark::State& state) {
    QtCopy(state, 2, QRect(0, 0, 4000, 3000));
}
BENCHMARK(BM_QtCopyOfTheMiddleSquare)->MeasureProcessCPUTime();
BENCHMARK(BM_QtCopyOfTheWholePicture)->MeasureProcessCPUTime();

// Qt's copy of the area of the same picture that the tiled layout shows: the
// picture centred on the board, with the 40-pixel ring around it.
void BM_QtCopyOfTheTiledArea(benchmark::State& state) {
    BackgroundGame b(3);
    const QImage& picture = b.picture();
    const QRect area((picture.width() - kSurface) / 2 - 40, (picture.height() - kSurface) / 2 - 40,
                     kSurface + 80, kSurface + 80);
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.copy(area));
}
BENCHMARK(BM_QtCopyOfTheTiledArea)->MeasureProcessCPUTime();

// The tiled layout adds to Qt's copy only the plain margins; the scaled
// ones add the averaging of every pixel they read.
const tess::bench::Target kTargets[] = {
    {"BackSetDraw 4000x3000, centred / Qt copy of the area reduced", "BM_BackSetDrawCentred",
     "BM_QtCopyOfTheMiddleSquare", 3},
    {"BackSetDraw 4000x3000, stretched / Qt copy of the area reduced", "BM_BackSetDrawStretched",
     "BM_QtCopyOfTheWholePicture", 3},
    {"BackSetDraw 4000x3000, tiled / Qt copy of the area shown", "BM_BackSetDrawTiled",
     "BM_QtCopyOfTheTiledArea", 1.5},
};

} // namespace
