#pragma once

#include "base/PuzzleSettings.h"
#include "board/Render.h"
#include "document/PlayerChoices.h"
#include "sound/Music.h"

namespace tess {

// The game's sound and the player's choices of how the board looks: the open
// puzzle's music and effect, whether sound is on, the magnifier and the
// stronger outlines. A choice is remembered among the player's choices when
// it is made, and read back when the game starts.
class MediaAndChoices {
  public:
    MediaAndChoices(Music& music, PlayerChoices& choices, const PuzzleSettings& settings,
                    BoardPainter& painter);

    // which 1 is the play music, 2 the completion music.
    void playBgm(int which, bool loop) { music_.PlayBgm(which, loop, settings_.Bgm1, settings_.Bgm2); }
    void closeMidi() { music_.CloseMidi(); }
    void playWave() { music_.PlayWave(settings_.Wave); }

    // The music and the effect are switched together.
    bool soundOn() const { return music_.soundOn(); }
    void setSoundOn(bool on);
    // The magnifier is the window's to draw; only whether it is on is kept.
    bool magnifierOn() const { return magnifierOn_; }
    void setMagnifierOn(bool on);
    bool strongOutlines() const { return painter_.strongOutlines(); }
    void setStrongOutlines(bool on);

  private:
    Music& music_;
    PlayerChoices& choices_;
    const PuzzleSettings& settings_;
    BoardPainter& painter_;
    bool magnifierOn_ = false;
};

} // namespace tess
