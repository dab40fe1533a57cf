/*
 * Keeps the music, the board painter and the magnifier flag in step with the player's stored
 * choices. The constructor reads them back with defaults of sound on, magnifier off and strong
 * outlines off, and each setter applies a change before recording it among the choices.
 */
#include "app/MediaAndChoices.h"

namespace tess {

MediaAndChoices::MediaAndChoices(Music& music, PlayerChoices& choices, const PuzzleSettings& settings,
                                 BoardPainter& painter)
    : music_(music), choices_(choices), settings_(settings), painter_(painter),
      magnifierOn_(choices.isOn(choice::kMagnifier, false)) {
    music_.setSoundOn(choices_.isOn(choice::kSound, true));
    painter_.setStrongOutlines(choices_.isOn(choice::kStrongOutlines, false));
}

void MediaAndChoices::setSoundOn(bool on) {
    music_.setSoundOn(on);
    choices_.setOn(choice::kSound, on);
}

void MediaAndChoices::setMagnifierOn(bool on) {
    magnifierOn_ = on;
    choices_.setOn(choice::kMagnifier, on);
}

void MediaAndChoices::setStrongOutlines(bool on) {
    painter_.setStrongOutlines(on);
    choices_.setOn(choice::kStrongOutlines, on);
}

} // namespace tess
