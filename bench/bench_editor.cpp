// The puzzle editor's grid step against Qt's own rescale of the same picture
// and the same copies, and filling a media list against a plain listing of
// its folder.

#include "bench/BenchPictures.h"
#include "bench/Ratio.h"
#include "document/FileList.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace tess;
using namespace tess::test;
using tess::bench::Picture;

constexpr int kSurface = 1080;

// A 4000 x 3000 picture as an 8 x 8 puzzle on a 1080 x 1080 board surface.
struct BigPuzzle {
    GameRig rig;
    Game& g = *rig.game;

    BigPuzzle() {
        TestView(g).img = Picture(4000, 3000);
        TestView(g).settings.Px = 8;
        TestView(g).settings.Py = 8;
        TestView(g).pict.resize(kSurface, kSurface);
        g.BackSetDraw();
    }
};

// Both steps of this pair move megabytes through memory, so the other work
// of a shared machine lands on some of them: each iteration times a batch of
// steps one by one and counts only their median.
constexpr int kBatch = 9;

template <class Step> void MedianOfBatches(benchmark::State& state, Step step) {
    std::array<double, kBatch> seconds{};
    for (auto _ : state) {
        for (double& s : seconds) {
            const auto start = std::chrono::steady_clock::now();
            step();
            s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        std::nth_element(seconds.begin(), seconds.begin() + kBatch / 2, seconds.end());
        state.SetIterationTime(seconds[kBatch / 2]);
    }
}

void BM_EditorGridStep(benchmark::State& state) {
    BigPuzzle p;
    p.g.MakeMain("Open");
    bool up = true;
    MedianOfBatches(state, [&] {
        p.g.MakeMain(up ? "Px2" : "Px1");
        up = !up;
    });
}
BENCHMARK(BM_EditorGridStep)->UseManualTime()->MeasureProcessCPUTime();

// What a grid step cannot do without, done by Qt: the picture reduced by
// averaging to the panels of the new grid, as QImage::scaled does with
// Qt::SmoothTransformation, then the background and the scaled picture copied
// onto the board surface, for the same two grids in turn as the step.
void BM_QtRescaleAndCopyOfTheGrid(benchmark::State& state) {
    BigPuzzle p;
    p.g.MakeMain("Open");
    struct Grid {
        QSize scaled;
        QPoint at;
    };
    std::array<Grid, 2> grids;
    for (Grid& grid : grids) {
        p.g.MakeMain(&grid == &grids[0] ? "Px2" : "Px1");
        grid = {QSize(TestView(p.g).geo.CellW * TestView(p.g).settings.Px,
                      TestView(p.g).geo.CellH * TestView(p.g).settings.Py),
                QPoint(TestView(p.g).geo.PictureLeft, TestView(p.g).geo.PictureTop)};
    }
    const Surface& back = p.g.background().surface();
    int turn = 0;
    MedianOfBatches(state, [&] {
        const Grid& grid = grids[std::size_t(turn ^= 1)];
        const QImage scaled =
            TestView(p.g).img.scaled(grid.scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        TestView(p.g).pict.blit(0, 0, back,
                                QRect(0, 0, TestView(p.g).pict.width(), TestView(p.g).pict.height()));
        TestView(p.g).pict.blit(grid.at.x(), grid.at.y(), scaled, scaled.rect());
    });
}
BENCHMARK(BM_QtRescaleAndCopyOfTheGrid)->UseManualTime()->MeasureProcessCPUTime();

// 2,000 files of the background folder: pictures of the three kinds and
// files of other kinds among them.
struct MediaFolder {
    QTemporaryDir dir;
    MediaFolder() {
        QDir().mkpath(appDir() + "Back");
        const char* const extensions[] = {"bmp", "jpg", "gif", "JPG", "txt"};
        for (int i = 0; i < 2000; ++i) {
            QFile f(appDir() +
                    QStringLiteral("Back/picture %1.%2").arg((i * 7919) % 2000).arg(extensions[i % 5]));
            f.open(QIODevice::WriteOnly);
        }
    }
    QString appDir() const { return dir.path() + QLatin1Char('/'); }
};

void BM_FillMediaList(benchmark::State& state) {
    MediaFolder m;
    FileList list;
    for (auto _ : state)
        benchmark::DoNotOptimize(FillFileList(list, m.appDir(), "Back", "bmp,jpg,gif", QString(), true));
    state.counters["entries"] = double(list.entries.size());
}
// The two listings wait on the file system's calls, which this kind of
// machine answers unevenly: more repetitions find the quiet moments.
BENCHMARK(BM_FillMediaList)->Repetitions(31);

void BM_PlainFolderListing(benchmark::State& state) {
    MediaFolder m;
    for (auto _ : state)
        benchmark::DoNotOptimize(QDir(m.appDir() + "Back").entryList(QDir::Files));
}
BENCHMARK(BM_PlainFolderListing)->Repetitions(31);

const tess::bench::Target kTargets[] = {
    // The step adds to Qt's work the layout, the cells copied one by one with
    // their lines, and the banner.
    {"editor grid step, 4000x3000 / Qt rescale and copy of it", "BM_EditorGridStep/manual_time",
     "BM_QtRescaleAndCopyOfTheGrid/manual_time", 1.5},
    {"filling a list of 2,000 files / plain QDir listing", "BM_FillMediaList", "BM_PlainFolderListing", 3},
};

} // namespace
