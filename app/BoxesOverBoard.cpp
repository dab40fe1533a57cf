/*
 * Shows message boxes and common dialogs over the board inside a wrap. begin makes the surface
 * persistent and draws the still board. end calls box(), clears persistence and draws the board
 * again. showDirect skips the wrap. answer_ is shared by showDialog and chooseColor.
 */
#include "app/BoxesOverBoard.h"

#include "base/MessageKeys.h"
#include "document/CommonDialog.h"

#include <utility>

namespace tess {

BoxesOverBoard::BoxesOverBoard(MessageBoxes& boxes, DialogPort& dialogs, Surface& surface,
                               QString puzzleFolder, std::function<void()> drawStill,
                               std::function<void()> redraw)
    : boxes_(boxes), dialogs_(dialogs), surface_(surface), puzzleFolder_(std::move(puzzleFolder)),
      drawStill_(std::move(drawStill)), redraw_(std::move(redraw)) {}

void BoxesOverBoard::begin() {
    surface_.setPersistent(true);
    drawStill_();
}

void BoxesOverBoard::end() {
    surface_.box();
    surface_.setPersistent(false);
    redraw_();
}

int BoxesOverBoard::showMessage(const QString& key, const QStringList& args, const PuzzleSettings& settings) {
    MessageText m = LookUpMessage(key, settings);
    // Each argument fills the lowest-numbered remaining marker, in order.
    for (const QString& arg : args)
        m.text = m.text.arg(arg);
    return showText(m);
}

int BoxesOverBoard::showText(const MessageText& m) {
    begin();
    const int answer = boxes_.show(m.text, m.style, MessageTitle());
    end();
    return answer;
}

int BoxesOverBoard::showDirect(const QString& text, int style) {
    return boxes_.show(text, style, MessageTitle());
}

bool BoxesOverBoard::showDialog(DialogKind kind, const QString& docPath, const PuzzleSettings& settings) {
    begin();
    const DialogOutcome outcome = RunCommonDialog(kind, dialogs_, answer_, docPath, settings, puzzleFolder_);
    end();
    // A rejected file is told, and its name is cleared from the answer.
    if (outcome == DialogOutcome::Rejected) {
        showMessage(msg::NotOpen, {}, settings);
        answer_.fileName.clear();
    }
    return outcome == DialogOutcome::Confirmed;
}

bool BoxesOverBoard::chooseColor(std::int32_t& colour, const QString& docPath,
                                 const PuzzleSettings& settings) {
    // The dialog starts from the given colour, and colour is written back only on confirmation.
    answer_.color = colour;
    if (!showDialog(DialogKind::Color, docPath, settings)) return false;
    colour = answer_.color;
    return true;
}

} // namespace tess
