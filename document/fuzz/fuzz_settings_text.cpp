// libFuzzer target for the settings text alone, the part of a puzzle file
// that the whole-file target reaches only when a mutation keeps the file's
// length and header whole. Every input is a restored settings block of a
// 4 x 3 puzzle; one that reads without fault must survive being written again
// and read back unchanged, since the game saves what it loaded.

#include "document/PuzzleFormat.h"

#include <QDir>
#include <cstdint>
#include <cstdlib>

namespace {

bool Decode(const QByteArray& block, const QString& appDir, tess::PuzzleSettings& settings) {
    settings.Px = 4;
    settings.Py = 3;
    QList<std::pair<QString, QString>> keyLines;
    QString why;
    return tess::DecodeSettingsText(block, appDir, settings, keyLines, &why);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString appDir = QDir::tempPath() + QStringLiteral("/tsn-fuzz-appdir/");
    const QByteArray block(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    tess::PuzzleSettings first;
    if (!Decode(block, appDir, first)) return 0;

    QString why;
    const std::optional<QByteArray> again = tess::EncodeSettingsText(first, appDir, &why);
    if (!again) std::abort();
    tess::PuzzleSettings second;
    if (!Decode(*again, appDir, second) || !(second == first)) std::abort();
    return 0;
}
