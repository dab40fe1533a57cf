#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace tess {

// Where a grid keeps its values: in the object, or on the heap for a grid so
// large that a copy or a temporary of it on the stack would leave hundreds of
// kilobytes of stack in memory for the rest of the run.
enum class GridCells { Inline, OnHeap };

// A square grid of values indexed (row, column) with both indices running from
// Lo to Hi inclusive, so that neighbour look-ups one step outside the used area
// find a real entry.
template <typename T, int Lo, int Hi, GridCells Where = GridCells::Inline> class Grid {
  public:
    static constexpr int kLow = Lo;
    static constexpr int kHigh = Hi;
    static constexpr int kSize = Hi - Lo + 1;

    T& operator()(int row, int col) { return data_[index(row, col)]; }
    const T& operator()(int row, int col) const { return data_[index(row, col)]; }
    static bool contains(int row, int col) { return row >= Lo && row <= Hi && col >= Lo && col <= Hi; }
    void fill(const T& v) { std::fill(data_.begin(), data_.end(), v); }
    bool operator==(const Grid&) const = default;

  private:
    static std::size_t index(int row, int col) {
        return static_cast<std::size_t>(row - Lo) * kSize + static_cast<std::size_t>(col - Lo);
    }
    static constexpr std::size_t kCount = static_cast<std::size_t>(kSize) * kSize;
    using Cells = std::conditional_t<Where == GridCells::Inline, std::array<T, kCount>, std::vector<T>>;
    static Cells makeCells() {
        if constexpr (Where == GridCells::Inline)
            return Cells{};
        else
            return Cells(kCount);
    }
    Cells data_ = makeCells();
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
