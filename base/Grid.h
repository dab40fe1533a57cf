#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tess {

// A square grid of values indexed (row, column) with both indices running from
// Lo to Hi inclusive, so that neighbour look-ups one step outside the used area
// find a real entry.
template <typename T, int Lo, int Hi> class Grid {
  public:
    static constexpr int kLow = Lo;
    static constexpr int kHigh = Hi;
    static constexpr int kSize = Hi - Lo + 1;

    T& operator()(int row, int col) { return data_[index(row, col)]; }
    const T& operator()(int row, int col) const { return data_[index(row, col)]; }
    static bool contains(int row, int col) { return row >= Lo && row <= Hi && col >= Lo && col <= Hi; }
    void fill(const T& v) { data_.fill(v); }
    bool operator==(const Grid&) const = default;

  private:
    static std::size_t index(int row, int col) {
        return static_cast<std::size_t>(row - Lo) * kSize + static_cast<std::size_t>(col - Lo);
    }
    std::array<T, static_cast<std::size_t>(kSize) * kSize> data_{};
};

// Values of BlindTable.
enum BlindState : std::int16_t {
    BlindFree = 1,
    BlindPlaced = 2,
};

// Per-panel tables of the puzzle, indexed (picture row, picture column), both
// -1..16. The ring one step around the picture always holds 0.
using PanelTable = Grid<std::int16_t, -1, 16>;

} // namespace tess
