#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <optional>

class QPainter;

namespace tess {

class Game;

// Where the lens looks on the game's board: the hot spot, the cell to leave
// in sight, and the cells a held group of several panels would land on.
struct LensAim {
    QPoint hot;
    QRect keep;
    QRect landing;
};
// At the pointer, over a board widget of this rectangle.
LensAim AimAtPointer(const Game& game, QPoint pointer, const QRect& board);
// At the keyboard's cell; nullopt while the keys' cursor is hidden.
std::optional<LensAim> AimAtKeys(const Game& game, const QRect& board);

// Where a lens of this size goes so that it leaves the cell `keep` (the cell
// under the pointer's hot spot, or the keyboard's cell) in sight: beside the
// cell with a gap, to the right and above it first, to the left where the
// right has no room, below where the top has none, always inside area. A lens
// that fits beside the cell nowhere is made smaller, down to a least size;
// nullopt when even that finds no place. Without mayShrink the lens keeps its
// size or finds no place.
std::optional<QRect> PlaceLens(const QRect& area, const QRect& keep, QSize lens, int gap = 8,
                               bool mayShrink = true);

// The part of the board a lens of this size shows at this zoom: centred on
// the hot spot, moved back inside the board at its edges.
QRect LensSource(const QRect& board, QPoint hot, QSize lens, int zoom);

// The lens's size for a board of this size: a third of its width, within
// bounds, a multiple of the zoom both ways.
QSize LensSize(QSize board, int zoom);

// A magnifying lens over the board, for players who find small panels hard
// to see: it shows the board around the pointer (or the keyboard's cell)
// enlarged, beside the cell it magnifies rather than on it, so that the cell
// where a held group would land stays in sight. It only reads the board's
// pixels: the board and the game never change for it.
class Magnifier {
  public:
    static constexpr int kZoom = 2;

    // Puts the lens on the hot spot with `keep` the cell to leave in sight,
    // and the whole of `landing` (the cells a held group would land on) too
    // where a lens of full size fits beside it; returns what must be drawn
    // again: where the lens was and where it is.
    QRegion follow(const QRect& board, QPoint hot, const QRect& keep, const QRect& landing = QRect());
    // Takes the lens away; returns where it was.
    QRegion hide();

    bool shown() const { return lens_.has_value(); }
    QRect lens() const { return lens_.value_or(QRect()); }
    QRect source() const { return source_; }
    QPoint hot() const { return hot_; }
    QRect keep() const { return keep_; }
    // A change of the board here shows in the lens.
    bool shows(const QRect& changed) const { return lens_ && source_.intersects(changed); }

    // Draws the lens from the board's pixels: the enlarged board, the kept
    // cell and the hot spot marked in it, and a frame round it. board holds
    // the board's device pixels at this ratio, and p draws in them.
    void paint(QPainter& p, const QImage& board, double ratio = 1.0) const;

  private:
    std::optional<QRect> lens_;
    QRect source_;
    QPoint hot_;
    QRect keep_;
};

} // namespace tess
