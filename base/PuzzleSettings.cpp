/*
 * Builds the settings of a new puzzle by copying the previous ones, then resetting the flags, the
 * blind and joined tables and every message field.
 */
#include "base/PuzzleSettings.h"

#include <QCoreApplication>

namespace tess {

void SetNewMessageDefaults(PuzzleSettings& s) {
    s.TextFlg = false;
    s.MessageText = QCoreApplication::translate("tess::PuzzleSettings", "テキストを編集してください");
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
}

PuzzleSettings NewPuzzleSettings(const PuzzleSettings& previous) {
    PuzzleSettings s = previous;
    s.ViewAllowed = false;
    s.EditAllowed = true;
    s.BlindTable.fill(0);
    s.ConnectTable.fill(0);
    // Run last, so that none of the copied message text, font, position or colours carries over.
    SetNewMessageDefaults(s);
    return s;
}

} // namespace tess
