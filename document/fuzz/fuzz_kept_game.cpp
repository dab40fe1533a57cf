// libFuzzer target for the kept game's reader: whatever the bytes, reading
// them neither crashes nor trusts a number out of its range, and a file that
// reads is exactly the file its game is written as again, so that nothing in
// the format is read loosely. The key is taken from the input itself, so that
// mutations reach past the key check.

#include "document/KeptGame.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray key = bytes.mid(8, 32);
    const std::optional<tess::KeptGame> game = tess::DecodeKeptGame(bytes, key);
    if (!game) return 0;
    for (const tess::KeptCell& c : game->cells)
        if (c.col < 0 || c.col >= game->boardCols || c.row < 0 || c.row >= game->boardRows || c.srcCol < -1 ||
            c.srcCol >= game->px || c.srcRow < -1 || c.srcRow >= game->py || c.flags < 0 || c.flags > 31)
            std::abort();
    if (tess::EncodeKeptGame(key, *game) != bytes) std::abort();
    return 0;
}
