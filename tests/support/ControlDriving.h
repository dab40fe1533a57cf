#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

// Driving a control as a player does, with nothing but widgets: the tool
// windows' own tests use it without the main window or the game.
namespace tess::test {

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
