#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tess {

// Pictures decoded ahead of need, on a second thread. Start-up knows from its
// command line which puzzle or picture it will open long before Qt has
// connected to the display and the window exists, so the picture and the
// puzzle's background are decoded on the other core meanwhile.
//
// DecodePicture takes a result from here only when it is given the very bytes
// that were decoded, so the game shows exactly what it would have decoded
// itself, whatever happened to the files in between; a guess that turns out
// wrong costs the second core, never the result. Each result is taken once,
// and whatever is left when start-up ends is dropped by Finish.
class DecodeAhead {
  public:
    // What start-up is going to open: a puzzle file (its picture and its
    // background) or a picture file. Call from the main thread; a second
    // start does nothing until Finish.
    enum class Kind { Puzzle, Picture };
    static void Start(const QString& path, Kind kind, const QString& appDir);

    // When bytes are what was read ahead, waits for their decode to finish
    // and gives DecodePicture's outcome: returns true with ok, image, format
    // and reason filled. False when nothing was read ahead for these bytes.
    static bool Take(const QByteArray& bytes, bool* ok, QImage* image, QByteArray* format, QString* reason);

    // Drops every result not taken; a decode still under way is dropped when
    // it ends.
    static void Finish();
};

} // namespace tess
