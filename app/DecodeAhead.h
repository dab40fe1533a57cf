#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace tess {

// Pictures decoded ahead of need, on a second thread. Start-up knows from its
// command line which puzzle or picture it will open long before Qt has
// connected to the display and the window exists, so the JPEG pixels of the
// picture and of the puzzle's background are decoded on the other core
// meanwhile. The thread runs while Qt sets itself up, so it uses libjpeg
// alone: nothing of Qt's image plugins or other global state. Every other
// picture, and any JPEG libjpeg has the least doubt about, is left to
// DecodePicture.
//
// Start installs Take as DecodePicture's decoded-ahead source, which hands out
// a result only for the very bytes that were decoded and only once they have
// passed DecodePicture's own checks, so the game shows exactly what it would
// have decoded itself, whatever happened to the files in between; a guess
// that turns out wrong costs the second core, never the result. Each result
// is taken once, and whatever is left when start-up ends is dropped by
// Finish.
class DecodeAhead {
  public:
    // What start-up is going to open: a puzzle file (its picture and its
    // background) or a picture file. Call from the main thread; a second
    // start does nothing until Finish. The thread first does `first`, other
    // set-up work start-up would otherwise wait for; where no thread can be
    // had, or on a second start, it is not done.
    enum class Kind { Puzzle, Picture };
    static void start(const QString& path, Kind kind, const QString& appDir, void (*first)() = nullptr);

    // The largest size pictures are shown at on this run's screens
    // (SetShownBound, which this sets too): the thread decodes the picture
    // within it, and waits for it, or for the first take, before decoding.
    static void setShownBound(QSize bound);

    // When bytes are what was read ahead and their decode succeeded at
    // size, waits for it and gives the image. False when nothing was
    // decoded ahead for these bytes at that size.
    static bool take(const QByteArray& bytes, QSize size, QImage* image);

    // Drops every result not taken; a decode still under way is dropped when
    // it ends.
    static void finish();
};

} // namespace tess
