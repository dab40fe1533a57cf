#include "app/MenuRules.h"

#include <QCoreApplication>

namespace tess {

namespace {

MenuRow Item(const char* name, const char* caption, const char* shortcut = "", bool checkable = false) {
    return MenuRow{QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromLatin1(shortcut),
                   checkable, QString()};
}

// An item with two keys, the second one as the desktops of other programs
// know it.
MenuRow TwoKeyItem(const char* name, const char* caption, const char* shortcut, const char* alternate) {
    MenuRow row = Item(name, caption, shortcut);
    row.alternate = QString::fromLatin1(alternate);
    return row;
}

MenuRow Separator(const char* name) {
    return Item(name, "-");
}

std::vector<MenuTable> BuildLayout() {
    return {
        {QStringLiteral("mFileMenu"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("tess::MenuRules", "ファイル(&F)")),
         false,
         {Item("mOpen", QT_TRANSLATE_NOOP("tess::MenuRules", "開く(&O)"), "Ctrl+O"),
          Item("mMenu", QT_TRANSLATE_NOOP("tess::MenuRules", "メニュー(&M)"), "Ctrl+M"), Separator("mSepaF1"),
          Item("mNew", QT_TRANSLATE_NOOP("tess::MenuRules", "新規作成(&N)"), "Ctrl+N"),
          Item("mMake", QT_TRANSLATE_NOOP("tess::MenuRules", "編集(&E)"), "Ctrl+E"), Separator("mSepaF2"),
          Item("mSave1", QT_TRANSLATE_NOOP("tess::MenuRules", "名前を付けて保存(&A)"), "Ctrl+A"),
          Item("mSave2", QT_TRANSLATE_NOOP("tess::MenuRules", "上書き保存(&S)"), "Ctrl+S"),
          Separator("mSepaF3"), Item("mClose", QT_TRANSLATE_NOOP("tess::MenuRules", "終了(&X)"), "Ctrl+Q")}},
        {QStringLiteral("mGameMenu"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("tess::MenuRules", "ゲーム(&G)")),
         false,
         {Item("mView", QT_TRANSLATE_NOOP("tess::MenuRules", "完成図表示(&V)"), "Ctrl+V", true),
          Item("mPanel", QT_TRANSLATE_NOOP("tess::MenuRules", "パネル整列(&P)"), "Ctrl+P"),
          Item("mText", QT_TRANSLATE_NOOP("tess::MenuRules", "メッセージ表示(&T)"), "Ctrl+T", true),
          Item("mProp", QT_TRANSLATE_NOOP("tess::MenuRules", "プロパティ(&I)"), "Ctrl+I"),
          Separator("mSepaG1"),
          Item("mReplay", QT_TRANSLATE_NOOP("tess::MenuRules", "最初から(&S)"), "Ctrl+R"),
          Separator("mSepaG2"), Item("mUndo", QT_TRANSLATE_NOOP("tess::MenuRules", "元に戻す(&U)"), "Ctrl+Z"),
          TwoKeyItem("mRedo", QT_TRANSLATE_NOOP("tess::MenuRules", "やり直し(&R)"), "Ctrl+Y", "Ctrl+Shift+Z"),
          Separator("mSepaG3"),
          Item("mSound", QT_TRANSLATE_NOOP("tess::MenuRules", "サウンド(&D)"), "", true),
          Separator("mSepaG4"),
          Item("mPanelEdge", QT_TRANSLATE_NOOP("tess::MenuRules", "端のパネルを整列(&E)"), "Ctrl+Shift+E"),
          Item("mPanelColour", QT_TRANSLATE_NOOP("tess::MenuRules", "色で整列(&C)"), "Ctrl+Shift+C")}},
        {QStringLiteral("mWindowMenu"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("tess::MenuRules", "ウィンドゥ(&W)")),
         false,
         {Item("mWindowMin", QT_TRANSLATE_NOOP("tess::MenuRules", "標準(&F)"), "Ctrl+F"),
          Item("mWindowSmall", QT_TRANSLATE_NOOP("tess::MenuRules", "小さく(&L)"), "Ctrl+L"),
          Item("mWindowBig", QT_TRANSLATE_NOOP("tess::MenuRules", "大きく(&W)"), "Ctrl+W"),
          Item("mWindowMax", QT_TRANSLATE_NOOP("tess::MenuRules", "最大(&X)"), "Ctrl+X"),
          Separator("mSepaW1"),
          Item("mMagnifier", QT_TRANSLATE_NOOP("tess::MenuRules", "拡大鏡(&Z)"), "Ctrl+G", true),
          Item("mOutline", QT_TRANSLATE_NOOP("tess::MenuRules", "輪郭を強調(&K)"), "Ctrl+K", true)}},
        {QStringLiteral("mHelpMenu"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("tess::MenuRules", "ヘルプ(&H)")),
         false,
         {Item("mHelp", QT_TRANSLATE_NOOP("tess::MenuRules", "ヘルプ(&H)"), "F1"), Separator("mSepaH1"),
          Item("mAbout", QT_TRANSLATE_NOOP("tess::MenuRules", "バージョン表示(&A)"))}},
        {QStringLiteral("pMainMenu"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("tess::MenuRules", "ポップメニュー")),
         true,
         {Item("pView", QT_TRANSLATE_NOOP("tess::MenuRules", "完成図表示"), "", true),
          Item("pWinMax", QT_TRANSLATE_NOOP("tess::MenuRules", "ウィンドゥ最大")),
          Item("pWinMin", QT_TRANSLATE_NOOP("tess::MenuRules", "ウィンドゥ標準")),
          Item("pProp", QT_TRANSLATE_NOOP("tess::MenuRules", "プロパティ")), Separator("pSepa1"),
          Item("pPanel", QT_TRANSLATE_NOOP("tess::MenuRules", "パネルの整列")), Separator("pSepa2"),
          Item("pReplay", QT_TRANSLATE_NOOP("tess::MenuRules", "最初から")), Separator("pSepa3"),
          Item("pMenu", QT_TRANSLATE_NOOP("tess::MenuRules", "メニュー")),
          Item("pMake", QT_TRANSLATE_NOOP("tess::MenuRules", "編集")), Separator("pSepa7"),
          Item("pPanelEdge", QT_TRANSLATE_NOOP("tess::MenuRules", "端のパネルを整列")),
          Item("pPanelColour", QT_TRANSLATE_NOOP("tess::MenuRules", "色で整列"))}},
        {QStringLiteral("pClearMenu"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("tess::MenuRules", "ポップメニュー2")),
         true,
         {Item("pText2", QT_TRANSLATE_NOOP("tess::MenuRules", "メッセージ表示"), "", true),
          Separator("pSepa4"), Item("pReplay2", QT_TRANSLATE_NOOP("tess::MenuRules", "最初から")),
          Separator("pSepa5"), Item("pMenu2", QT_TRANSLATE_NOOP("tess::MenuRules", "メニュー")),
          Item("pMake2", QT_TRANSLATE_NOOP("tess::MenuRules", "編集"))}},
        {QStringLiteral("pReturnMenu"),
         QString::fromUtf8(QT_TRANSLATE_NOOP("tess::MenuRules", "ポップアップ3")),
         true,
         {Item("pReturn3", QT_TRANSLATE_NOOP("tess::MenuRules", "戻る")),
          Item("pWinMax2", QT_TRANSLATE_NOOP("tess::MenuRules", "ウィンドゥ最大")),
          Item("pWinMin2", QT_TRANSLATE_NOOP("tess::MenuRules", "ウィンドゥ最小")), Separator("pSepa6"),
          Item("pReplay3", QT_TRANSLATE_NOOP("tess::MenuRules", "ゲーム開始"))}},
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

QString ShownCaption(const QString& caption) {
    return QCoreApplication::translate("tess::MenuRules", caption.toUtf8().constData());
}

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
        ItemMarks{QStringLiteral("mUndo"), (inPlay || EditsPuzzle(s.mode)) && s.canUndo},
        ItemMarks{QStringLiteral("mRedo"), (inPlay || EditsPuzzle(s.mode)) && s.canRedo},
        ItemMarks{QStringLiteral("mSound"), true, s.soundOn},
        // The other orders of the arrange go with パネル整列.
        ItemMarks{QStringLiteral("mPanelEdge"), inPlay},
        ItemMarks{QStringLiteral("mPanelColour"), inPlay},
    };
}

Marks WindowMenuMarks(const MenuState& s) {
    const bool larger = s.fitState == 0 && s.windowWidth > 480 * s.twipsPerPixelX + s.frameWidth;
    const bool grow = s.fitState == 0 && RoomToGrow(s);
    return {ItemMarks{QStringLiteral("mWindowMin"), larger},
            ItemMarks{QStringLiteral("mWindowSmall"), larger},
            ItemMarks{QStringLiteral("mWindowBig"), grow},
            ItemMarks{QStringLiteral("mWindowMax"), grow},
            ItemMarks{QStringLiteral("mMagnifier"), true, s.magnifierOn},
            ItemMarks{QStringLiteral("mOutline"), true, s.strongOutlines}};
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

bool EditsPuzzle(GameMode mode) {
    return mode == GameMode::Edit || mode == GameMode::EditBlind || mode == GameMode::EditConnect;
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
