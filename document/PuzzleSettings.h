#pragma once

#include "board/BoardModel.h"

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

} // namespace tess
