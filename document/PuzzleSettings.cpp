/*
 * Starts a new puzzle from the previous settings: grid, joint, colours and media carry over, while
 * the flags, message text and its formatting, and both panel tables return to fixed defaults.
 */
#include "document/PuzzleSettings.h"

namespace tess {

PuzzleSettings NewPuzzleSettings(const PuzzleSettings& previous) {
    PuzzleSettings s = previous;
    s.ViewAllowed = false;
    s.TextFlg = false;
    s.EditAllowed = true;
    s.FontName = QStringLiteral("ＭＳ Ｐゴシック");
    s.FontSize = 24;
    s.FontBold = false;
    s.FontItalic = false;
    s.TextPos1 = 1;
    s.TextPos2 = 1;
    s.TextPattern = 0;
    s.TextTrim = 0;
    s.TextColor1 = 0xFFFFFF;
    s.TextColor2 = 0;
    s.MessageText = QStringLiteral("テキストを編集してください");
    s.BlindTable.fill(0);
    s.ConnectTable.fill(0);
    return s;
}

} // namespace tess
