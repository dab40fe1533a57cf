// Laying out a large background picture, against one plain copy of an image
// the size of the background surface.

#include "bench/Ratio.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <QTemporaryDir>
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

void BM_BackSurfaceCopy(benchmark::State& state) {
    Surface back;
    back.resize(kSurface + 80, kSurface + 80);
    QImage image(kSurface + 80, kSurface + 80, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    for (auto _ : state)
        back.copy(QPointF(0, 0), image);
}
BENCHMARK(BM_BackSurfaceCopy);

void BackSetDraw(benchmark::State& state, int mode) {
    GameRig rig;
    Game& g = *rig.game;
    testView(g).pict.resize(kSurface, kSurface);
    testView(g).settings.Back = BackgroundFile(rig.appDir());
    testView(g).settings.BackMode = mode;
    g.BackSet(); // loads the picture; every later window size only draws
    for (auto _ : state)
        g.BackSetDraw();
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

const tess::bench::Target kTargets[] = {
    {"BackSetDraw 4000x3000, centred / background copy", "BM_BackSetDrawCentred", "BM_BackSurfaceCopy", 4},
    {"BackSetDraw 4000x3000, stretched / background copy", "BM_BackSetDrawStretched", "BM_BackSurfaceCopy",
     4},
    {"BackSetDraw 4000x3000, tiled / background copy", "BM_BackSetDrawTiled", "BM_BackSurfaceCopy", 4},
};

} // namespace
