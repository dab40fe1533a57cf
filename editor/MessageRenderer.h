#pragma once

#include "base/PuzzleSettings.h"
#include "surface/Surface.h"

#include <QString>
#include <cstdint>

namespace tess {

// The completion message: the text of the puzzle settings written over the
// finished picture, line by line, in one of four looks (plain, drop shadow,
// outline, relief) with a thin or a thick edge. Each line is drawn several
// times at small offsets in the edge colours and last in the text colour. The
// same drawing is the live preview of the message editor. Nothing is kept
// between calls; the message font stays set on the surface afterwards.

// The three edge colours of one look; a negative colour is a pass not drawn.
struct EdgeColors {
    std::int32_t shadow;     // the lower-right corner
    std::int32_t upperLeft;  // above and left of the text, and the upper-right corner
    std::int32_t lowerRight; // below and right of the text, and the lower-left corner

    bool operator==(const EdgeColors&) const = default;
};

// A relief tone: textColor1 (0x00BBGGRR) averaged channel by channel with the
// grey (level, level, level).
std::int32_t HalfTone(std::int32_t textColor1, int level);

// The edge colours of TextPattern; a pattern number outside the editor's four
// gives a black outline.
EdgeColors MessageEdgeColors(const PuzzleSettings& s);

// The face the message is written in: fontName when the system has such a
// font (itself or through a substitution), else "ＭＳ Ｐゴシック".
QString MessageFace(const QString& fontName);

// Draws the message of s onto pict. The caller decides whether it is shown at
// all (mode, TextFlg, the clear animation, the menu mark).
void DrawMessageText(Surface& pict, const PuzzleSettings& s);

} // namespace tess
