#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tess {

// What an entry of a file list stands for; the file kinds name the extension
// the entry's file has.
enum EntryKind : int {
    EntryNone = 0, // the empty first entry, or the separator
    EntryPuzzle = 1,
    EntryBmp = 2,
    EntryJpg = 3,
    EntryGif = 4,
    EntryMid = 5,
    EntryWav = 6,
    EntryOther = 9, // "その他": a file chosen through the dialog
};

// One line of a file list: what the person reads, its kind, and for a file
// the file's own name in the folder (the extension in whatever letter case the
// disk has it, a byte that is not text as base/SystemNames.h carries it; the
// text shows such a byte as U+FFFD).
struct ListEntry {
    QString text;
    int kind = EntryNone;
    QString fileName;

    bool operator==(const ListEntry&) const = default;
};

// The content of one of the program's file lists (the puzzle menu's list, the
// editor's four media lists) and which entry is selected (-1: none).
struct FileList {
    QList<ListEntry> entries;
    int selected = -1;

    QStringList texts() const;
};

// The disk as the lists see it: the names of the files in a folder, and
// whether a file exists. disk() is the real one; tests may hand in their own.
struct FolderReader {
    std::function<QStringList(const QString& folderPath)> files;
    std::function<bool(const QString& path)> exists;

    static FolderReader disk();
};

// The names of the regular files in a folder (links to them included),
// unsorted: no folders, no devices or pipes, no hidden files. A folder that
// does not exist has none.
QStringList ListFolderFiles(const QString& folderPath);

// Fills list with the files of the media folder appDir + folder whose names end
// in "." and one of the comma-separated extensions (any letter case), each
// extension's files sorted on their own without regard to letter case, and
// selects the entry of current. withOthers adds an empty entry first and the
// separator and "その他" last; a current setting outside the folder then stays
// and shows as "その他". Returns the path the setting is to keep: current when
// it shows as "その他", else the path of the selected entry ("" for none).
QString FillFileList(FileList& list, const QString& appDir, const QString& folder, const QString& extensions,
                     const QString& current, bool withOthers,
                     const FolderReader& disk = FolderReader::disk());

// Asks for a file of the kind the folder holds (the folder "Back", "Bgm1",
// ... is passed); true with the chosen path when the person confirmed.
using ChooseOtherFile = std::function<bool(const QString& folder, QString* chosen)>;

// The path the selected entry of list stands for: "" for none, the separator,
// a vanished file or an empty list; for "その他" the file chosen in the dialog,
// or after a cancel, current when it lies outside the media folder and ""
// when it lies inside.
QString PickListedFile(const FileList& list, const QString& appDir, const QString& folder,
                       const QString& current, const ChooseOtherFile& chooseOther,
                       const FolderReader& disk = FolderReader::disk());

} // namespace tess
