#pragma once

#include "app/FormMain.h"
#include "tests/support/ControlDriving.h"
#include "tests/support/GameTestView.h"

#include <QTest>

// Driving the main window as a player does: the board under the real mouse.
namespace tess::test {

// The centre of a board cell on the board surface, in pixels.
inline QPoint CellCentre(const Game& g, int col, int row) {
    return QPoint(TestView(g).geo.BoardLeft + col * TestView(g).geo.CellW + TestView(g).geo.CellW / 2,
                  TestView(g).geo.BoardTop + row * TestView(g).geo.CellH + TestView(g).geo.CellH / 2);
}

// Carries one panel that is not yet at its home cell there, with its group,
// by pressing, moving and releasing the mouse on the real board surface.
inline bool MoveOnePanelHome(FormMain& w) {
    const Game& g = w.game();
    for (int r = 0; r < TestView(g).geo.BoardRows; ++r)
        for (int c = 0; c < TestView(g).geo.BoardCols; ++c) {
            const BoardCell cell = TestView(g).board(r, c);
            if (cell.isEmpty() || cell.srcCol < 0) continue;
            const int homeC = TestView(g).geo.HomeCol + cell.srcCol,
                      homeR = TestView(g).geo.HomeRow + cell.srcRow;
            if (homeC == c && homeR == r) continue;
            QTest::mousePress(w.pict(), Qt::LeftButton, {}, CellCentre(g, c, r));
            QTest::mouseMove(w.pict(), CellCentre(g, homeC, homeR));
            QTest::mouseRelease(w.pict(), Qt::LeftButton, {}, CellCentre(g, homeC, homeR));
            return true;
        }
    return false;
}

} // namespace tess::test
