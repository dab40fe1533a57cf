/*
 * Keeps each undo step as a whole copy of the puzzle in steps_, with at_ the step on show. record
 * drops the forward steps and appends a step, or overwrites the last one within a run; undo and
 * redo only move at_. The saved copy and all comparisons use PuzzleContent, so play marks and
 * group numbering never count as edits.
 */
#include "editor/EditHistory.h"

#include "board/Play.h"

#include <algorithm>

namespace tess {

namespace {

// The most steps kept; the oldest go first. Typing into the message makes one
// step per run, so this is far more than an author takes back.
constexpr std::size_t kMaxSteps = 1000;

} // namespace

// Only cells inside both the grid and the table's bounds are copied, so a grid wider than kHigh +
// 1 is read as kHigh + 1 columns. Any nonzero blind mark becomes BlindFree.
PuzzleSettings PuzzleContent(const PuzzleSettings& settings) {
    PuzzleSettings content = settings;
    content.BlindTable.fill(0);
    content.ConnectTable.fill(0);
    for (int r = 0; r < settings.Py && r <= PanelTable::kHigh; ++r)
        for (int c = 0; c < settings.Px && c <= PanelTable::kHigh; ++c) {
            content.BlindTable(r, c) = settings.BlindTable(r, c) != 0 ? BlindFree : 0;
            content.ConnectTable(r, c) = settings.ConnectTable(r, c);
        }
    NumberGroups(content.ConnectTable, std::min(settings.Px, int(PanelTable::kHigh) + 1),
                 std::min(settings.Py, int(PanelTable::kHigh) + 1));
    return content;
}

bool SamePuzzle(const PuzzleSettings& a, const PuzzleSettings& b) {
    return PuzzleContent(a) == PuzzleContent(b);
}

void EditHistory::reset(const PuzzleSettings& puzzle, bool saved) {
    steps_ = {puzzle};
    at_ = 0;
    run_ = 0;
    saved_.reset();
    if (saved) saved_ = PuzzleContent(puzzle);
    dismissed_ = false;
}

bool EditHistory::record(const PuzzleSettings& puzzle, int run) {
    if (steps_.empty()) steps_ = {puzzle};
    if (SamePuzzle(steps_[at_], puzzle)) return false;
    steps_.resize(at_ + 1);
    // at_ > 0 keeps the reset puzzle as step zero, so a run's first edit never overwrites it.
    if (run != 0 && run == run_ && at_ > 0) {
        steps_[at_] = puzzle;
    } else {
        steps_.push_back(puzzle);
        ++at_;
    }
    if (steps_.size() > kMaxSteps) {
        // Erasing the front shifts every index down one, so at_ follows to stay on the same
        // puzzle.
        steps_.erase(steps_.begin());
        --at_;
    }
    run_ = run;
    dismissed_ = false;
    return true;
}

void EditHistory::amend(const PuzzleSettings& puzzle) {
    if (steps_.empty()) steps_ = {puzzle};
    // A current step that matched the saved copy moves the saved copy along with it, so amend
    // never makes the puzzle unsaved.
    if (saved_ && SamePuzzle(*saved_, steps_[at_])) saved_ = PuzzleContent(puzzle);
    steps_[at_] = puzzle;
}

const PuzzleSettings* EditHistory::undo() {
    if (!canUndo()) return nullptr;
    --at_;
    run_ = 0;
    dismissed_ = false;
    return &steps_[at_];
}

const PuzzleSettings* EditHistory::redo() {
    if (!canRedo()) return nullptr;
    ++at_;
    run_ = 0;
    dismissed_ = false;
    return &steps_[at_];
}

void EditHistory::markSaved(const PuzzleSettings& puzzle) {
    if (steps_.empty()) steps_ = {puzzle};
    steps_[at_] = puzzle;
    saved_ = PuzzleContent(puzzle);
    dismissed_ = false;
}

bool EditHistory::unsaved() const {
    return !dismissed_ && (!saved_ || steps_.empty() || !(PuzzleContent(steps_[at_]) == *saved_));
}

} // namespace tess
