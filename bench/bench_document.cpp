// Loading and saving a puzzle whose picture is a 4000 x 3000 JPEG, each with
// its baseline from the same run:
//   BM_LoadPuzzle / BM_DecodeJpeg      load up to a decoded picture, against
//                                      decoding the JPEG alone (target 1.5)
//   BM_SavePuzzle / BM_CopyPuzzleFile  save, against a plain copy of the
//                                      puzzle file (target 3)
// and opening one made of a 48-megapixel photo (8000 x 6000) up to its dealt
// board, against decoding that JPEG alone (target 1.5).

#include "base/PuzzleSettings.h"
#include "bench/Ratio.h"
#include "document/PuzzleFile.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>

using namespace tess;

namespace {

// A program folder with the picture, its scratch copy and a puzzle made of
// it, shared by all the benchmarks of the run.
struct Scene {
    QTemporaryDir dir;
    QString appDir;
    QString picture;
    QString puzzle;
    PuzzleSettings settings;

    Scene(int width, int height) {
        appDir = dir.path() + u'/';
        QDir().mkpath(appDir + QStringLiteral("Dat"));
        picture = appDir + QStringLiteral("picture.jpg");
        puzzle = appDir + QStringLiteral("puzzle.tsn");
        // Smooth shading with fine grain, so that the JPEG is as large and
        // as slow to decode as a photograph of that size.
        QImage img(width, height, QImage::Format_RGB32);
        std::uint32_t seed = 12345;
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                seed = seed * 1664525u + 1013904223u;
                const int grain = static_cast<int>(seed >> 28) - 8;
                const int r = static_cast<int>(127 + 100 * std::sin(x / 300.0)) + grain;
                const int g = static_cast<int>(127 + 100 * std::cos(y / 250.0)) + grain;
                const int b = static_cast<int>(127 + 100 * std::sin((x + y) / 400.0)) + grain;
                line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
            }
        }
        if (!img.save(picture, "JPEG", 90) || !QFile::copy(picture, PictureScratchPath(appDir))) std::abort();
        settings = NewPuzzleSettings(PuzzleSettings{});
        QString why;
        if (!WritePuzzleFile(puzzle, settings, true, appDir, &why)) std::abort();
    }
};

Scene& TheScene() {
    static Scene scene(4000, 3000);
    return scene;
}

Scene& PhotoScene() {
    static Scene scene(8000, 6000);
    return scene;
}

// Every repetition first does its work once untimed (twice where the work
// holds what it made until the next round replaces it), so that the timed
// round takes memory the process has just let go of on both sides of a line.
// Memory the system has had back for seconds costs some virtual machines
// more at its first touch than the decode itself, and more for the large
// pages the game's pictures ask for than for the small ones Qt's reader
// takes: the lines would measure how long the other benchmarks ran before.
QImage DecodeJpegOnce(const Scene& s) {
    QImageReader reader(s.picture);
    reader.setAllocationLimit(0);
    return reader.read();
}

void DecodeJpeg(benchmark::State& state, const Scene& s) {
    DecodeJpegOnce(s);
    for (auto _ : state) {
        QImage img = DecodeJpegOnce(s);
        if (img.isNull()) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(img);
    }
}

void BM_DecodeJpeg(benchmark::State& state) {
    DecodeJpeg(state, TheScene());
}

void BM_DecodePhotoJpeg(benchmark::State& state) {
    DecodeJpeg(state, PhotoScene());
}

void BM_LoadPuzzle(benchmark::State& state) {
    const Scene& s = TheScene();
    ReadPuzzleFile(s.puzzle, s.appDir, s.settings);
    for (auto _ : state) {
        LoadedPuzzle loaded = ReadPuzzleFile(s.puzzle, s.appDir, s.settings);
        if (loaded.status != LoadStatus::Ok) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded);
    }
}

// The whole road of a puzzle opened in the game: read and checked, the board
// laid out, the panels dealt and the board drawn, on a 1080 x 1080 surface.
void LoadPuzzleToDealtBoard(benchmark::State& state, const Scene& s) {
    test::GameRig rig;
    QDir().mkpath(rig.appDir() + QStringLiteral("Dat"));
    TestView(*rig.game).pict.resize(1080, 1080);
    for (int round = 0; round < 2; ++round)
        rig.game->LoadPuzzleFile(s.puzzle);
    for (auto _ : state) {
        rig.game->LoadPuzzleFile(s.puzzle);
        if (TestView(*rig.game).img.isNull() || !rig.boxes.shown.empty()) state.SkipWithError("load failed");
    }
}

void BM_LoadPuzzleToDealtBoard(benchmark::State& state) {
    LoadPuzzleToDealtBoard(state, TheScene());
}

void BM_LoadPhotoPuzzleToDealtBoard(benchmark::State& state) {
    LoadPuzzleToDealtBoard(state, PhotoScene());
}

void BM_CopyPuzzleFile(benchmark::State& state) {
    const Scene& s = TheScene();
    const QString copy = s.appDir + QStringLiteral("copy.tsn");
    for (auto _ : state) {
        QFile::remove(copy);
        if (!QFile::copy(s.puzzle, copy)) state.SkipWithError("copy failed");
    }
}

void BM_SavePuzzle(benchmark::State& state) {
    const Scene& s = TheScene();
    const QString target = s.appDir + QStringLiteral("saved.tsn");
    QString why;
    for (auto _ : state)
        if (!WritePuzzleFile(target, s.settings, true, s.appDir, &why)) state.SkipWithError("save failed");
}

// A large JPEG is decoded on two threads when the game reads it and on one
// when Qt's reader decodes it alone: each side counts the processor time of
// all its threads, the work it takes, which is the same however many cores
// are free to share it.
// The same loads, the same deal and the same drawing, repetition after
// repetition, took 77 ms in some and 120 to 150 ms in others of one run, and
// in whole runs now and then in all of fifteen: more repetitions find the
// machine's quiet moments, as for the files below.
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Repetitions(31);
BENCHMARK(BM_LoadPuzzle)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Repetitions(31);
BENCHMARK(BM_LoadPuzzleToDealtBoard)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Repetitions(31);
// Writing files waits on the disk as well: more repetitions, so that the
// fastest of them is found as surely as for the pure computations.
BENCHMARK(BM_CopyPuzzleFile)->Unit(benchmark::kMillisecond)->Repetitions(31);
BENCHMARK(BM_SavePuzzle)->Unit(benchmark::kMillisecond)->Repetitions(31);
BENCHMARK(BM_DecodePhotoJpeg)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LoadPhotoPuzzleToDealtBoard)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

const tess::bench::Target kTargets[] = {
    {"read a puzzle with a 4000x3000 JPEG / decode the JPEG alone", "BM_LoadPuzzle/process_time",
     "BM_DecodeJpeg/process_time", 1.5},
    {"open that puzzle up to the dealt board / decode the JPEG alone",
     "BM_LoadPuzzleToDealtBoard/process_time", "BM_DecodeJpeg/process_time", 1.5},
    {"save that puzzle / plain copy of its file", "BM_SavePuzzle", "BM_CopyPuzzleFile", 3},
    {"open a puzzle of an 8000x6000 JPEG up to the dealt board / decode the JPEG alone",
     "BM_LoadPhotoPuzzleToDealtBoard/process_time", "BM_DecodePhotoJpeg/process_time", 1.5},
};

} // namespace
