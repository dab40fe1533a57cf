/*
 * Holds the menus and popups of the main window as one table, built once, and the rules that turn
 * a MenuState into the marks of each menu's items. MenuLayout gives the table, and each MenuTable
 * carries a pointer to its rule function, which MarksOf finds by the menu's name and calls. The
 * rules name only the items whose marks depend on the state; every other item keeps the start
 * marks of ItemMarks. PopupForMode picks the popup a right press opens, and EditsPuzzle is shared
 * with the game menu's undo rules.
 */
#include "app/MenuRules.h"

#include <QCoreApplication>

namespace tess {

namespace {

// The name and shortcut are read as Latin-1 and the caption as UTF-8, since captions are the
// Japanese source texts; alternate starts empty, which means no second key.
MenuRow Item(const char* name, MenuCommand command, const char* caption, const char* shortcut = "",
             bool checkable = false) {
    return MenuRow{QString::fromLatin1(name),     command,   QString::fromUtf8(caption),
                   QString::fromLatin1(shortcut), checkable, QString()};
}

// An item with two keys, the second one as the desktops of other programs
// know it.
MenuRow TwoKeyItem(const char* name, MenuCommand command, const char* caption, const char* shortcut,
                   const char* alternate) {
    // Built as a plain item first, so only the second key differs; a two-key item is never
    // checkable.
    MenuRow row = Item(name, command, caption, shortcut);
    row.alternate = QString::fromLatin1(alternate);
    return row;
}

// Every separator carries MenuCommand::None and no shortcut, so no rule can name one.
MenuRow Separator(const char* name) {
    return Item(name, MenuCommand::None, "-");
}

// Play and View both count as the board in play; every other mode, Cleared and the editor modes
// included, does not.
bool InPlay(GameMode m) {
    return m == GameMode::Play || m == GameMode::View;
}

// The window is below the largest height the size rules allow.
bool RoomToGrow(const MenuState& s) {
    // Both sides are in twips. For example, a screen height of 14400 and a window height of 9000
    // give 13980 > 9000, so there is room; a window 13980 or taller has none.
    return s.screenHeight - 420 > s.windowHeight;
}

// Exactly one of the popup's two size items shows while the window is not
// fitted to the picture: the standard size once the window is as tall as it
// may get, else the largest.
Marks PopupSizeItems(const MenuState& s) {
    // A fitState of 0 is the only value in which either item can show; any other value hides both.
    // Both items stay enabled and unchecked either way.
    const bool free = s.fitState == 0;
    return {ItemMarks{MenuCommand::WindowStandard, true, false, free && !RoomToGrow(s)},
            ItemMarks{MenuCommand::WindowLargest, true, false, free && RoomToGrow(s)}};
}

// Edit, SaveAs and Save are enabled only when the puzzle allows editing; Open, PuzzleMenu, New and
// Close keep their start marks.
Marks FileMenuMarks(const MenuState& s) {
    return {ItemMarks{MenuCommand::Edit, s.editAllowed}, ItemMarks{MenuCommand::SaveAs, s.editAllowed},
            ItemMarks{MenuCommand::Save, s.editAllowed}};
}

Marks GameMenuMarks(const MenuState& s) {
    // View needs both the board in play and the puzzle's permission, and it is checked only in
    // View mode. Text is enabled only on a cleared puzzle whose message flag is set while the
    // clear sequence is not running. Undo and Redo also cover the editor modes EditsPuzzle names,
    // so both stay disabled in EditText. Sound is always enabled.
    const bool inPlay = InPlay(s.mode);
    return {
        ItemMarks{MenuCommand::View, inPlay && s.viewAllowed, s.mode == GameMode::View},
        ItemMarks{MenuCommand::Arrange, inPlay},
        ItemMarks{MenuCommand::Text, s.mode == GameMode::Cleared && !s.clearRunning && s.textFlg,
                  s.textChecked},
        ItemMarks{MenuCommand::Properties, inPlay},
        ItemMarks{MenuCommand::Replay, inPlay || s.mode == GameMode::Cleared},
        ItemMarks{MenuCommand::Undo, (inPlay || EditsPuzzle(s.mode)) && s.canUndo},
        ItemMarks{MenuCommand::Redo, (inPlay || EditsPuzzle(s.mode)) && s.canRedo},
        ItemMarks{MenuCommand::Sound, true, s.soundOn},
        // The other orders of the arrange go with パネル整列.
        ItemMarks{MenuCommand::ArrangeEdge, inPlay},
        ItemMarks{MenuCommand::ArrangeColour, inPlay},
    };
}

Marks WindowMenuMarks(const MenuState& s) {
    // The limit is 480 pixels in twips plus the frame. With 15 twips per pixel and a frame of 120,
    // any width above 7320 enables the standard and smaller sizes. Both pairs of size items are
    // disabled whenever fitState is not 0.
    const bool larger = s.fitState == 0 && s.windowWidth > 480 * s.twipsPerPixelX + s.frameWidth;
    const bool grow = s.fitState == 0 && RoomToGrow(s);
    return {ItemMarks{MenuCommand::WindowStandard, larger},
            ItemMarks{MenuCommand::WindowSmaller, larger},
            ItemMarks{MenuCommand::WindowBigger, grow},
            ItemMarks{MenuCommand::WindowLargest, grow},
            ItemMarks{MenuCommand::Magnifier, true, s.magnifierOn},
            ItemMarks{MenuCommand::Outline, true, s.strongOutlines}};
}

Marks MainPopupMarks(const MenuState& s) {
    // Unlike the game menu, the popup's View ignores the mode and follows only viewAllowed. The
    // size items are appended after it, while the popup's Properties, Arrange and Replay keep
    // their start marks.
    Marks marks{ItemMarks{MenuCommand::View, s.viewAllowed, s.mode == GameMode::View},
                ItemMarks{MenuCommand::Edit, s.editAllowed}};
    for (const ItemMarks& m : PopupSizeItems(s))
        marks.push_back(m);
    return marks;
}

Marks ClearPopupMarks(const MenuState& s) {
    // No mode is tested, because PopupForMode names this popup only for Cleared; only the message
    // flag and the running clear sequence decide Text.
    return {ItemMarks{MenuCommand::Text, s.textFlg && !s.clearRunning, s.textChecked},
            ItemMarks{MenuCommand::Edit, s.editAllowed}};
}

Marks ReturnPopupMarks(const MenuState& s) {
    // The return popup's largest and standard items follow the same one-of-two rule as the main
    // popup's; 戻る and ゲーム開始 keep their start marks.
    return PopupSizeItems(s);
}

// Each caption is wrapped in QT_TRANSLATE_NOOP under the tess::MenuRules context so the
// translation tools collect it, while the table keeps the Japanese itself. The help menu gives no
// rule, so its rules pointer stays null. The three popups set popup to true.
std::vector<MenuTable> BuildLayout() {
    return {
        {QStringLiteral("mFileMenu"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("tess::MenuRules", "ファイル(&F)")),
         false,
         {Item("mOpen", MenuCommand::Open, QT_TRANSLATE_NOOP("tess::MenuRules", "開く(&O)"), "Ctrl+O"),
          Item("mMenu", MenuCommand::PuzzleMenu, QT_TRANSLATE_NOOP("tess::MenuRules", "メニュー(&M)"),
               "Ctrl+M"),
          Separator("mSepaF1"),
          Item("mNew", MenuCommand::New, QT_TRANSLATE_NOOP("tess::MenuRules", "新規作成(&N)"), "Ctrl+N"),
          Item("mMake", MenuCommand::Edit, QT_TRANSLATE_NOOP("tess::MenuRules", "編集(&E)"), "Ctrl+E"),
          Separator("mSepaF2"),
          Item("mSave1", MenuCommand::SaveAs, QT_TRANSLATE_NOOP("tess::MenuRules", "名前を付けて保存(&A)"),
               "Ctrl+A"),
          Item("mSave2", MenuCommand::Save, QT_TRANSLATE_NOOP("tess::MenuRules", "上書き保存(&S)"), "Ctrl+S"),
          Separator("mSepaF3"),
          Item("mClose", MenuCommand::Close, QT_TRANSLATE_NOOP("tess::MenuRules", "終了(&X)"), "Ctrl+Q")},
         FileMenuMarks},
        {QStringLiteral("mGameMenu"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("tess::MenuRules", "ゲーム(&G)")),
         false,
         {Item("mView", MenuCommand::View, QT_TRANSLATE_NOOP("tess::MenuRules", "完成図表示(&V)"), "Ctrl+V",
               true),
          Item("mPanel", MenuCommand::Arrange, QT_TRANSLATE_NOOP("tess::MenuRules", "パネル整列(&P)"),
               "Ctrl+P"),
          Item("mText", MenuCommand::Text, QT_TRANSLATE_NOOP("tess::MenuRules", "メッセージ表示(&T)"),
               "Ctrl+T", true),
          Item("mProp", MenuCommand::Properties, QT_TRANSLATE_NOOP("tess::MenuRules", "プロパティ(&I)"),
               "Ctrl+I"),
          Separator("mSepaG1"),
          Item("mReplay", MenuCommand::Replay, QT_TRANSLATE_NOOP("tess::MenuRules", "最初から(&S)"),
               "Ctrl+R"),
          Separator("mSepaG2"),
          Item("mUndo", MenuCommand::Undo, QT_TRANSLATE_NOOP("tess::MenuRules", "元に戻す(&U)"), "Ctrl+Z"),
          TwoKeyItem("mRedo", MenuCommand::Redo, QT_TRANSLATE_NOOP("tess::MenuRules", "やり直し(&R)"),
                     "Ctrl+Y", "Ctrl+Shift+Z"),
          Separator("mSepaG3"),
          Item("mSound", MenuCommand::Sound, QT_TRANSLATE_NOOP("tess::MenuRules", "サウンド(&D)"), "", true),
          Separator("mSepaG4"),
          Item("mPanelEdge", MenuCommand::ArrangeEdge,
               QT_TRANSLATE_NOOP("tess::MenuRules", "端のパネルを整列(&E)"), "Ctrl+Shift+E"),
          Item("mPanelColour", MenuCommand::ArrangeColour,
               QT_TRANSLATE_NOOP("tess::MenuRules", "色で整列(&C)"), "Ctrl+Shift+C")},
         GameMenuMarks},
        {QStringLiteral("mWindowMenu"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("tess::MenuRules", "ウィンドゥ(&W)")),
         false,
         {Item("mWindowMin", MenuCommand::WindowStandard, QT_TRANSLATE_NOOP("tess::MenuRules", "標準(&F)"),
               "Ctrl+F"),
          Item("mWindowSmall", MenuCommand::WindowSmaller, QT_TRANSLATE_NOOP("tess::MenuRules", "小さく(&L)"),
               "Ctrl+L"),
          Item("mWindowBig", MenuCommand::WindowBigger, QT_TRANSLATE_NOOP("tess::MenuRules", "大きく(&W)"),
               "Ctrl+W"),
          Item("mWindowMax", MenuCommand::WindowLargest, QT_TRANSLATE_NOOP("tess::MenuRules", "最大(&X)"),
               "Ctrl+X"),
          Separator("mSepaW1"),
          Item("mMagnifier", MenuCommand::Magnifier, QT_TRANSLATE_NOOP("tess::MenuRules", "拡大鏡(&Z)"),
               "Ctrl+G", true),
          Item("mOutline", MenuCommand::Outline, QT_TRANSLATE_NOOP("tess::MenuRules", "輪郭を強調(&K)"),
               "Ctrl+K", true)},
         WindowMenuMarks},
        {QStringLiteral("mHelpMenu"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("tess::MenuRules", "ヘルプ(&H)")),
         false,
         {Item("mHelp", MenuCommand::Help, QT_TRANSLATE_NOOP("tess::MenuRules", "ヘルプ(&H)"), "F1"),
          Separator("mSepaH1"),
          Item("mAbout", MenuCommand::About, QT_TRANSLATE_NOOP("tess::MenuRules", "バージョン表示(&A)"))}},
        {QStringLiteral("pMainMenu"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("tess::MenuRules", "ポップメニュー")),
         true,
         {Item("pView", MenuCommand::View, QT_TRANSLATE_NOOP("tess::MenuRules", "完成図表示"), "", true),
          Item("pWinMax", MenuCommand::WindowLargest, QT_TRANSLATE_NOOP("tess::MenuRules", "ウィンドゥ最大")),
          Item("pWinMin", MenuCommand::WindowStandard,
               QT_TRANSLATE_NOOP("tess::MenuRules", "ウィンドゥ標準")),
          Item("pProp", MenuCommand::Properties, QT_TRANSLATE_NOOP("tess::MenuRules", "プロパティ")),
          Separator("pSepa1"),
          Item("pPanel", MenuCommand::Arrange, QT_TRANSLATE_NOOP("tess::MenuRules", "パネルの整列")),
          Separator("pSepa2"),
          Item("pReplay", MenuCommand::Replay, QT_TRANSLATE_NOOP("tess::MenuRules", "最初から")),
          Separator("pSepa3"),
          Item("pMenu", MenuCommand::PuzzleMenu, QT_TRANSLATE_NOOP("tess::MenuRules", "メニュー")),
          Item("pMake", MenuCommand::Edit, QT_TRANSLATE_NOOP("tess::MenuRules", "編集")), Separator("pSepa7"),
          Item("pPanelEdge", MenuCommand::ArrangeEdge,
               QT_TRANSLATE_NOOP("tess::MenuRules", "端のパネルを整列")),
          Item("pPanelColour", MenuCommand::ArrangeColour, QT_TRANSLATE_NOOP("tess::MenuRules", "色で整列"))},
         MainPopupMarks},
        {QStringLiteral("pClearMenu"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("tess::MenuRules", "ポップメニュー2")),
         true,
         {Item("pText2", MenuCommand::Text, QT_TRANSLATE_NOOP("tess::MenuRules", "メッセージ表示"), "", true),
          Separator("pSepa4"),
          Item("pReplay2", MenuCommand::Replay, QT_TRANSLATE_NOOP("tess::MenuRules", "最初から")),
          Separator("pSepa5"),
          Item("pMenu2", MenuCommand::PuzzleMenu, QT_TRANSLATE_NOOP("tess::MenuRules", "メニュー")),
          Item("pMake2", MenuCommand::Edit, QT_TRANSLATE_NOOP("tess::MenuRules", "編集"))},
         ClearPopupMarks},
        {QStringLiteral("pReturnMenu"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("tess::MenuRules", "ポップアップ3")),
         true,
         {Item("pReturn3", MenuCommand::ReturnToEditing, QT_TRANSLATE_NOOP("tess::MenuRules", "戻る")),
          Item("pWinMax2", MenuCommand::WindowLargest,
               QT_TRANSLATE_NOOP("tess::MenuRules", "ウィンドゥ最大")),
          Item("pWinMin2", MenuCommand::WindowStandard,
               QT_TRANSLATE_NOOP("tess::MenuRules", "ウィンドゥ最小")),
          Separator("pSepa6"),
          Item("pReplay3", MenuCommand::StartGame, QT_TRANSLATE_NOOP("tess::MenuRules", "ゲーム開始"))},
         ReturnPopupMarks},
    };
}

} // namespace

// The caption is turned back into UTF-8 because translate looks a text up by its source bytes.
// Item read those bytes as UTF-8, so the key matches what QT_TRANSLATE_NOOP marked, and a caption
// with no translation comes back unchanged.
QString ShownCaption(const QString& caption) {
    return QCoreApplication::translate("tess::MenuRules", caption.toUtf8().constData());
}

const std::vector<MenuTable>& MenuLayout() {
    // The function-local static is built on the first call only, and C++ makes that initialisation
    // thread-safe. The reference stays valid until the program ends, and so do the pointers row()
    // returns.
    static const std::vector<MenuTable> layout = BuildLayout();
    return layout;
}

// Tables are searched in layout order by name. An unknown name, or the help menu with its null
// rules, gives empty marks, so every item keeps its start marks.
Marks MarksOf(const QString& menu, const MenuState& s) {
    for (const MenuTable& table : MenuLayout())
        if (table.name == menu && table.rules) return table.rules(s);
    return {};
}

// A linear scan; the returned pointer points into items and lasts as long as the table does.
const MenuRow* MenuTable::row(MenuCommand command) const {
    for (const MenuRow& item : items)
        if (item.command == command) return &item;
    return nullptr;
}

bool EditsPuzzle(GameMode mode) {
    // EditText is left out, so undo and redo of the editor's steps are not offered while text is
    // being edited.
    return mode == GameMode::Edit || mode == GameMode::EditBlind || mode == GameMode::EditConnect;
}

QString PopupForMode(GameMode mode) {
    // Dialog and Loading break out to the empty name, and so does any mode not listed, so no popup
    // opens for them.
    switch (mode) {
    case GameMode::Play:
    case GameMode::View:
        return QStringLiteral("pMainMenu");
    case GameMode::Cleared:
        return QStringLiteral("pClearMenu");
    case GameMode::Edit:
    case GameMode::EditBlind:
    case GameMode::EditConnect:
    case GameMode::EditText:
        return QStringLiteral("pReturnMenu");
    case GameMode::Dialog:
    case GameMode::Loading:
        break;
    }
    return {};
}

} // namespace tess
