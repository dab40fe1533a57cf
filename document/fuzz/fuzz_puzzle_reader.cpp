// libFuzzer target for the puzzle file reader. Every input is read as a whole
// puzzle file; one that reads without fault must also survive being written
// again and read back unchanged, since the game saves what it loaded.

#include "document/PuzzleFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The picture decoders are plugins, found through the application.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString appDir = QDir::tempPath() + QStringLiteral("/tsn-fuzz-appdir/");
    const QByteArray file =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const tess::DecodedPuzzle first = tess::DecodePuzzle(file, appDir, tess::PuzzleSettings{});
    if (first.status != tess::LoadStatus::Ok) return 0;

    QString why;
    const std::optional<QByteArray> text = tess::EncodeSettingsText(first.settings, appDir, &why);
    if (!text) std::abort();
    const std::optional<QByteArray> again =
        tess::EncodePuzzle(first.settings, first.settings.EditAllowed, *text, first.pictureBytes);
    if (!again) std::abort();
    const tess::DecodedPuzzle second = tess::DecodePuzzle(*again, appDir, tess::PuzzleSettings{});
    if (second.status != tess::LoadStatus::Ok || !(second.settings == first.settings) ||
        second.pictureBytes != first.pictureBytes)
        std::abort();
    return 0;
}
