#pragma once

#include "base/PuzzleSettings.h"

#include <optional>
#include <vector>

namespace tess {

// The puzzle as its file would hold it: the blind and joined panels as marks
// within the grid, the groups numbered in reading order. Play turns blind
// panels from free to placed and renumbers the groups, and a join drag leaves
// its own mark behind; none of that changes the puzzle an author made.
PuzzleSettings PuzzleContent(const PuzzleSettings& settings);
bool SamePuzzle(const PuzzleSettings& a, const PuzzleSettings& b);

// The editor's steps back and forward over the puzzle being made, and
// whether it has changed since it was last saved. Each step is the whole
// puzzle as an edit left it, so that taking a step back puts every setting
// and every blind and joined panel back exactly, a grid change that emptied
// the tables included. Steps are told apart by the puzzle they make (see
// PuzzleContent), not by the bytes of the tables.
class EditHistory {
  public:
    // The puzzle as editing starts on it, with no step to take back; saved
    // when it is what its file holds, false for a puzzle never saved.
    void reset(const PuzzleSettings& puzzle, bool saved);
    // Records the puzzle after an edit as the next step, dropping the steps
    // taken back; nothing when the puzzle is the one of the step it is on.
    // Edits of one run (a nonzero run, as each key typed into the message)
    // that follow each other make one step together.
    bool record(const PuzzleSettings& puzzle, int run = 0);
    // The step it is on becomes the puzzle as it now stands, without a step
    // of its own: for what the editor puts right by itself, such as a media
    // file that is no longer there. A puzzle that was as saved stays so.
    void amend(const PuzzleSettings& puzzle);

    bool canUndo() const { return at_ > 0; }
    bool canRedo() const { return at_ + 1 < steps_.size(); }
    // The puzzle of the step before or after; nullptr when there is none.
    const PuzzleSettings* undo();
    const PuzzleSettings* redo();

    // The puzzle has been written to its file as it stands, which is the
    // step it is on from now.
    void markSaved(const PuzzleSettings& puzzle);
    // The person chose not to save it: it is not asked about again until
    // it changes.
    void dismiss() { dismissed_ = true; }
    // The step it is on is not the puzzle last saved (or nothing was ever
    // saved), and was not dismissed. Only edits recorded count: a change made
    // elsewhere, such as a background whose file is gone let go, is none.
    bool unsaved() const;

  private:
    std::vector<PuzzleSettings> steps_;
    std::size_t at_ = 0;
    int run_ = 0;
    std::optional<PuzzleSettings> saved_;
    bool dismissed_ = false;
};

} // namespace tess
