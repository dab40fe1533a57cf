#pragma once

#include "base/Grid.h"

#include <QString>
#include <cstdint>

namespace tess {

// Everything a puzzle file carries besides its picture: the grid, the play
// options, colours (0x00BBGGRR), media paths, the blind and joined panels and
// the completion message. The defaults are the state before any document is
// opened.
struct PuzzleSettings {
    int Px = 5;
    int Py = 5;
    bool ViewAllowed = false;
    bool Joint = true;
    bool TextFlg = false;
    bool EditAllowed = false;
    std::int32_t FC1 = 0;
    std::int32_t FC2 = 0xFFFFFF;
    QString Back;
    int BackMode = 0;
    int BlindNo = 0;
    QString Bgm1;
    QString Bgm2;
    QString Wave;
    QString FontName;
    int FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    int TextPos1 = 0;
    int TextPos2 = 0;
    int TextPattern = 0;
    int TextTrim = 0;
    std::int32_t TextColor1 = 0;
    std::int32_t TextColor2 = 0;
    QString MessageText;
    PanelTable BlindTable;
    PanelTable ConnectTable;

    bool operator==(const PuzzleSettings&) const = default;
};

// The message of a new puzzle: not shown, a line asking for a text, in
// 24-point ＭＳ Ｐゴシック, white, plain, in the middle of the picture.
void SetNewMessageDefaults(PuzzleSettings& settings);

// The settings of a new puzzle made from a picture while previous was open:
// the grid, the joining, the colours, the background, the blind face and the
// media carry over; the view and message flags, the message and its style
// start afresh; the puzzle may be edited and has no blind or joined panels.
PuzzleSettings NewPuzzleSettings(const PuzzleSettings& previous);

} // namespace tess
