/*
 * Turns the program's arguments into a document path and a kind. The arguments are joined into raw
 * text, a path is cut out of it, and the path is classified by its last four characters.
 */
#include "app/CommandLine.h"

#include "base/SystemNames.h"

namespace tess {

QStringList CommandLineArguments(int argc, const char* const* argv) {
    QStringList arguments;
    // The count starts at 1, which skips the program's name.
    for (int i = 1; i < argc; ++i)
        arguments.push_back(NameFromSystem(QByteArray(argv[i])));
    return arguments;
}

QString RawCommandLine(const QStringList& arguments) {
    // Two arguments "a" and "b" give "a b"; one is kept whole.
    return arguments.size() == 1 ? arguments.front() : arguments.join(QLatin1Char(' '));
}

QString ParseCommandLine(const QString& text) {
    if (text.startsWith(QLatin1Char('"'))) {
        const QString rest = text.mid(1);
        const qsizetype end = rest.indexOf(QLatin1Char('"'));
        // With no closing quote, everything after the opening quote is the path.
        return end < 0 ? rest : rest.left(end);
    }
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    // "C:/x.tsn D:/y.tsn" gives "C:/x.tsn".
    if (space >= 0 && text.mid(space + 1).contains(QLatin1Char(':'))) return text.left(space);
    return text;
}

QString DefaultPuzzlePath(const QString& appDir) {
    return appDir + QStringLiteral("TSN/TSN.tsn");
}

PathKind CommandLineDocument(const QStringList& arguments, QString* path) {
    const QString raw = RawCommandLine(arguments);
    *path = raw.isEmpty() ? QString() : ParseCommandLine(raw);
    return path->isEmpty() ? PathKind::Unsupported : ClassifyPath(*path);
}

PathKind ClassifyPath(const QString& path) {
    // The comparison ignores case, so ".TSN" counts as a puzzle.
    const QString tail = path.right(4).toLower();
    if (tail == QStringLiteral(".tsn")) return PathKind::Puzzle;
    if (tail == QStringLiteral(".bmp") || tail == QStringLiteral(".jpg") || tail == QStringLiteral(".gif"))
        return PathKind::Picture;
    return PathKind::Unsupported;
}

} // namespace tess
