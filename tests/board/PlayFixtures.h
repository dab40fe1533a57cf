#pragma once

// Small puzzles, boards and random sources that the tests of the board rules
// build for themselves.

#include "board/Play.h"

#include <QStringList>

#include <deque>

namespace tess {

// How Qt Test prints a cell that differs from the one expected.
inline char* toString(const BoardCell& cell) {
    return qstrdup(
        qPrintable(QStringLiteral("(%1, %2, %3)").arg(cell.srcCol).arg(cell.srcRow).arg(cell.flags)));
}

} // namespace tess

namespace tess::fixtures {

// The geometry of a picture of w x h pixels cut px x py, on a surface of the
// given size.
inline BoardGeometry LaidOut(int w, int h, int px, int py, int surfaceW, int surfaceH, int span = 240) {
    BoardGeometry g;
    g.PictureSpan = span;
    LayoutBoard(g, LayoutInput{w, h, 15, 15, px, py, surfaceW, surfaceH});
    return g;
}

// The 32 x 32 picture cut 5 x 5 on a 740 x 740 surface: a 10 x 10 board of
// 74-pixel cells with home at (2, 2).
inline BoardGeometry FiveByFive() {
    return LaidOut(32, 32, 5, 5, 740, 740);
}

// Group values as map characters: '.' 0, '1'..'9' and 'A'..'Z' 1..35, '-' -1,
// '~' 1000 (the editor's mark) and '^' 32000.
inline std::int16_t GroupValue(QChar ch) {
    const char g = ch.toLatin1();
    if (g == '.') return 0;
    if (g == '-') return -1;
    if (g == '~') return 1000;
    if (g == '^') return 32000;
    return std::int16_t(g <= '9' ? g - '0' : g - 'A' + 10);
}

// The rows of a group table as map characters.
inline QStringList GroupMap(const PanelTable& t, int px, int py) {
    static const QString kDigits = QStringLiteral(".123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QStringList rows;
    for (int r = 0; r < py; ++r) {
        QString row;
        for (int c = 0; c < px; ++c) {
            const int v = t(r, c);
            row += v == -1 ? QChar(u'-') : v >= 0 && v < kDigits.size() ? kDigits[v] : QChar(u'?');
        }
        rows << row;
    }
    return rows;
}

// A puzzle drawn as rows of text, one character a panel: a group map as above,
// and a blind map with '#' for BlindFree, '+' for BlindPlaced and anything else
// for an ordinary panel.
struct Puzzle {
    int px = 0;
    int py = 0;
    PanelTable blind{};
    PanelTable connect{};

    explicit Puzzle(const QStringList& groups, const QStringList& blinds = {}) {
        py = int(groups.size());
        px = py > 0 ? int(groups[0].size()) : 0;
        for (int r = 0; r < py; ++r) {
            for (int c = 0; c < px; ++c) {
                connect(r, c) = GroupValue(groups[r][c]);
                if (blinds.isEmpty()) continue;
                if (blinds[r][c] == u'#') blind(r, c) = BlindFree;
                if (blinds[r][c] == u'+') blind(r, c) = BlindPlaced;
            }
        }
    }
    PanelGrid grid() { return PanelGrid{px, py, &blind, &connect}; }
};

// Writes panel (srcCol, srcRow) with the given flags into board cell (col, row).
inline void Put(Board& board, int col, int row, int srcCol, int srcRow, int flags = 0) {
    board(row, col) = BoardCell{std::int16_t(srcCol), std::int16_t(srcRow), std::int16_t(flags)};
}

// Lays the whole picture as one unjoined block with its top-left panel at
// (col, row); blind panels lie face-down, with no identity.
inline void PutPicture(Board& board, const Puzzle& p, int col, int row) {
    for (int r = 0; r < p.py; ++r)
        for (int c = 0; c < p.px; ++c) {
            if (p.blind(r, c) != 0)
                Put(board, col + c, row + r, -1, -1, BlindFlag);
            else
                Put(board, col + c, row + r, c, r);
        }
}

// The value that makes RandomCell pick index i of n.
inline double Pick(int i, int n) {
    return (i + 0.5) / n;
}

// Plays back scripted values first, then carries on from a seeded generator.
class ScriptedRandom : public Random {
  public:
    ScriptedRandom(std::initializer_list<double> script, std::uint64_t seed = 1)
        : script_(script), rest_(seed) {}
    double next() override {
        if (script_.empty()) return rest_.next();
        const double v = script_.front();
        script_.pop_front();
        return v;
    }

  private:
    std::deque<double> script_;
    SeededRandom rest_;
};

} // namespace tess::fixtures
