#include "app/MenuRules.h"

namespace tess {

namespace {

MenuRow Item(const char* name, const char* caption, const char* shortcut = "", bool checkable = false) {
    return MenuRow{QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromLatin1(shortcut),
                   checkable};
}

MenuRow Separator(const char* name) {
    return Item(name, "-");
}

std::vector<MenuTable> BuildLayout() {
    return {
        {QStringLiteral("mFileMenu"),
         QStringLiteral("ファイル(&F)"),
         false,
         {Item("mOpen", "開く(&O)", "Ctrl+O"), Item("mMenu", "メニュー(&M)", "Ctrl+M"), Separator("mSepaF1"),
          Item("mNew", "新規作成(&N)", "Ctrl+N"), Item("mMake", "編集(&E)", "Ctrl+E"), Separator("mSepaF2"),
          Item("mSave1", "名前を付けて保存(&A)", "Ctrl+A"), Item("mSave2", "上書き保存(&S)", "Ctrl+S"),
          Separator("mSepaF3"), Item("mClose", "終了(&X)", "Ctrl+Q")}},
        {QStringLiteral("mGameMenu"),
         QStringLiteral("ゲーム(&G)"),
         false,
         {Item("mView", "完成図表示(&V)", "Ctrl+V", true), Item("mPanel", "パネル整列(&P)", "Ctrl+P"),
          Item("mText", "メッセージ表示(&T)", "Ctrl+T", true), Item("mProp", "プロパティ(&I)", "Ctrl+I"),
          Separator("mSepaG1"), Item("mReplay", "最初から(&S)", "Ctrl+R")}},
        {QStringLiteral("mWindowMenu"),
         QStringLiteral("ウィンドゥ(&W)"),
         false,
         {Item("mWindowMin", "標準(&F)", "Ctrl+F"), Item("mWindowSmall", "小さく(&L)", "Ctrl+L"),
          Item("mWindowBig", "大きく(&W)", "Ctrl+W"), Item("mWindowMax", "最大(&X)", "Ctrl+X")}},
        {QStringLiteral("mHelpMenu"),
         QStringLiteral("ヘルプ(&H)"),
         false,
         {Item("mHelp", "ヘルプ(&H)", "F1"), Separator("mSepaH1"), Item("mAbout", "バージョン表示(&A)")}},
        {QStringLiteral("pMainMenu"),
         QStringLiteral("ポップメニュー"),
         true,
         {Item("pView", "完成図表示", "", true), Item("pWinMax", "ウィンドゥ最大"),
          Item("pWinMin", "ウィンドゥ標準"), Item("pProp", "プロパティ"), Separator("pSepa1"),
          Item("pPanel", "パネルの整列"), Separator("pSepa2"), Item("pReplay", "最初から"),
          Separator("pSepa3"), Item("pMenu", "メニュー"), Item("pMake", "編集")}},
        {QStringLiteral("pClearMenu"),
         QStringLiteral("ポップメニュー2"),
         true,
         {Item("pText2", "メッセージ表示", "", true), Separator("pSepa4"), Item("pReplay2", "最初から"),
          Separator("pSepa5"), Item("pMenu2", "メニュー"), Item("pMake2", "編集")}},
        {QStringLiteral("pReturnMenu"),
         QStringLiteral("ポップアップ3"),
         true,
         {Item("pReturn3", "戻る"), Item("pWinMax2", "ウィンドゥ最大"), Item("pWinMin2", "ウィンドゥ最小"),
          Separator("pSepa6"), Item("pReplay3", "ゲーム開始")}},
    };
}

bool InPlay(GameMode m) {
    return m == GameMode::Play || m == GameMode::View;
}

// The window is below the largest height the size rules allow.
bool RoomToGrow(const MenuState& s) {
    return s.screenHeight - 420 > s.windowHeight;
}

// Exactly one of the popup's two size items shows while the window is not
// fitted to the picture: the standard size once the window is as tall as it
// may get, else the largest.
Marks PopupSizeItems(const MenuState& s, const char* standard, const char* largest) {
    const bool free = s.fitState == 0;
    return {ItemMarks{QString::fromLatin1(standard), true, false, free && !RoomToGrow(s)},
            ItemMarks{QString::fromLatin1(largest), true, false, free && RoomToGrow(s)}};
}

} // namespace

const std::vector<MenuTable>& MenuLayout() {
    static const std::vector<MenuTable> layout = BuildLayout();
    return layout;
}

Marks FileMenuMarks(const MenuState& s) {
    return {ItemMarks{QStringLiteral("mMake"), s.editAllowed},
            ItemMarks{QStringLiteral("mSave1"), s.editAllowed},
            ItemMarks{QStringLiteral("mSave2"), s.editAllowed}};
}

Marks GameMenuMarks(const MenuState& s) {
    const bool inPlay = InPlay(s.mode);
    return {
        ItemMarks{QStringLiteral("mView"), inPlay && s.viewAllowed, s.mode == GameMode::View},
        ItemMarks{QStringLiteral("mPanel"), inPlay},
        ItemMarks{QStringLiteral("mText"), s.mode == GameMode::Cleared && !s.clearRunning && s.textFlg,
                  s.textChecked},
        ItemMarks{QStringLiteral("mProp"), inPlay},
        ItemMarks{QStringLiteral("mReplay"), inPlay || s.mode == GameMode::Cleared},
    };
}

Marks WindowMenuMarks(const MenuState& s) {
    const bool larger = s.fitState == 0 && s.windowWidth > 480 * s.twipsPerPixelX + s.frameWidth;
    const bool grow = s.fitState == 0 && RoomToGrow(s);
    return {ItemMarks{QStringLiteral("mWindowMin"), larger},
            ItemMarks{QStringLiteral("mWindowSmall"), larger}, ItemMarks{QStringLiteral("mWindowBig"), grow},
            ItemMarks{QStringLiteral("mWindowMax"), grow}};
}

Marks MainPopupMarks(const MenuState& s) {
    Marks marks{ItemMarks{QStringLiteral("pView"), s.viewAllowed, s.mode == GameMode::View},
                ItemMarks{QStringLiteral("pMake"), s.editAllowed}};
    for (const ItemMarks& m : PopupSizeItems(s, "pWinMin", "pWinMax"))
        marks.push_back(m);
    return marks;
}

Marks ClearPopupMarks(const MenuState& s) {
    return {ItemMarks{QStringLiteral("pText2"), s.textFlg && !s.clearRunning, s.textChecked},
            ItemMarks{QStringLiteral("pMake2"), s.editAllowed}};
}

Marks ReturnPopupMarks(const MenuState& s) {
    return PopupSizeItems(s, "pWinMin2", "pWinMax2");
}

Marks MarksOf(const QString& menu, const MenuState& s) {
    if (menu == QStringLiteral("mFileMenu")) return FileMenuMarks(s);
    if (menu == QStringLiteral("mGameMenu")) return GameMenuMarks(s);
    if (menu == QStringLiteral("mWindowMenu")) return WindowMenuMarks(s);
    if (menu == QStringLiteral("pMainMenu")) return MainPopupMarks(s);
    if (menu == QStringLiteral("pClearMenu")) return ClearPopupMarks(s);
    if (menu == QStringLiteral("pReturnMenu")) return ReturnPopupMarks(s);
    return {};
}

QString PopupForMode(GameMode mode) {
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
