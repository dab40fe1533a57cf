/*
 * Tests the rules that mark each menu item enabled, checked or hidden for a given MenuState, and
 * the popup chosen for each GameMode. Each row of rules_data builds a state from State (window
 * size in twips) and With (letter flags), names a menu and gives the expected marks in the compact
 * form Summary produces. rules() takes MarksOf for that menu, checks the two extra arrange orders
 * against the Arrange item and removes them, then compares the summary of what remains. The last
 * two tests walk MenuLayout to check that marked items belong to their menu and that each command
 * names one row.
 */
#include "app/MenuRules.h"
#include "tests/app/MenuItems.h"

#include <QTest>

#include <algorithm>

using namespace tess;
using namespace tess::test;

// The test columns and QFETCH keep their values in QVariant, so both types must be registered as
// metatypes before rules_data and popupByMode_data can use them.
Q_DECLARE_METATYPE(tess::MenuState)
Q_DECLARE_METATYPE(tess::GameMode)

namespace {

// "mView:dc mPanel:e": each item of the menu the rules name, enabled (e) or
// disabled (d), then c when checked and h when hidden.
QString Summary(const QString& menu, const Marks& marks) {
    // The parts follow the order of the marks, so each expected string depends on the order
    // MarksOf returns the items in.
    QStringList parts;
    // For example, an enabled, checked, visible mView gives "mView:ec", an enabled hidden pWinMin
    // gives "pWinMin:eh", and a disabled, unchecked, visible item ends in ":d".
    for (const ItemMarks& m : marks)
        parts << ItemName(menu, m.item) + QLatin1Char(':') + (m.enabled ? "e" : "d") +
                     (m.checked ? "c" : "") + (m.visible ? "" : "h");
    // Empty marks join to an empty string, which the help menu row expects.
    return parts.join(QLatin1Char(' '));
}

// A 1024 x 768 screen at 15 twips per pixel, a 20-pixel frame around a
// drawable area of the given size in pixels.
MenuState State(GameMode mode, int drawableWidth = 500, int drawableHeight = 500) {
    // With the default 500 x 500 drawable area: windowWidth = 520 * 15 = 7800 twips, windowHeight
    // = 540 * 15 = 8100 twips, frameWidth = 300 twips and screenHeight = 11520 twips.
    MenuState s;
    s.mode = mode;
    s.twipsPerPixelX = 15;
    s.frameWidth = 20 * 15;
    s.windowWidth = (drawableWidth + 20) * 15;
    // The height adds 40 frame pixels where the width adds 20, so a 700-pixel drawable height
    // gives 740 * 15 = 11100 twips.
    s.windowHeight = (drawableHeight + 40) * 15;
    s.screenHeight = 768 * 15;
    return s;
}

// The state is taken by value and a changed copy is returned. Each flag is read with contains, so
// letter order does not matter, and any letter left out sets its field false.
MenuState With(MenuState s, const char* flags) {
    const QString f = QString::fromLatin1(flags);
    s.viewAllowed = f.contains('v');
    s.editAllowed = f.contains('e');
    s.textFlg = f.contains('t');
    s.textChecked = f.contains('c');
    s.clearRunning = f.contains('r');
    s.canUndo = f.contains('u');
    s.canRedo = f.contains('d');
    s.magnifierOn = f.contains('g');
    s.strongOutlines = f.contains('k');
    // Sound is the only inverted flag: it is on unless 'q' is given, which is why most rows expect
    // mSound:ec.
    s.soundOn = !f.contains('q');
    // fitState is changed only when 1 or 2 is given, and otherwise keeps MenuState's own value. If
    // both are given, 2 wins because it is applied last.
    if (f.contains('1')) s.fitState = 1;
    if (f.contains('2')) s.fitState = 2;
    return s;
}

} // namespace

class MenuRulesTest : public QObject {
    Q_OBJECT
  private slots:
    void rules_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<MenuState>("state");
        QTest::addColumn<QString>("marks");
        // These are local aliases, so the rows below can be written as State(Play) and not
        // State(GameMode::Play).
        const GameMode Play = GameMode::Play, View = GameMode::View, Cleared = GameMode::Cleared;
        // flags: v ViewAllowed, e EditAllowed, t TextFlg, c message checked,
        // r clear animation running, u a step to undo, d a step to redo,
        // g magnifier on, k stronger outlines on, q the sound off, 1/2 FitState.
        QTest::newRow("file, editing allowed")
            << "mFileMenu" << With(State(Play), "e") << "mMake:e mSave1:e mSave2:e";
        // Only 'e' decides these three items. Here 'v' is present and all three are still
        // disabled.
        QTest::newRow("file, editing forbidden")
            << "mFileMenu" << With(State(Play), "v") << "mMake:d mSave1:d mSave2:d";

        // In Play, 't' alone does not enable mText. mView follows 'v'.
        QTest::newRow("game, play") << "mGameMenu" << With(State(Play), "vt")
                                    << "mView:e mPanel:e mText:d mProp:e mReplay:e mUndo:d mRedo:d mSound:ec";
        QTest::newRow("game, play without the completed picture")
            << "mGameMenu" << With(State(Play), "")
            << "mView:d mPanel:e mText:d mProp:e mReplay:e mUndo:d mRedo:d mSound:ec";
        QTest::newRow("game, view")
            << "mGameMenu" << With(State(View), "v")
            << "mView:ec mPanel:e mText:d mProp:e mReplay:e mUndo:d mRedo:d mSound:ec";
        // Compared with the next three rows: mText is enabled only when 't' is set and the
        // animation is not running ('r'). Its check follows 'c' whether or not it is enabled.
        QTest::newRow("game, cleared while the animation runs")
            << "mGameMenu" << With(State(Cleared), "vtcr")
            << "mView:d mPanel:d mText:dc mProp:d mReplay:e mUndo:d mRedo:d mSound:ec";
        QTest::newRow("game, cleared with a message shown")
            << "mGameMenu" << With(State(Cleared), "tc")
            << "mView:d mPanel:d mText:ec mProp:d mReplay:e mUndo:d mRedo:d mSound:ec";
        QTest::newRow("game, cleared with the message hidden")
            << "mGameMenu" << With(State(Cleared), "t")
            << "mView:d mPanel:d mText:e mProp:d mReplay:e mUndo:d mRedo:d mSound:ec";
        QTest::newRow("game, cleared without a message")
            << "mGameMenu" << With(State(Cleared), "c")
            << "mView:d mPanel:d mText:dc mProp:d mReplay:e mUndo:d mRedo:d mSound:ec";
        QTest::newRow("game, play with moves to undo and redo")
            << "mGameMenu" << With(State(Play), "ud")
            << "mView:d mPanel:e mText:d mProp:e mReplay:e mUndo:e mRedo:e mSound:ec";
        QTest::newRow("game, view with a move to undo")
            << "mGameMenu" << With(State(View), "vu")
            << "mView:ec mPanel:e mText:d mProp:e mReplay:e mUndo:e mRedo:d mSound:ec";
        // In Cleared, undo and redo stay disabled even with 'u' and 'd' set.
        QTest::newRow("game, cleared keeps its moves")
            << "mGameMenu" << With(State(Cleared), "ud")
            << "mView:d mPanel:d mText:d mProp:d mReplay:e mUndo:d mRedo:d mSound:ec";
        // In these three modes every game item except the sound is disabled, even with every flag
        // set. addRow names each row after the enum's integer value.
        for (GameMode m : {GameMode::EditText, GameMode::Loading, GameMode::Dialog})
            QTest::addRow("game, mode %d", int(m))
                << "mGameMenu" << With(State(m), "vetud")
                << "mView:d mPanel:d mText:d mProp:d mReplay:d mUndo:d mRedo:d mSound:ec";
        // While the puzzle editor is open, 元に戻す and やり直し take its steps.
        for (GameMode m : {GameMode::Edit, GameMode::EditBlind, GameMode::EditConnect}) {
            // In the three editor modes, mUndo and mRedo follow 'u' and 'd', while every other
            // game item apart from the sound stays disabled.
            QTest::addRow("game, editor mode %d with steps", int(m))
                << "mGameMenu" << With(State(m), "vetud")
                << "mView:d mPanel:d mText:d mProp:d mReplay:d mUndo:e mRedo:e mSound:ec";
            QTest::addRow("game, editor mode %d without steps", int(m))
                << "mGameMenu" << With(State(m), "vet")
                << "mView:d mPanel:d mText:d mProp:d mReplay:d mUndo:d mRedo:d mSound:ec";
        }

        // Turning the sound off removes its check but leaves it enabled.
        QTest::newRow("game, sound off")
            << "mGameMenu" << With(State(Play), "q")
            << "mView:d mPanel:e mText:d mProp:e mReplay:e mUndo:d mRedo:d mSound:e";
        QTest::newRow("game, sound off while editing")
            << "mGameMenu" << With(State(GameMode::Edit), "qe")
            << "mView:d mPanel:d mText:d mProp:d mReplay:d mUndo:d mRedo:d mSound:e";

        // At the default 500 x 500 drawable area, every window size item is enabled.
        QTest::newRow("window, mid-sized")
            << "mWindowMenu" << With(State(Play), "")
            << "mWindowMin:e mWindowSmall:e mWindowBig:e mWindowMax:e mMagnifier:e mOutline:e";
        // At 480 x 480, the two smaller size items are disabled and the two larger ones stay
        // enabled.
        QTest::newRow("window, standard size")
            << "mWindowMenu" << With(State(Play, 480, 480), "")
            << "mWindowMin:d mWindowSmall:d mWindowBig:e mWindowMax:e mMagnifier:e mOutline:e";
        // 768 - 28 (420 twips) - 40 of frame leaves 700 pixels.
        QTest::newRow("window, as tall as it gets")
            << "mWindowMenu" << With(State(Play, 700, 700), "")
            << "mWindowMin:e mWindowSmall:e mWindowBig:d mWindowMax:d mMagnifier:e mOutline:e";
        // Together with the row above, this pins the limit at exactly 700 pixels: at 699 the
        // larger sizes are enabled again.
        QTest::newRow("window, one pixel below that")
            << "mWindowMenu" << With(State(Play, 699, 699), "")
            << "mWindowMin:e mWindowSmall:e mWindowBig:e mWindowMax:e mMagnifier:e mOutline:e";
        // 'g' and 'k' check the magnifier and outline items. In Edit mode the size items stay
        // enabled.
        QTest::newRow("window, magnifier and outlines on")
            << "mWindowMenu" << With(State(GameMode::Edit), "gk")
            << "mWindowMin:e mWindowSmall:e mWindowBig:e mWindowMax:e mMagnifier:ec mOutline:ec";
        // fitState 1 disables all four size items, whatever the window size.
        QTest::newRow("window, fitted to the picture")
            << "mWindowMenu" << With(State(Cleared), "1")
            << "mWindowMin:d mWindowSmall:d mWindowBig:d mWindowMax:d mMagnifier:e mOutline:e";

        // pWinMin and pWinMax are shown by height: below 700 pixels pWinMin is hidden, and at 700
        // pWinMax is hidden instead.
        QTest::newRow("main popup, play")
            << "pMainMenu" << With(State(Play), "ve") << "pView:e pMake:e pWinMin:eh pWinMax:e";
        QTest::newRow("main popup, view")
            << "pMainMenu" << With(State(View), "v") << "pView:ec pMake:d pWinMin:eh pWinMax:e";
        QTest::newRow("main popup, nothing allowed")
            << "pMainMenu" << With(State(Play), "") << "pView:d pMake:d pWinMin:eh pWinMax:e";
        QTest::newRow("main popup, as tall as it gets")
            << "pMainMenu" << With(State(Play, 700, 700), "ve") << "pView:e pMake:e pWinMin:e pWinMax:eh";
        // pText2 follows the same rule as mText, and pMake2 follows 'e' alone, as the next two
        // rows confirm.
        QTest::newRow("clear popup, animation running")
            << "pClearMenu" << With(State(Cleared), "tcre1") << "pText2:dc pMake2:e";
        QTest::newRow("clear popup, message shown")
            << "pClearMenu" << With(State(Cleared), "tc1") << "pText2:ec pMake2:d";
        QTest::newRow("clear popup, no message")
            << "pClearMenu" << With(State(Cleared), "e1") << "pText2:d pMake2:e";
        QTest::newRow("return popup, editing")
            << "pReturnMenu" << With(State(GameMode::Edit), "e") << "pWinMin2:eh pWinMax2:e";
        QTest::newRow("return popup, at the largest height")
            << "pReturnMenu" << With(State(GameMode::EditBlind, 700, 700), "e") << "pWinMin2:e pWinMax2:eh";
        // fitState 2 hides both size items of the return popup.
        QTest::newRow("return popup, fitted to the picture")
            << "pReturnMenu" << With(State(GameMode::EditText), "e2") << "pWinMin2:eh pWinMax2:eh";
        // A menu with no rules yields no marks, so the summary is empty.
        QTest::newRow("help menu has no rules") << "mHelpMenu" << With(State(Play), "vet") << "";
    }
    // The arrange's other orders, 端のパネルを整列 and 色で整列, are marked
    // exactly as パネル整列 in every row, and the rows name the rest.
    void rules() {
        QFETCH(QString, menu);
        QFETCH(MenuState, state);
        QFETCH(QString, marks);
        // The marks are copied so the two arrange orders can be erased before the summary is made.
        Marks all = MarksOf(menu, state);
        // This finds the Arrange entry. Its own marks stay in the summary as the mPanel item.
        const auto panel = std::find_if(all.begin(), all.end(),
                                        [](const ItemMarks& m) { return m.item == MenuCommand::Arrange; });
        for (const MenuCommand order : {MenuCommand::ArrangeEdge, MenuCommand::ArrangeColour}) {
            const auto other =
                std::find_if(all.begin(), all.end(), [&](const ItemMarks& m) { return m.item == order; });
            // Each order must be present exactly when Arrange is. This also means panel is a valid
            // entry before it is dereferenced on the next lines.
            QCOMPARE(other != all.end(), panel != all.end());
            if (other == all.end()) continue;
            // The expected value sets only the item and enabled, taken from Arrange. The other
            // fields take ItemMarks's member defaults, so an order may not differ from them.
            QCOMPARE(*other, (ItemMarks{order, panel->enabled}));
            all.erase(other);
        }
        QCOMPARE(Summary(menu, all), marks);
    }

    void popupByMode_data() {
        QTest::addColumn<GameMode>("mode");
        QTest::addColumn<QString>("popup");
        QTest::newRow("play") << GameMode::Play << "pMainMenu";
        QTest::newRow("view") << GameMode::View << "pMainMenu";
        QTest::newRow("cleared") << GameMode::Cleared << "pClearMenu";
        QTest::newRow("edit") << GameMode::Edit << "pReturnMenu";
        QTest::newRow("edit blind") << GameMode::EditBlind << "pReturnMenu";
        QTest::newRow("edit connect") << GameMode::EditConnect << "pReturnMenu";
        QTest::newRow("edit text") << GameMode::EditText << "pReturnMenu";
        // Dialog and Loading have no popup, which PopupForMode reports as an empty string.
        QTest::newRow("dialog") << GameMode::Dialog << "";
        QTest::newRow("loading") << GameMode::Loading << "";
    }
    void popupByMode() {
        QFETCH(GameMode, mode);
        QFETCH(QString, popup);
        QCOMPARE(PopupForMode(mode), popup);
    }

    // Every item the rules name is an item of that menu.
    void rulesNameItemsOfTheirMenu() {
        // A single state is used, with Cleared mode and the 'v', 'e', 't' and 'c' flags. Items
        // that are marked only in other states are not covered here.
        const MenuState s = With(State(GameMode::Cleared), "vetc");
        for (const MenuTable& menu : MenuLayout())
            for (const ItemMarks& m : MarksOf(menu.name, s))
                QVERIFY2(menu.row(m.item), qPrintable(menu.name + " " + QString::number(int(m.item))));
    }

    // Within a menu an item is known by its command: no two items share
    // one, and only the separators have none.
    void everyItemOfAMenuHasACommandOfItsOwn() {
        for (const MenuTable& menu : MenuLayout())
            for (const MenuRow& item : menu.items) {
                // A row has no command exactly when its caption is "-", the separator caption.
                QCOMPARE(item.command == MenuCommand::None, item.caption == QStringLiteral("-"));
                // row(command) must return this very row, so a second row with the same command
                // makes the check fail on one of the two.
                if (item.command != MenuCommand::None) QCOMPARE(menu.row(item.command), &item);
            }
    }
};

// QTEST_MAIN generates main(). The moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(MenuRulesTest)
#include "test_menu_rules.moc"
