#pragma once

#include <QString>
#include <QStringList>

namespace tess {

// The arguments after the program's name, each taken as the system gives it
// (base/SystemNames.h): a file name that is not text names its own file.
QStringList CommandLineArguments(int argc, const char* const* argv);

// The raw command-line text: Linux hands the arguments over already split, so
// several are joined by single spaces, while a single argument (a path with
// spaces that arrived quoted) is taken whole.
QString RawCommandLine(const QStringList& arguments);

// The path of the file to open from the raw command-line text: the text inside a
// leading pair of double quotes; otherwise the whole text, unless the text after
// its first space holds a colon, in which case only the part before that space
// (the first of several full paths).
QString ParseCommandLine(const QString& text);

// What start-up does with a command-line path, by its last four characters.
enum class PathKind { Puzzle, Picture, Unsupported };
PathKind ClassifyPath(const QString& path);

// The file the command line names, in path, and what start-up does with it;
// Unsupported with an empty path when it names none.
PathKind CommandLineDocument(const QStringList& arguments, QString* path);

// The puzzle start-up opens when the command line gives nothing it can open;
// appDir ends in "/".
QString DefaultPuzzlePath(const QString& appDir);

} // namespace tess
