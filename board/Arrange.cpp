// The arrange commands: packing the loose panels into the first free cells,
// and the orders they are packed in.

#include "board/Arrange.h"
#include "board/Play.h"

#include <algorithm>

namespace tess {

namespace {

struct LoosePanel {
    BoardCell cell;
    int position = 0; // where it lay, in reading order
    int rank = 0;
};

} // namespace

int ArrangePanels(Board& board, const BoardGeometry& geo, const PanelRank& rank) {
    const int cols = geo.BoardCols;
    std::vector<LoosePanel> loose;
    for (int row = 0; row < geo.BoardRows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const BoardCell panel = board(row, col);
            if (panel.flags != 0 && panel.flags != BlindFlag) continue;
            loose.push_back(LoosePanel{panel, row * cols + col, rank(panel)});
            Ainit(board, col, row);
        }
    }
    std::stable_sort(loose.begin(), loose.end(),
                     [](const LoosePanel& a, const LoosePanel& b) { return a.rank < b.rank; });
    // Every loose panel's own cell is free now, so the free cells number at
    // least the panels and the search never runs off the board. In reading
    // order this packs as lifting each panel in turn and laying it in the
    // first free cell would: a panel only ever moves toward the top-left.
    int next = 0;
    int moved = 0;
    for (const LoosePanel& p : loose) {
        while (!board(next / cols, next % cols).isEmpty())
            ++next;
        board(next / cols, next % cols) = p.cell;
        if (next != p.position) ++moved;
        ++next;
    }
    return moved;
}

void ArrangePanels(Board& board, const BoardGeometry& geo) {
    ArrangePanels(board, geo, [](const BoardCell&) { return 0; });
}

int EdgeRank(const BoardCell& cell, int px, int py) {
    if (cell.flags < 0 || (cell.flags & BlindFlag) || cell.srcCol < 0) return kInnerRank;
    const int c = cell.srcCol, r = cell.srcRow;
    const int right = px - 1, bottom = py - 1;
    if (r == 0) return c;
    if (c == right) return right + r;
    if (r == bottom) return right + bottom + (right - c);
    if (c == 0) return 2 * right + bottom + (bottom - r);
    return kInnerRank;
}

PanelColour MeanColour(const QImage& image, const QRectF& area) {
    constexpr int kPoints = 16;
    const QRectF within = area & QRectF(image.rect());
    if (image.isNull() || within.isEmpty()) return {};
    long red = 0, green = 0, blue = 0;
    for (int j = 0; j < kPoints; ++j) {
        const int y = int(within.top() + (j + 0.5) * within.height() / kPoints);
        for (int i = 0; i < kPoints; ++i) {
            const int x = int(within.left() + (i + 0.5) * within.width() / kPoints);
            const QRgb p = image.pixel(x, y);
            red += qRed(p);
            green += qGreen(p);
            blue += qBlue(p);
        }
    }
    constexpr int n = kPoints * kPoints;
    return PanelColour{int((red + n / 2) / n), int((green + n / 2) / n), int((blue + n / 2) / n)};
}

int ColourRank(PanelColour colour) {
    const int r = colour.red, g = colour.green, b = colour.blue;
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    const int chroma = high - low, lightness = high + low;
    if (chroma < kGreyChroma) return 12 * 512 + lightness;
    double sixths = 0; // the hue in sixths of the circle
    if (high == r)
        sixths = double(g - b) / chroma;
    else if (high == g)
        sixths = double(b - r) / chroma + 2;
    else
        sixths = double(r - g) / chroma + 4;
    const double degrees = sixths * 60 < 0 ? sixths * 60 + 360 : sixths * 60;
    const int band = int((degrees + 15) / 30) % 12;
    return band * 512 + lightness;
}

void PanelColourRanks::update(const PanelLook& look) {
    if (pictureKey_ != look.picture.cacheKey() || px_ != look.px || py_ != look.py) {
        pictureKey_ = look.picture.cacheKey();
        px_ = look.px;
        py_ = look.py;
        panels_.assign(size_t(std::max(0, px_ * py_)), 0);
        const double w = double(look.picture.width()) / px_, h = double(look.picture.height()) / py_;
        for (int r = 0; r < py_; ++r)
            for (int c = 0; c < px_; ++c)
                panels_[size_t(r * px_ + c)] =
                    ColourRank(MeanColour(look.picture, QRectF(c * w, r * h, w, h)));
    }
    if (facesKey_ != look.blindFaces.cacheKey() || blindNo_ != look.blindNo) {
        facesKey_ = look.blindFaces.cacheKey();
        blindNo_ = look.blindNo;
        // The square the board draws of the face, as it draws it.
        face_ = ColourRank(MeanColour(look.blindFaces, QRectF(32 * blindNo_, 0, 31, 31)));
    }
}

int PanelColourRanks::operator()(const BoardCell& cell) const {
    if (cell.flags & BlindFlag) return face_;
    if (cell.srcCol < 0 || cell.srcCol >= px_ || cell.srcRow < 0 || cell.srcRow >= py_) return face_;
    return panels_[size_t(cell.srcRow * px_ + cell.srcCol)];
}

const PanelArranger::Result& PanelArranger::arrange(Board& board, const BoardGeometry& geo,
                                                    ArrangeOrder order, const PanelLook& look) {
    int moved = 0;
    switch (order) {
    case ArrangeOrder::Board:
        moved = ArrangePanels(board, geo, [](const BoardCell&) { return 0; });
        break;
    case ArrangeOrder::Edge:
        moved = ArrangePanels(board, geo,
                              [&](const BoardCell& cell) { return EdgeRank(cell, look.px, look.py); });
        break;
    case ArrangeOrder::Colour:
        colours_.update(look);
        moved = ArrangePanels(board, geo, std::cref(colours_));
        break;
    }
    last_ = Result{order, moved, last_.serial + 1};
    return last_;
}

} // namespace tess
