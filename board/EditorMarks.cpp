// The editor's marks on the picture: clicking panels blind and dragging over
// panels to join them into a group.

#include "board/Play.h"

namespace tess {

namespace {

// The value a join drag writes into the cells it marks until the release
// renumbers the groups.
constexpr int kConnectMark = 1000;

// Whether every panel of the picture holds value v in table t.
bool EveryPanelHolds(const PanelTable& t, const PanelGrid& grid, int v) {
    for (int r = 0; r < grid.py; ++r)
        for (int c = 0; c < grid.px; ++c)
            if (t(r, c) != v) return false;
    return true;
}

// Whether any panel of the picture is not blind.
bool AnyOrdinaryPanel(const PanelGrid& grid) {
    for (int r = 0; r < grid.py; ++r)
        for (int c = 0; c < grid.px; ++c)
            if ((*grid.blind)(r, c) == 0) return true;
    return false;
}

} // namespace

bool IsPictureCell(const PanelGrid& grid, int c, int r) {
    return c >= 0 && c < grid.px && r >= 0 && r < grid.py;
}

bool ToggleBlindPanel(const PanelGrid& grid, int c, int r) {
    if (!IsPictureCell(grid, c, r)) return true;
    PanelTable& blind = *grid.blind;
    blind(r, c) = blind(r, c) != 0 ? 0 : BlindFree;
    if (AnyOrdinaryPanel(grid)) return true;
    // A picture of blind panels only could never be told apart.
    blind(r, c) = 0;
    return false;
}

void ConnectPress(const PanelGrid& grid, ConnectDrag& drag, int c, int r, bool ctrl) {
    if (!IsPictureCell(grid, c, r)) return;
    PanelTable& connect = *grid.connect;
    const int g = connect(r, c);
    if (ctrl && g > 0) {
        for (int row = 0; row < grid.py; ++row)
            for (int col = 0; col < grid.px; ++col)
                if (connect(row, col) == g) connect(row, col) = kConnectMark;
    }
    drag.mark = kConnectMark;
    connect(r, c) = std::int16_t(kConnectMark);
    drag.dragging = true;
    // The pressed panel is the first one this drag marks; should the drag end
    // without marking another, the refusal of a whole-picture group still takes
    // a panel of this picture out of it.
    drag.lastCol = c;
    drag.lastRow = r;
}

void ConnectMove(const PanelGrid& grid, ConnectDrag& drag, int c, int r) {
    if (!drag.dragging || !IsPictureCell(grid, c, r)) return;
    std::int16_t& value = (*grid.connect)(r, c);
    if (value == drag.mark) return;
    value = std::int16_t(drag.mark);
    drag.lastCol = c;
    drag.lastRow = r;
}

bool ConnectRelease(const PanelGrid& grid, ConnectDrag& drag) {
    if (!drag.dragging) return true;
    drag.dragging = false;
    PanelTable& connect = *grid.connect;
    if (NumberGroups(connect, grid.px, grid.py) != 1 || !EveryPanelHolds(connect, grid, 1)) return true;
    // One group of the whole picture would leave nothing to solve.
    connect(drag.lastRow, drag.lastCol) = 0;
    return false;
}

} // namespace tess
