#pragma once

#include "board/BoardModel.h"
#include "board/Geometry.h"

#include <QImage>
#include <QRectF>
#include <cstdint>
#include <functional>
#include <vector>

namespace tess {

// The orders in which the arrange commands pack the loose panels.
enum class ArrangeOrder {
    Board,  // パネル整列: as the panels lie, in reading order
    Edge,   // 端のパネルを整列: the picture's border first, clockwise from its top-left corner
    Colour, // 色で整列: by the colour each panel shows
};

// A panel's place in an arrange order: lower ranks are packed first, and
// panels of equal rank keep their reading order on the board.
using PanelRank = std::function<int(const BoardCell&)>;

// Packs every unjoined panel (flags exactly 0 or exactly BlindFlag) into the
// first free cells of the board in reading order, wrapping at its width, in
// the order of rank. Joined panels stay where they are. Returns how many
// panels now lie on another cell.
int ArrangePanels(Board& board, const BoardGeometry& geo, const PanelRank& rank);

// ---- The edge order ------------------------------------------------------------

// The rank of a panel that does not belong on the picture's border, or whose
// place nobody may know yet: after every border place of a 16 x 16 picture.
constexpr int kInnerRank = 64;

// The place of a panel along the picture's border, clockwise from the
// top-left corner: the top row left to right (0 .. px-1), the right column
// downwards, the bottom row right to left, the left column upwards. Panels
// inside the picture rank kInnerRank, and so does every face-down panel,
// since which panel it is stays hidden until it is placed.
int EdgeRank(const BoardCell& cell, int px, int py);

// ---- The colour order ------------------------------------------------------------

// A colour as 8-bit red, green and blue.
struct PanelColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const PanelColour&) const = default;
};

// The mean colour of 16 x 16 points spread evenly over area of image (each
// point the pixel under the centre of its share of the area). A null image or
// an empty area gives black.
PanelColour MeanColour(const QImage& image, const QRectF& area);

// Colours whose strongest and weakest channels lie closer than this count as
// grey.
constexpr int kGreyChroma = 24;

// The colour order: with chroma = max - min and lightness = max + min of the
// three channels (0 .. 510), a colour ranks by its hue band, then lightness:
// 512 x band + lightness, where the twelve bands of 30 degrees start at red
// (band 0 holds hues from -15 to 15 degrees), and run through orange, yellow,
// green, cyan, blue and magenta. Greys (chroma below kGreyChroma) come after
// every colour, darkest first: 12 x 512 + lightness.
int ColourRank(PanelColour colour);

// What the panels show: the puzzle's picture cut px x py, and the face of
// its blind panels (face blindNo of the 32-pixel strip blindFaces).
struct PanelLook {
    const QImage& picture;
    const QImage& blindFaces;
    int px = 5;
    int py = 5;
    int blindNo = 0;
};

// The colour ranks of one puzzle. The picture's ranks are measured once for a
// picture and grid, the blind face's once for a strip and face number, and
// kept until one of them changes: a command only looks them up.
class PanelColourRanks {
  public:
    // Measures what changed since the last call.
    void update(const PanelLook& look);
    // The rank of the panel in cell as the last look showed it: a face-down
    // panel ranks as its face, whichever panel it is.
    int operator()(const BoardCell& cell) const;

  private:
    qint64 pictureKey_ = 0;
    qint64 facesKey_ = 0;
    int px_ = 0;
    int py_ = 0;
    int blindNo_ = -1;
    std::vector<int> panels_; // picture panel (c, r) at r * px + c
    int face_ = 0;
};

// The arrange commands on the board in play, with what the last one did for
// the player who cannot see it. Each command counts up serial, so that a
// reader can tell a new arrange from the one it last told of.
class PanelArranger {
  public:
    struct Result {
        ArrangeOrder order = ArrangeOrder::Board;
        int moved = 0;
        int serial = 0;
    };

    // Packs the loose panels in order; a face-down panel ranks as its face
    // shows, never by the picture under it.
    const Result& arrange(Board& board, const BoardGeometry& geo, ArrangeOrder order, const PanelLook& look);
    const Result& last() const { return last_; }

  private:
    PanelColourRanks colours_;
    Result last_;
};

} // namespace tess
