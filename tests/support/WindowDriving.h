#pragma once

#include "app/FormMain.h"
#include "tests/support/GameTestView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace tess::test {

// The centre of a board cell on the board surface, in pixels.
inline QPoint CellCentre(const Game& g, int col, int row) {
    return QPoint(testView(g).geo.BoardLeft + col * testView(g).geo.CellW + testView(g).geo.CellW / 2,
                  testView(g).geo.BoardTop + row * testView(g).geo.CellH + testView(g).geo.CellH / 2);
}

// Carries one panel that is not yet at its home cell there, with its group,
// by pressing, moving and releasing the mouse on the real board surface.
inline bool MoveOnePanelHome(FormMain& w) {
    const Game& g = w.game();
    for (int r = 0; r < testView(g).geo.BoardRows; ++r)
        for (int c = 0; c < testView(g).geo.BoardCols; ++c) {
            const BoardCell cell = testView(g).board(r, c);
            if (cell.isEmpty() || cell.srcCol < 0) continue;
            const int homeC = testView(g).geo.HomeCol + cell.srcCol,
                      homeR = testView(g).geo.HomeRow + cell.srcRow;
            if (homeC == c && homeR == r) continue;
            QTest::mousePress(w.pict(), Qt::LeftButton, {}, CellCentre(g, c, r));
            QTest::mouseMove(w.pict(), CellCentre(g, homeC, homeR));
            QTest::mouseRelease(w.pict(), Qt::LeftButton, {}, CellCentre(g, homeC, homeR));
            return true;
        }
    return false;
}

// Chooses an entry of a drop-down list as a player does: the list drops
// down, the entry is picked and confirmed with Enter. The list tells of every
// such choice, also of the entry it shows already. False when the list did
// not drop down or the entry was not taken.
inline bool ChooseEntry(QComboBox* list, int index) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    if (!view->isVisible()) return false;
    view->setCurrentIndex(list->model()->index(index, list->modelColumn()));
    QTest::keyClick(view, Qt::Key_Return);
    return !view->isVisible() && list->currentIndex() == index;
}

inline bool ChooseEntry(QComboBox* list, const QString& text) {
    return ChooseEntry(list, list->findText(text));
}

} // namespace tess::test
