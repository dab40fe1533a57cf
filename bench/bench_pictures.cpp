// Pictures reduced as a photo viewer reduces them: each reduction against a
// plain copy of the same source pixels, which reads what the reduction reads
// and writes as much as it reads; and the panel atlas of a 16 x 16 board,
// built from the picture as it is decoded for a 1280 x 1024 screen, against
// the largest repaint. Qt's smooth scaling shares its rows out to the
// threads of its pool, so these lines, and the ones they are set against,
// count the processor time of the whole process.

#include "bench/BenchPictures.h"
#include "bench/Ratio.h"
#include "document/picture/JpegHalves.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

using namespace tess;
using namespace tess::test;
using tess::bench::Picture;

constexpr int kSurface = 1080;
const QSize kPhoto(4000, 3000);

// The device size of the panel atlas of a 16 x 16 puzzle of a picture of
// this size, laid out on the larger board of bench_render.cpp.
QSize AtlasSize(QSize picture) {
    GameRig rig;
    Game& g = *rig.game;
    TestView(g).img = Picture(picture.width(), picture.height());
    TestView(g).settings.Px = 16;
    TestView(g).settings.Py = 16;
    TestView(g).pict.resize(kSurface, kSurface);
    TestView(g).geo.PictureSpan = 240;
    g.LayoutBoard();
    return QSize(TestView(g).geo.CellW * 16, TestView(g).geo.CellH * 16);
}

void Reduce(benchmark::State& state, QSize from) {
    const QImage picture = Picture(from.width(), from.height());
    const QSize to = AtlasSize(kPhoto);
    for (auto _ : state)
        benchmark::DoNotOptimize(SmoothScaled(picture, to));
}

// The 4000 x 3000 photo decoded whole, reduced to the atlas.
void BM_ReduceWholePhotoToAtlas(benchmark::State& state) {
    Reduce(state, kPhoto);
}
// The same photo as it is decoded for a 1280 x 1024 screen, reduced to the
// atlas: the atlas a 16 x 16 puzzle of it builds.
void BM_ReduceDecodedPhotoToAtlas(benchmark::State& state) {
    Reduce(state, EighthsSize(kPhoto, ShownEighths(kPhoto, QSize(1280, 1024))));
}
BENCHMARK(BM_ReduceWholePhotoToAtlas)->MeasureProcessCPUTime();
BENCHMARK(BM_ReduceDecodedPhotoToAtlas)->MeasureProcessCPUTime();

// A plain copy of the pixels of a picture of this size into another image.
void Copy(benchmark::State& state, QSize size) {
    const QImage picture = Picture(size.width(), size.height());
    QImage copy(size, QImage::Format_RGB32);
    for (auto _ : state) {
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(copy.scanLine(y), picture.constScanLine(y), size_t(size.width()) * 4);
        benchmark::DoNotOptimize(copy.bits());
    }
}
void BM_CopyWholePhoto(benchmark::State& state) {
    Copy(state, kPhoto);
}
void BM_CopyDecodedPhoto(benchmark::State& state) {
    Copy(state, EighthsSize(kPhoto, ShownEighths(kPhoto, QSize(1280, 1024))));
}
BENCHMARK(BM_CopyWholePhoto)->MeasureProcessCPUTime();
BENCHMARK(BM_CopyDecodedPhoto)->MeasureProcessCPUTime();

// The averaging does a few sums on every pixel it reads where the copy only
// moves it: about one and a half copies for the photo decoded whole, whose
// copy waits on main memory, and about six for the smaller one, whose copy
// runs from the caches. The limits leave a run's noise above what was measured.
const tess::bench::Target kTargets[] = {
    {"reduce a 4000x3000 photo to a 16x16 atlas / copy of its pixels", "BM_ReduceWholePhotoToAtlas",
     "BM_CopyWholePhoto", 2.5},
    {"reduce the photo decoded for 1280x1024 to the atlas / copy of its pixels",
     "BM_ReduceDecodedPhotoToAtlas", "BM_CopyDecodedPhoto", 8},
    {"16x16 atlas of the photo decoded for 1280x1024 / Play repaint, 16x16 on the larger board",
     "BM_ReduceDecodedPhotoToAtlas", "BM_RepaintLargestBoard", 0.5},
};

} // namespace
