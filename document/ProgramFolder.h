#pragma once

#include <QString>
#include <QStringList>

// Which folder the game and the tsn tool treat as the program folder. Run from
// a folder the user may write (a build tree, an unpacked copy), that is the
// executable's own folder, as it always was. Installed for all users, the
// executable's folder is read-only; then each user gets a program folder of
// their own below the per-user data folder, seeded from the shipped one, so
// that Dat, the puzzle menu, the editor's lists and "#" paths keep working and
// a puzzle saved by one user opens for another.
namespace tess {

struct ProgramFolderChoice {
    // The folder to use, with a trailing "/".
    QString appDir;
    // True when appDir is the per-user folder rather than the program's own.
    bool perUser = false;
    // The files copied into the per-user folder by this choice, relative to it.
    QStringList seeded;
};

// The folders and files a per-user program folder is seeded with.
const QStringList& ShippedEntries();

// The folder a base-directory variable (XDG_DATA_HOME, XDG_CONFIG_HOME)
// names: its value when that is an absolute path, else belowHome in home. The
// base-directory rules call a relative value invalid, to be ignored like an
// empty or unset one: taken as it is, it would put the player's files below
// whatever folder the game was started from.
QString BaseDirectory(const QString& value, const QString& home, const QString& belowHome);

// $XDG_DATA_HOME/tessarune/, or $HOME/.local/share/tessarune/ when
// XDG_DATA_HOME is unset or not an absolute path; with a trailing "/".
QString PerUserProgramFolder(const QString& xdgDataHome, const QString& home);

// Whether the current user may create files in dir (a read-only mount counts
// as not writable).
bool IsWritableFolder(const QString& dir);

// Copies into `to` every shipped file of `from` that `to` lacks, keeping the
// relative paths; a file already in `to` is never replaced. The copies belong
// to the user and may be changed. Returns the relative paths copied.
QStringList SeedMissingFiles(const QString& from, const QString& to);

// The decision itself: a writable programDir is used as it is; otherwise
// perUserDir is created and seeded from programDir. When perUserDir cannot be
// created either, programDir is used (its scratch files will then fail the way
// any unwritable folder does).
ProgramFolderChoice ChooseProgramFolder(const QString& programDir, bool programDirWritable,
                                        const QString& perUserDir);

// The same for the running program, from the environment.
ProgramFolderChoice ChooseProgramFolder(const QString& programDir);

} // namespace tess
