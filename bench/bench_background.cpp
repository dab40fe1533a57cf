// Laying out a 4000 x 3000 background picture for a 1080 x 1080 board, each
// layout against Qt's own work of the same kind on the same picture: the
// centred and the stretched layouts sample the picture nearest-neighbour, as
// QImage::scaled does with Qt::FastTransformation, and the tiled layout of a
// picture larger than the surface is one copy of the picture's middle, as
// QImage::copy makes it. Both sides of each line read the same rows of the
// same 48 MB picture and write a surface's worth of pixels, so the ratio holds
// however much of the picture the machine's caches keep.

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
BENCHMARK(BM_BackSetDrawCentred);
BENCHMARK(BM_BackSetDrawStretched);
BENCHMARK(BM_BackSetDrawTiled);

// Qt's nearest-neighbour scaling of an area of the same picture to the board's
// size. The area is a view of the picture's own rows, so that nothing is
// copied before the scaling reads them.
void QtNearestScale(benchmark::State& state, int mode, const QRect& area) {
    BackgroundGame b(mode);
    const QImage& picture = b.picture();
    const QImage view(picture.constScanLine(area.y()) + area.x() * 4, area.width(), area.height(),
                      picture.bytesPerLine(), picture.format());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            view.scaled(kSurface, kSurface, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}
// The centred layout shows the middle square of the picture.
void BM_QtNearestScaleOfTheMiddleSquare(benchmark::State& state) {
    QtNearestScale(state, 1, QRect(500, 0, 3000, 3000));
}
void BM_QtNearestScaleOfTheWholePicture(benchmark::State& state) {
    QtNearestScale(state, 2, QRect(0, 0, 4000, 3000));
}
BENCHMARK(BM_QtNearestScaleOfTheMiddleSquare);
BENCHMARK(BM_QtNearestScaleOfTheWholePicture);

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
BENCHMARK(BM_QtCopyOfTheTiledArea);

// The layouts add to Qt's work only the plain margins and, for the scalings,
// a table of source columns; all else is the reading and writing Qt does too.
const tess::bench::Target kTargets[] = {
    {"BackSetDraw 4000x3000, centred / Qt nearest scale of it", "BM_BackSetDrawCentred",
     "BM_QtNearestScaleOfTheMiddleSquare", 1.5},
    {"BackSetDraw 4000x3000, stretched / Qt nearest scale of it", "BM_BackSetDrawStretched",
     "BM_QtNearestScaleOfTheWholePicture", 1.5},
    {"BackSetDraw 4000x3000, tiled / Qt copy of the area shown", "BM_BackSetDrawTiled",
     "BM_QtCopyOfTheTiledArea", 1.5},
};

} // namespace
