/*
 * Builds what a screen reader hears of the board and tells it when that changes.
 * BoardNarration::update compares the game with what it kept at its last call (refused drop,
 * arrange serial, mode, join count, held count), writes the news of what happened, then rebuilds
 * the name and description and reports which of them differ. TellBoardChanges turns that report
 * into accessibility events. The accessible interface made by BoardAccessibleFactory reads the
 * same name and description through the widget's narration(). Because description() starts with
 * the news, update must run after each player event before the description is read.
 */
#include "app/BoardAccessible.h"

#include "app/FormMain.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFileInfo>

namespace tess {

namespace {

// Translates under the same context that QT_TRANSLATE_NOOP marks on every string below, so the
// extracted strings and the lookups match.
QString Tr(const char* text) {
    return QCoreApplication::translate("tess::BoardAccessible", text);
}

// Panels are counted from 1 in reading order, and columns and rows from 1,
// as a player counts them.
QString PanelText(const Game& game, const BoardCell& cell, int col, int row) {
    // An empty cell is told only by where it is.
    if (cell.isEmpty())
        return Tr(QT_TRANSLATE_NOOP("tess::BoardAccessible", "空き: %1 列 %2 行")).arg(col + 1).arg(row + 1);
    // A negative source column is told without a home position, only with where the panel is now.
    if (cell.srcCol < 0)
        return Tr(QT_TRANSLATE_NOOP("tess::BoardAccessible", "裏向きのパネル: いまは %1 列 %2 行"))
            .arg(col + 1)
            .arg(row + 1);
    // The panel's number counts across rows: with Px 4, a panel whose home is srcRow 2, srcCol 1
    // is panel 2*4+1+1 = 10, at column 2, row 3.
    return Tr(QT_TRANSLATE_NOOP("tess::BoardAccessible",
                                "パネル %1: 正しい位置は %2 列 %3 行、いまは %4 列 %5 行"))
        .arg(cell.srcRow * game.settings().Px + cell.srcCol + 1)
        .arg(cell.srcCol + 1)
        .arg(cell.srcRow + 1)
        .arg(col + 1)
        .arg(row + 1);
}

// What an arrange did, in its own order.
QString ArrangeNews(const PanelArranger::Result& arranged) {
    // Board, like any value the switch does not return for, falls through to the generic sentence
    // below.
    switch (arranged.order) {
    case ArrangeOrder::Edge:
        return Tr(QT_TRANSLATE_NOOP("tess::BoardAccessible",
                                    "端のパネルを先に整列しました: %1 枚が動きました。"))
            .arg(arranged.moved);
    case ArrangeOrder::Colour:
        return Tr(QT_TRANSLATE_NOOP("tess::BoardAccessible", "パネルを色で整列しました: %1 枚が動きました。"))
            .arg(arranged.moved);
    case ArrangeOrder::Board:
        break;
    }
    return Tr(QT_TRANSLATE_NOOP("tess::BoardAccessible", "パネルを整列しました: %1 枚が動きました。"))
        .arg(arranged.moved);
}

// The board widget to the accessibility layer: a canvas with a name and a
// description that change as the game does.
class BoardAccessible : public QAccessibleWidget {
  public:
    explicit BoardAccessible(PictWidget* board) : QAccessibleWidget(board, QAccessible::Canvas) {}

    QString text(QAccessible::Text t) const override {
        // The static_cast holds because the factory makes this interface only for a PictWidget.
        const auto* board = static_cast<const PictWidget*>(widget());
        // Before a game exists, the base class's texts are used.
        if (!board->game()) return QAccessibleWidget::text(t);
        switch (t) {
        case QAccessible::Name:
            return BoardNarration::name(*board->game());
        case QAccessible::Description:
            return board->narration().description(*board->game());
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

} // namespace

QString BoardNarration::name(const Game& game) {
    // completeBaseName drops the folder and the last suffix, so "/x/TSN.tsn" gives "TSN". An empty
    // docPath gives an empty name, which is told as an unnamed puzzle.
    const QString puzzle = QFileInfo(game.docPath()).completeBaseName();
    return Tr(QT_TRANSLATE_NOOP("tess::BoardAccessible", "パズル盤面: %1"))
        .arg(puzzle.isEmpty() ? Tr(QT_TRANSLATE_NOOP("tess::BoardAccessible", "名前のないパズル")) : puzzle);
}

QString BoardNarration::description(const Game& game) const {
    // The news goes first in every mode, so it stays heard until the next update clears it.
    QString text = news_;
    switch (game.mode()) {
    case GameMode::View:
        return text + Tr(QT_TRANSLATE_NOOP("tess::BoardAccessible",
                                           "完成図表示: スペースか Enter で盤面に戻ります"));
    case GameMode::Cleared:
        return text + Tr(QT_TRANSLATE_NOOP("tess::BoardAccessible", "Enter でもう一度遊べます"));
    case GameMode::Play:
        break;
    // Other modes, Loading among them, give only the news.
    default:
        return text;
    }
    const BoardCursor& cursor = game.boardCursor();
    // A hidden cursor has no cell to describe, so the description prompts for the arrow keys.
    if (!cursor.visible())
        return text + Tr(QT_TRANSLATE_NOOP("tess::BoardAccessible", "矢印キーでカーソルを出します"));
    const HeldGroup& held = game.heldGroup();
    // A held group is told by its count and its first cell, placed at the cursor.
    if (held.count > 0) {
        text += Tr(QT_TRANSLATE_NOOP("tess::BoardAccessible", "持っているパネル: %1 枚。")).arg(held.count);
        return text + PanelText(game, held.cells[0], cursor.col(), cursor.row());
    }
    // The board is indexed row first, then column.
    return text + PanelText(game, game.board()(cursor.row(), cursor.col()), cursor.col(), cursor.row());
}

BoardNarration::Changes BoardNarration::update(const Game& game) {
    // News is rebuilt from nothing at each update, so each item is told for one event only.
    news_.clear();
    if (refused_) news_ += Tr(QT_TRANSLATE_NOOP("tess::BoardAccessible", "ここには置けません。"));
    refused_ = false;
    const PanelArranger::Result& arranged = game.lastArrange();
    // A serial that differs from the one last told means an arrange has happened since.
    const bool arrangedNow = arranged.serial != arranged_;
    if (arrangedNow) news_ += ArrangeNews(arranged);
    // Completion takes precedence over a join. A join is told only after an arrange or when a held
    // group has just been put down (held before, none now) and the join count rose.
    if (game.mode() == GameMode::Cleared && mode_ != GameMode::Cleared)
        news_ += Tr(QT_TRANSLATE_NOOP("tess::BoardAccessible", "完成しました。"));
    else if ((arrangedNow || (held_ > 0 && game.heldGroup().count == 0)) && game.joinCount() > joins_)
        news_ += Tr(QT_TRANSLATE_NOOP("tess::BoardAccessible", "つながりました。"));
    // The snapshot is always taken, so joins counted by anything else, such as a new deal, are
    // never told later.
    arranged_ = arranged.serial;
    mode_ = game.mode();
    joins_ = game.joinCount();
    held_ = game.heldGroup().count;
    Changes changes;
    // Both texts are computed after the news is set, so a change in news alone counts as a
    // description change.
    const QString name = BoardNarration::name(game), description = this->description(game);
    changes.name = name != name_;
    changes.description = description != description_;
    name_ = name;
    description_ = description;
    return changes;
}

QAccessibleInterface* BoardAccessibleFactory(const QString&, QObject* object) {
    // Any other object gets nullptr, so Qt goes on to its other factories. The class name is not
    // consulted.
    if (auto* board = qobject_cast<PictWidget*>(object)) return new BoardAccessible(board);
    return nullptr;
}

void TellBoardChanges(QWidget* board, BoardNarration::Changes changes) {
    // Without active assistive technology no event is built.
    if (!QAccessible::isActive()) return;
    if (changes.name) {
        QAccessibleEvent event(board, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (changes.description) {
        QAccessibleEvent event(board, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace tess
