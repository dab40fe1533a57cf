/*
 * Converts the board in play into a KeptGame of plain numbers, and converts one back. KeepBoard
 * copies the puzzle's size and layout, each occupied cell with its source panel and flags, and the
 * blind panels marked placed. ResumeBoard checks those same numbers against the current settings
 * and geometry, then rebuilds the board. It gives nothing on a layout mismatch, an overlap, a
 * board that is not whole, joins that settling would change, or a puzzle already complete.
 */
#include "app/KeptBoard.h"

#include "board/Play.h"

namespace tess {

KeptGame KeepBoard(const Board& board, const BoardGeometry& geo, const PuzzleSettings& settings, bool viewing,
                   int moves, qint64 elapsedMs) {
    KeptGame k;
    k.px = settings.Px;
    k.py = settings.Py;
    k.pictureSpan = geo.PictureSpan;
    k.boardCols = geo.BoardCols;
    k.boardRows = geo.BoardRows;
    k.viewing = viewing;
    k.moves = moves;
    k.elapsedMs = elapsedMs;
    k.cells.reserve(std::size_t(settings.Px * settings.Py));
    for (int row = 0; row < geo.BoardRows; ++row)
        for (int col = 0; col < geo.BoardCols; ++col) {
            const BoardCell& cell = board(row, col);
            // Only occupied cells are kept, each with its own board position, so empty board space
            // adds nothing to the kept game.
            if (!cell.isEmpty())
                k.cells.push_back(
                    KeptCell{std::int16_t(col), std::int16_t(row), cell.srcCol, cell.srcRow, cell.flags});
        }
    for (int r = 0; r < settings.Py; ++r)
        for (int c = 0; c < settings.Px; ++c)
            if (settings.BlindTable(r, c) == BlindPlaced)
                k.placedBlind.push_back(KeptPanel{std::int16_t(c), std::int16_t(r)});
    return k;
}

std::optional<ResumedBoard> ResumeBoard(const KeptGame& kept, const BoardGeometry& geo,
                                        const PuzzleSettings& settings) {
    // If the puzzle size or layout has changed, the kept positions no longer line up with this
    // board, so nothing comes back.
    if (kept.px != settings.Px || kept.py != settings.Py || kept.pictureSpan != geo.PictureSpan ||
        kept.boardCols != geo.BoardCols || kept.boardRows != geo.BoardRows)
        return std::nullopt;
    ResumedBoard out;
    PanelTable connect = settings.ConnectTable;
    out.blind = settings.BlindTable;
    for (int r = 0; r < settings.Py; ++r)
        for (int c = 0; c < settings.Px; ++c)
            if (out.blind(r, c) != 0) out.blind(r, c) = BlindFree;
    for (const KeptPanel& p : kept.placedBlind) {
        if (out.blind(p.row, p.col) != BlindFree) return std::nullopt;
        out.blind(p.row, p.col) = BlindPlaced;
    }
    for (const KeptCell& c : kept.cells) {
        // Two kept cells on one board position reject the whole game.
        if (!out.board(c.row, c.col).isEmpty()) return std::nullopt;
        out.board(c.row, c.col) = BoardCell{c.srcCol, c.srcRow, c.flags};
    }
    const PanelGrid grid{settings.Px, settings.Py, &out.blind, &connect};
    if (!IsWholeBoard(out.board, geo, grid)) return std::nullopt;
    // A joining game is kept settled: what settling would still change was
    // never a game of this puzzle.
    if (settings.Joint) {
        // Settling runs on copies, so the check itself changes nothing. Any difference means the
        // kept board is not one that play could have left.
        Board settled = out.board;
        PanelTable settledBlind = out.blind;
        SettleJoins(settled, geo, PanelGrid{settings.Px, settings.Py, &settledBlind, &connect});
        if (!(settled == out.board) || !(settledBlind == out.blind)) return std::nullopt;
    }
    out.joins = CountJoins(out.board, geo, grid);
    const bool complete =
        settings.Joint ? out.joins == 2 * settings.Px * settings.Py : IsCompleteAsBlock(out.board, geo, grid);
    if (complete) return std::nullopt;
    return out;
}

} // namespace tess
