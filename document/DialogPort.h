#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace tess {

// The dialogs the program asks for: a puzzle or a picture to open (Tsn lists
// the puzzles first, Bmp the pictures), a background picture, a tune for play
// or for the solved puzzle, the effect's sound, the name to save a puzzle
// under, a colour and the message's font.
enum class DialogKind { Tsn, Bmp, Back, Bgm1, Bgm2, Wave, Save, Color, Font };

// One entry of a file dialog's type list: what the person reads, and the
// "*.ext" patterns it stands for.
struct FileFilter {
    QString description;
    QStringList patterns;

    bool operator==(const FileFilter&) const = default;
};

// A font as the font dialog shows and returns it.
struct FontChoice {
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;

    bool operator==(const FontChoice&) const = default;
};

// What the dialogs keep between calls: the chosen file name, the colour and
// the font. Callers preset it before a dialog and read the answer out of it
// afterwards.
struct DialogState {
    QString fileName;
    std::int32_t color = 0; // 0x00BBGGRR
    FontChoice font;
};

// The file, colour and font dialogs of the desktop. Each returns false when the
// person cancels; a cancelled dialog leaves its in-out argument as it was. The
// real implementation shows Qt's dialogs; tests answer from a script.
class DialogPort {
  public:
    virtual ~DialogPort() = default;
    // An existing file only; `fileName` comes in as the preset name. Without
    // one the dialog starts in `folder`, or where the toolkit likes when that
    // is empty.
    virtual bool openFile(QString& fileName, const QList<FileFilter>& filters, const QString& folder) = 0;
    // Asks before an existing file is replaced; a name typed without the
    // extension `suffix` (no dot; none when empty) gets it added before the
    // question is asked.
    virtual bool saveFile(QString& fileName, const QList<FileFilter>& filters, const QString& folder,
                          const QString& suffix) = 0;
    // Starts on the given colour, with the custom-colour part open.
    virtual bool chooseColor(std::int32_t& bgr) = 0;
    // Screen fonts, no effects such as colour or underline.
    virtual bool chooseFont(FontChoice& font) = 0;
};

} // namespace tess
