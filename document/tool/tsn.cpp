// tsn: the command-line puzzle tool. It shows and checks puzzle files, makes
// them from pictures with the same rules and defaults as the game's editor,
// and takes the picture out of an editable one. It shares the game's document
// library, so a file it accepts is a file the game opens.

#include "base/MessageKeys.h"
#include "base/PuzzleSettings.h"
#include "base/ReplacingFile.h"
#include "base/SystemNames.h"
#include "document/MediaFile.h"
#include "document/ProgramFolder.h"
#include "document/PuzzleFile.h"
#include "document/PuzzleFormat.h"
#include "document/picture/PictureDecoding.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>

using namespace tess;

namespace {

// Returned when a command ran but failed on its input or output; Check also returns it when any of
// its files fails.
constexpr int kExitFailed = 1;
// Returned for wrong words on the command line; main follows the message with the usage only for
// this status.
constexpr int kExitUsage = 2;

// The game's own texts for the refusals that the editor shows as messages.
const QMap<QString, QString> kRefusalTexts = {
    {msg::Bmp1, QStringLiteral("縦横比が1:3以上の画像は読み込めません")},
    {msg::Bmp2, QStringLiteral("32ドットより小さい画像は読み込めません")},
    {msg::Blind, QStringLiteral("すべてのパネルを？パネルにすることはできません")},
    {msg::Connect, QStringLiteral("すべてのパネルを1つに接合することはできません")},
    {msg::Font, QStringLiteral("フォントサイズは8～72までです")},
};

// The usage, a command's lines at a time: the lines of each command, the
// options of make, and the options every command takes.
struct Command {
    // Matched word for word against the command given on the command line.
    const char* name;
    // Already padded into the usage's columns and ending in a newline, so the lines of several
    // commands can simply be joined.
    const char* lines;
};
// The usage lists the commands in this order.
const Command kCommands[] = {
    {"info", "  tsn info FILE [--json]            show the header and every setting\n"},
    {"check", "  tsn check FILE... [--strict]      exit 0 when every file is a sound puzzle; a puzzle that\n"
              "                                    loads but that no editor would write passes with a\n"
              "                                    warning line for each oddity, and --strict fails it\n"},
    {"make", "  tsn make PICTURE OUT.tsn [options] make a puzzle from a BMP, JPEG or GIF picture\n"},
    {"extract", "  tsn extract FILE OUT              write the picture of an editable puzzle\n"},
};

// The leading newline leaves a blank line between the command lines and this block; kAppDirOption
// starts the same way.
const char kMakeOptions[] = R"(
options of make (defaults are those of a new puzzle in the editor):
  --grid CxR              panels across and down, 3 to 16 each (5x5)
  --no-join               panels do not join when they meet
  --view                  the completed picture may be viewed during play
  --forbid-edit           save the puzzle with editing forbidden
  --fast                  do not decode the picture to check that the puzzle opens
  --back FILE             background picture
  --back-layout MODE      auto, center, stretch or tile (auto)
  --frame-color COLOR     frame colour of the panels (#000000)
  --select-color COLOR    frame colour of the selected panels (#FFFFFF)
  --blind-face N          face of the blind panels, 0 to 5 (0)
  --blind C,R[;C,R...]    blind panels by column and row from 0 (repeatable)
  --group C,R;C,R[;...]   panels glued into one group from the start (repeatable)
  --bgm1 FILE             play music (MIDI)
  --bgm2 FILE             completion music (MIDI)
  --wave FILE             sound effect (WAVE)
  --message TEXT          completion message, shown on completion; \n breaks a line
  --message-file FILE     the same, from a UTF-8 text file
  --font NAME             message font (ＭＳ Ｐゴシック)
  --font-size N           8 to 72 points (24)
  --bold, --italic        message font style
  --text-place H,V        left/center/right, top/middle/bottom (center,middle)
  --text-style STYLE      normal, shadow, outline or relief (normal)
  --thick-outline         thick outline for the outline style
  --text-color COLOR      message colour 1 (#FFFFFF)
  --text-color2 COLOR     message colour 2 (#000000)
COLOR is #RRGGBB, or the decimal value a puzzle file stores (0x00BBGGRR).
)";

const char kAppDirOption[] = R"(
common options:
  --appdir DIR            program folder for "#" paths (the folder of tsn, or
                          ~/.local/share/tessarune when that cannot be written)
)";
// Added to the usage only for the commands that write a file (Writes).
const char kForceOption[] =
    "  --force                 replace whatever is at the output name (make, extract)\n";
const char kHelpOption[] = "  --help, -h              show the usage (of the command when one is named)\n";

// The empty command stands for the usage of every command, which lists --force too; AddOptions
// uses the same test to decide whether --force is accepted at all.
bool Writes(const QString& command) {
    return command.isEmpty() || command == u"make" || command == u"extract";
}

// The usage of one command, or of all when command names none of them.
QByteArray Usage(const QString& command) {
    // True only when command is one of kCommands; "help", an empty word or an unknown word gives
    // the usage of every command. For example, Usage("info") gives the info line, the common
    // options and --help, with neither make's options nor --force.
    const bool one = std::any_of(std::begin(kCommands), std::end(kCommands),
                                 [&](const Command& c) { return command == QLatin1String(c.name); });
    QByteArray usage = "usage:\n";
    for (const Command& c : kCommands)
        if (!one || command == QLatin1String(c.name)) usage += c.lines;
    if (!one || command == u"make") usage += kMakeOptions;
    usage += kAppDirOption;
    if (!one || Writes(command)) usage += kForceOption;
    return usage + kHelpOption;
}

// Names that are not text are shown with replacement marks.
void Print(FILE* to, const QString& text) {
    // Each call writes exactly one line, as UTF-8.
    std::fputs(ShownName(text).toUtf8().constData(), to);
    std::fputc('\n', to);
}

// A failure of the command: its message goes to stderr and the command ends
// with the given exit status.
struct Failure {
    // The status main returns for it; kExitUsage also makes main print the usage after the
    // message.
    int status;
    QString message;
};

// Wrong words on the command line; the usage of the command follows the message.
Failure UsageError(const QString& message) {
    // Callers throw what this returns, so main (or Check, for one file) catches it as any other
    // Failure.
    return {kExitUsage, message};
}

// The program folder "#" paths are relative to: --appdir, else the game's own
// rule (the tool's folder, or the user's program folder when that is read-only).
QString AppDirFrom(const QCommandLineParser& p) {
    // Without --appdir the game's own choice of folder is taken as it comes.
    if (!p.isSet(QStringLiteral("appdir")))
        return ChooseProgramFolder(QCoreApplication::applicationDirPath()).appDir;
    const QFileInfo info(p.value(QStringLiteral("appdir")));
    // Empty when the folder does not exist, and a folder that is not there yet is then named by
    // its cleaned absolute path; either way a '/' is appended.
    const QString canonical = info.canonicalFilePath();
    return (canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical) + u'/';
}

// Only a regular file is read, and never more than maxBytes: a pipe or a
// device named on the command line is refused at once.
QByteArray ReadFile(const QString& path, qint64 maxBytes = kMaxPuzzleFileBytes) {
    QString why;
    // The default limit is that of a puzzle file; make reads its picture with the picture limit
    // and the message file with one mebibyte.
    const std::optional<QByteArray> bytes = ReadRegularFile(path, maxBytes, &why);
    // The reason ReadRegularFile gives becomes the whole message, with exit status 1.
    if (!bytes) throw Failure{kExitFailed, why};
    return *bytes;
}

// Anything at the name counts as there, a link that leads nowhere too:
// without --force nothing is replaced.
bool Exists(const QString& path) {
    struct stat st {};
    // lstat does not follow a symbolic link, so the link itself counts, wherever it leads.
    return ::lstat(SystemName(path).constData(), &st) == 0;
}

void WriteOutput(const QString& path, const QByteArray& bytes, bool force) {
    // Checked before anything is written, so without --force an existing name is left as it is.
    if (!force && Exists(path))
        throw Failure{kExitFailed, QStringLiteral("%1 exists; use --force to replace it").arg(path)};
    QString why;
    // Any failure of the write becomes the command's failure with the reason ReplaceFile gives.
    if (!ReplaceFile(path, bytes, FileKind::Kept, &why)) throw Failure{kExitFailed, why};
}

DecodedPuzzle Decode(const QString& path, const QString& appDir,
                     PictureReading reading = PictureReading::Decode) {
    // Decoded against default settings; by default the picture is decoded too, which Check and
    // Extract rely on, while Info asks for the header only.
    DecodedPuzzle d = DecodePuzzle(ReadFile(path), appDir, PuzzleSettings{}, reading);
    // Every status other than Ok fails, with the file name, the message key of the status and the
    // reason.
    if (d.status != LoadStatus::Ok)
        throw Failure{kExitFailed, QStringLiteral("%1: %2: %3").arg(path, MessageKey(d.status), d.reason)};
    return d;
}

QString ColourText(std::int32_t v) {
    // A puzzle file stores 0x00BBGGRR; a value outside 0 to 0xFFFFFF is no such colour and is
    // shown as its number.
    if (v < 0 || v > 0xFFFFFF) return QString::number(v);
    // Red is the low byte: a stored 255 (0x0000FF) gives r = 0xFF and so "#FF0000".
    const int r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF;
    return QStringLiteral("#%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// The stored text of a media key as the file has it (the last of its lines).
QString StoredValue(const DecodedPuzzle& d, const QString& key) {
    // Empty when the key is absent.
    QString value;
    for (const auto& [k, v] : d.keyLines)
        if (k == key) value = v;
    return value;
}

QJsonValue PathJson(const DecodedPuzzle& d, const QString& key, const QString& appDir) {
    const QString stored = StoredValue(d, key);
    // An absent key and one stored empty both give null.
    if (stored.isEmpty()) return QJsonValue::Null;
    const QString path = ResolveStoredPath(stored, appDir);
    return QJsonObject{
        {"stored", stored}, {"path", path}, {"exists", !FromStoredPath(stored, appDir).isEmpty()}};
}

// Each blind panel as [column, row], listed row by row; BlindTable takes the row first.
QJsonArray BlindJson(const PuzzleSettings& s) {
    QJsonArray panels;
    for (int r = 0; r < s.Py; ++r)
        for (int c = 0; c < s.Px; ++c)
            if (s.BlindTable(r, c) != 0) panels.append(QJsonArray{c, r});
    return panels;
}

// One array per row of the group number of each panel; ApplyGroups numbers groups from 1, and
// treats 0 as a panel in no group.
QJsonArray ConnectJson(const PuzzleSettings& s) {
    QJsonArray rows;
    for (int r = 0; r < s.Py; ++r) {
        QJsonArray row;
        for (int c = 0; c < s.Px; ++c)
            row.append(s.ConnectTable(r, c));
        rows.append(row);
    }
    return rows;
}

QJsonObject InfoJson(const QString& file, const DecodedPuzzle& d, const QString& appDir) {
    const PuzzleSettings& s = d.settings;
    // The flags are taken from the parsed settings, the grid and record counts from the header as
    // read.
    const QJsonObject header{
        {"px", d.header.px},
        {"py", d.header.py},
        {"viewAllowed", s.ViewAllowed},
        {"joint", s.Joint},
        {"textFlg", s.TextFlg},
        {"editAllowed", s.EditAllowed},
        {"settingsRecords", d.header.settingsRecords},
        {"pictureRecords", d.header.pictureRecords},
    };
    // With HeaderOnly, as Info reads it, the size is the one the picture's header gives.
    const QJsonObject picture{
        {"format", QString::fromLatin1(d.pictureFormat)},
        {"width", d.pictureSize.width()},
        {"height", d.pictureSize.height()},
        {"bytes", d.pictureBytes.size()},
    };
    const QJsonObject settings{
        {"BACK", PathJson(d, QStringLiteral("BACK"), appDir)},
        {"BACKMODE", s.BackMode},
        {"FC1", s.FC1},
        {"FC2", s.FC2},
        {"BGM1", PathJson(d, QStringLiteral("BGM1"), appDir)},
        {"BGM2", PathJson(d, QStringLiteral("BGM2"), appDir)},
        {"WAVE", PathJson(d, QStringLiteral("WAVE"), appDir)},
        {"BLIND", BlindJson(s)},
        {"BLINDNO", s.BlindNo},
        {"CONNECT", ConnectJson(s)},
        {"FONTNAME", s.FontName},
        {"FONTSIZE", s.FontSize},
        {"FONTBOLD", s.FontBold},
        {"FONTITALIC", s.FontItalic},
        {"TEXTPOS1", s.TextPos1},
        {"TEXTPOS2", s.TextPos2},
        {"TEXTPATTERN", s.TextPattern},
        {"TEXTTRIM", s.TextTrim},
        {"TEXTCOLOR1", s.TextColor1},
        {"TEXTCOLOR2", s.TextColor2},
        {"TEXT", s.MessageText},
    };
    // The file name goes through ShownName, so a name that is not text is still valid JSON.
    return QJsonObject{
        {"file", ShownName(file)}, {"header", header}, {"picture", picture}, {"settings", settings}};
}

QString YesNo(bool v) {
    return v ? QStringLiteral("yes") : QStringLiteral("no");
}

void PrintInfo(const QString& file, const DecodedPuzzle& d, const QString& appDir) {
    const PuzzleSettings& s = d.settings;
    // A width of -14 pads the name on the right to fourteen characters, lining the values up.
    const auto row = [](const QString& name, const QString& value) {
        Print(stdout, QStringLiteral("  %1 %2").arg(name, -14).arg(value));
    };
    Print(stdout, file);
    Print(stdout, QStringLiteral("header"));
    row(QStringLiteral("grid"), QStringLiteral("%1 x %2 panels").arg(s.Px).arg(s.Py));
    row(QStringLiteral("view allowed"), YesNo(s.ViewAllowed));
    row(QStringLiteral("joining"), YesNo(s.Joint));
    row(QStringLiteral("message shown"), YesNo(s.TextFlg));
    row(QStringLiteral("edit allowed"), YesNo(s.EditAllowed));
    row(QStringLiteral("settings"), QStringLiteral("%1 records").arg(d.header.settingsRecords));
    row(QStringLiteral("picture"), QStringLiteral("%1 records: %2, %3 x %4 pixels")
                                       .arg(d.header.pictureRecords)
                                       .arg(QString::fromLatin1(d.pictureFormat).toUpper())
                                       .arg(d.pictureSize.width())
                                       .arg(d.pictureSize.height()));
    Print(stdout, QStringLiteral("settings"));
    const QMap<QString, std::int32_t> colours = {
        {QStringLiteral("FC1"), s.FC1},
        {QStringLiteral("FC2"), s.FC2},
        {QStringLiteral("TEXTCOLOR1"), s.TextColor1},
        {QStringLiteral("TEXTCOLOR2"), s.TextColor2},
    };
    const QStringList media = {QStringLiteral("BACK"), QStringLiteral("BGM1"), QStringLiteral("BGM2"),
                               QStringLiteral("WAVE")};
    // Every key line the file holds, in the file's order, with its value exactly as stored.
    for (const auto& [key, value] : d.keyLines) {
        QString note;
        // A media path with a value is followed by the path it resolves to, and "(missing)" when
        // no file is found there.
        if (media.contains(key) && !value.isEmpty())
            note =
                QStringLiteral("  -> %1%2")
                    .arg(ResolveStoredPath(value, appDir),
                         FromStoredPath(value, appDir).isEmpty() ? QStringLiteral(" (missing)") : QString());
        else if (colours.contains(key))
            note = QStringLiteral("  (%1)").arg(ColourText(colours.value(key)));
        row(key, QStringLiteral("\"%1\"%2").arg(value, note));
    }
    Print(stdout, QStringLiteral("message"));
    // The message is stored with CRLF line breaks (ApplyMessage writes them so), so each of its
    // lines is printed indented on a line of its own.
    for (const QString& line : s.MessageText.split(QStringLiteral("\r\n")))
        Print(stdout, QStringLiteral("  ") + line);
}

int Info(const QCommandLineParser& p, const QStringList& args) {
    // Exactly one file; any other count is a usage error.
    if (args.size() != 1) throw UsageError(QStringLiteral("info takes one puzzle file"));
    const QString appDir = AppDirFrom(p);
    // Info shows the picture's size, which its header gives; check decodes it.
    const DecodedPuzzle d = Decode(args[0], appDir, PictureReading::HeaderOnly);
    if (p.isSet(QStringLiteral("json")))
        Print(stdout, QString::fromUtf8(QJsonDocument(InfoJson(args[0], d, appDir)).toJson()).trimmed());
    else
        PrintInfo(args[0], d, appDir);
    return 0;
}

// What a puzzle that loads may still hold that no editor would write, one
// line each.
QStringList Warnings(const DecodedPuzzle& d, const QString& appDir) {
    const PuzzleSettings& s = d.settings;
    QStringList warnings;
    int blind = 0;
    // Starts true only when the first panel is in a group, and stays true only while every panel
    // has that same group number: a 3 x 3 grid all in group 1 warns, one with any panel in no
    // group does not.
    bool oneGroup = s.ConnectTable(0, 0) != 0;
    for (int r = 0; r < s.Py; ++r)
        for (int c = 0; c < s.Px; ++c) {
            // Counted across the whole grid; a warning follows only when every panel is blind, the
            // case make refuses.
            blind += s.BlindTable(r, c) != 0;
            oneGroup = oneGroup && s.ConnectTable(r, c) == s.ConnectTable(0, 0);
        }
    if (oneGroup)
        warnings << QStringLiteral("every panel is in one group, so the puzzle is solved on opening");
    if (blind == s.Px * s.Py) warnings << QStringLiteral("every panel is blind");
    // The same range make enforces with the editor's refusal for --font-size.
    if (s.FontSize < 8 || s.FontSize > 72)
        warnings << QStringLiteral("the font size %1 is outside 8 to 72").arg(s.FontSize);
    // The four text styles make offers, normal to relief, are 0 to 3.
    if (s.TextPattern < 0 || s.TextPattern > 3)
        warnings << QStringLiteral("the text pattern %1 is outside 0 to 3").arg(s.TextPattern);
    // The same size rules make refuses a picture by, with the game's own text for the refusal.
    const QString refusal = PictureRefusalKey(d.pictureSize);
    if (!refusal.isEmpty())
        warnings << QStringLiteral("the picture is %1 x %2 pixels: %3")
                        .arg(d.pictureSize.width())
                        .arg(d.pictureSize.height())
                        .arg(kRefusalTexts.value(refusal));
    // A media path that names something the game will not read: it plays
    // without it, as without a missing file.
    for (const char* key : {"BACK", "BGM1", "BGM2", "WAVE"}) {
        const MediaLookup media = LookUpStoredPath(StoredValue(d, QLatin1String(key)), appDir);
        // Only a path that names something other than a regular file, or lies outside the program
        // folder, warns.
        if (media.state == MediaState::NotRegular || media.state == MediaState::OutsideProgramFolder)
            warnings << QStringLiteral("%1 names %2, which is %3; the game reads it as missing")
                            .arg(QLatin1String(key), media.path, MediaProblem(media));
    }
    return warnings;
}

int Check(const QCommandLineParser& p, const QStringList& args) {
    if (args.isEmpty()) throw UsageError(QStringLiteral("check takes one or more puzzle files"));
    // Outside the loop: a bad --appdir fails the whole command, not one file.
    const QString appDir = AppDirFrom(p);
    const bool strict = p.isSet(QStringLiteral("strict"));
    int status = 0;
    for (const QString& file : args) {
        // A failure of one file is reported and the next file is still checked.
        try {
            const DecodedPuzzle d = Decode(file, appDir);
            const QStringList warnings = Warnings(d, appDir);
            for (const QString& w : warnings)
                Print(stderr, QStringLiteral("%1: warning: %2").arg(file, w));
            if (strict && !warnings.isEmpty()) {
                Print(stderr, QStringLiteral("%1: warnings fail the check (--strict)").arg(file));
                // A file failed by --strict gets no "ok" line.
                status = kExitFailed;
                continue;
            }
            Print(stdout, QStringLiteral("%1: ok").arg(file));
        } catch (const Failure& f) {
            Print(stderr, f.message);
            // The status is that of the last failure, and stays 0 only when every file passes.
            status = f.status;
        }
    }
    return status;
}

int Extract(const QCommandLineParser& p, const QStringList& args) {
    if (args.size() != 2) throw UsageError(QStringLiteral("extract takes a puzzle file and an output file"));
    // The puzzle is decoded in full, picture included, before anything is written.
    const DecodedPuzzle d = Decode(args[0], AppDirFrom(p));
    // A puzzle saved with editing forbidden keeps its picture: nothing is written.
    if (!d.settings.EditAllowed)
        throw Failure{
            kExitFailed,
            QStringLiteral("%1 was saved with editing forbidden; its picture stays inside").arg(args[0])};
    // The picture's bytes go out as the puzzle stores them, not re-encoded.
    WriteOutput(args[1], d.pictureBytes, p.isSet(QStringLiteral("force")));
    return 0;
}

// --- make -------------------------------------------------------------------

int Choice(const QString& value, const QStringList& names, const QString& option) {
    // A name is matched after trimming and lowering, so "Stretch" gives 2 among auto, center,
    // stretch and tile.
    const qsizetype named = names.indexOf(value.trimmed().toLower());
    if (named >= 0) return static_cast<int>(named);
    bool ok = false;
    const int n = value.toInt(&ok);
    // A number is taken as the index itself: "2" gives 2, while "4" among four names is refused.
    if (ok && n >= 0 && n < names.size()) return n;
    throw UsageError(QStringLiteral("--%1 takes one of %2").arg(option, names.join(QStringLiteral(", "))));
}

int Number(const QString& value, int lo, int hi, const QString& option) {
    bool ok = false;
    // Both bounds are inclusive: --grid takes 3 and 16.
    const int n = value.trimmed().toInt(&ok);
    if (!ok || n < lo || n > hi)
        throw UsageError(QStringLiteral("--%1 takes a number from %2 to %3").arg(option).arg(lo).arg(hi));
    return n;
}

std::int32_t Colour(const QString& value, const QString& option) {
    const QString v = value.trimmed();
    bool ok = false;
    // Exactly "#" and six hex digits; any other text is read as a decimal number.
    if (v.startsWith(u'#') && v.size() == 7) {
        const uint rgb = v.mid(1).toUInt(&ok, 16);
        if (ok)
            return static_cast<std::int32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
    } else {
        const int n = v.toInt(&ok);
        // A decimal value is stored as it is given; ColourText shows one outside 0 to 0xFFFFFF as
        // its number.
        if (ok) return n;
    }
    throw UsageError(QStringLiteral("--%1 takes a colour as #RRGGBB or a decimal value").arg(option));
}

// Panels named as "C,R;C,R;...", each inside the grid.
QList<QPoint> Panels(const QString& value, const PuzzleSettings& s, const QString& option) {
    QList<QPoint> panels;
    // Empty items are skipped, so "1,1;" is the one panel 1,1.
    for (const QString& item : value.split(u';', Qt::SkipEmptyParts)) {
        const QStringList cr = item.split(u',');
        bool okC = false, okR = false;
        const int c = cr.value(0).trimmed().toInt(&okC);
        const int r = cr.value(1).trimmed().toInt(&okR);
        // Each item must be exactly two whole numbers inside the grid as set so far, which is why
        // --grid is applied before --blind and --group.
        if (cr.size() != 2 || !okC || !okR || c < 0 || c >= s.Px || r < 0 || r >= s.Py)
            throw UsageError(QStringLiteral("--%1: \"%2\" is not a column,row inside the %3 x %4 grid")
                                 .arg(option, item)
                                 .arg(s.Px)
                                 .arg(s.Py));
        panels.append(QPoint(c, r));
    }
    return panels;
}

// A refusal the editor would show as one of its messages.
Failure Refusal(const QString& key) {
    // Fails with exit status 1 and the editor's message for the key, without the usage.
    return {kExitFailed, kRefusalTexts.value(key)};
}

QString MediaPath(const QString& file, const QString& option) {
    // Only a regular file is resolved; realpath also resolves links and relative parts, and any
    // failure of either is reported as no file.
    char* canonical = IsRegularFile(file) ? ::realpath(SystemName(file).constData(), nullptr) : nullptr;
    if (!canonical) throw Failure{kExitFailed, QStringLiteral("--%1: no file %2").arg(option, file)};
    const QString path = NameFromSystem(QByteArray(canonical));
    // realpath allocates its result with malloc, so it is freed here once copied.
    std::free(canonical);
    return path;
}

void ApplyBlinds(const QCommandLineParser& p, PuzzleSettings& s) {
    // Every --blind given adds to the same table; a panel named twice stays blind.
    for (const QString& value : p.values(QStringLiteral("blind")))
        for (const QPoint& panel : Panels(value, s, QStringLiteral("blind")))
            s.BlindTable(panel.y(), panel.x()) = 1;
    // Counted over the whole table, panels set by the defaults included, after every option is
    // applied.
    int blind = 0;
    for (int r = 0; r < s.Py; ++r)
        for (int c = 0; c < s.Px; ++c)
            blind += s.BlindTable(r, c) != 0;
    if (blind == s.Px * s.Py) throw Refusal(msg::Blind);
}

// Each group must hold at least two panels, all reachable from one another
// through side neighbours of the group, and no panel may be in two groups.
void ApplyGroups(const QCommandLineParser& p, PuzzleSettings& s) {
    const QStringList groups = p.values(QStringLiteral("group"));
    // Groups are numbered 1 up in the order given, so the count is bounded before any is numbered.
    if (groups.size() > 255) throw UsageError(QStringLiteral("at most 255 groups"));
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QList<QPoint> panels = Panels(groups[g], s, QStringLiteral("group"));
        const auto number = static_cast<std::int16_t>(g + 1);
        for (const QPoint& panel : panels) {
            // A panel already numbered is in another group, or named twice in this one: the first
            // naming numbers it, the second finds it taken.
            if (s.ConnectTable(panel.y(), panel.x()) != 0)
                throw UsageError(
                    QStringLiteral("--group: panel %1,%2 is in two groups").arg(panel.x()).arg(panel.y()));
            s.ConnectTable(panel.y(), panel.x()) = number;
        }
        // From the group's first panel, each panel reached adds its side neighbours in the group,
        // and the list is scanned while it grows: "0,0;1,0;1,1" reaches all three, while "0,0;1,1"
        // reaches only 0,0 and is refused.
        QList<QPoint> reached{panels.value(0)};
        for (qsizetype i = 0; i < reached.size(); ++i)
            for (const QPoint& q : panels)
                if ((q - reached[i]).manhattanLength() == 1 && !reached.contains(q)) reached.append(q);
        // A group with no panels starts from QPoint(0,0) and is refused here too, as fewer than
        // two panels.
        if (panels.size() < 2 || reached.size() != panels.size())
            throw UsageError(QStringLiteral("--group \"%1\" is not two or more panels joined side by side")
                                 .arg(groups[g]));
        // A group holding every panel would leave the puzzle solved, as the editor refuses.
        if (panels.size() == s.Px * s.Py) throw Refusal(msg::Connect);
    }
}

void ApplyMessage(const QCommandLineParser& p, PuzzleSettings& s) {
    QString message;
    // --message is used when both are given; --message-file is then not read.
    if (p.isSet(QStringLiteral("message"))) {
        message = p.value(QStringLiteral("message"));
        // The two characters backslash and n become a line break, as the usage says.
        message.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    } else if (p.isSet(QStringLiteral("message-file"))) {
        message = QString::fromUtf8(ReadFile(p.value(QStringLiteral("message-file")), qint64(1) << 20));
        // One final newline, as a text file usually ends with, is not part of the message.
        if (message.endsWith(u'\n')) message.chop(1);
    } else {
        return;
    }
    // Breaks are first brought to LF and then all made CRLF, so both styles end the same without
    // doubling: "a\r\nb\nc" becomes "a\r\nb\r\nc".
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    message.replace(u'\n', QStringLiteral("\r\n"));
    s.MessageText = message;
    // The message is shown only when one is given; otherwise TextFlg keeps its default.
    s.TextFlg = true;
}

void ApplyText(const QCommandLineParser& p, PuzzleSettings& s) {
    ApplyMessage(p, s);
    if (p.isSet(QStringLiteral("font"))) s.FontName = p.value(QStringLiteral("font"));
    if (p.isSet(QStringLiteral("font-size"))) {
        bool ok = false;
        s.FontSize = p.value(QStringLiteral("font-size")).trimmed().toInt(&ok);
        // An unreadable or out-of-range size fails with the editor's own refusal, not the usage.
        if (!ok || s.FontSize < 8 || s.FontSize > 72) throw Refusal(msg::Font);
    }
    // Set whether or not given: absent, each of these is off.
    s.FontBold = p.isSet(QStringLiteral("bold"));
    s.FontItalic = p.isSet(QStringLiteral("italic"));
    if (p.isSet(QStringLiteral("text-place"))) {
        // Exactly two words, horizontal then vertical, each one of three names or its index.
        const QStringList hv = p.value(QStringLiteral("text-place")).split(u',');
        if (hv.size() != 2) throw UsageError(QStringLiteral("--text-place takes H,V"));
        s.TextPos1 = Choice(hv[0], {"left", "center", "right"}, QStringLiteral("text-place"));
        s.TextPos2 = Choice(hv[1], {"top", "middle", "bottom"}, QStringLiteral("text-place"));
    }
    if (p.isSet(QStringLiteral("text-style")))
        s.TextPattern = Choice(p.value(QStringLiteral("text-style")),
                               {"normal", "shadow", "outline", "relief"}, QStringLiteral("text-style"));
    // Likewise off unless given.
    s.TextTrim = p.isSet(QStringLiteral("thick-outline")) ? 1 : 0;
    if (p.isSet(QStringLiteral("text-color")))
        s.TextColor1 = Colour(p.value(QStringLiteral("text-color")), QStringLiteral("text-color"));
    if (p.isSet(QStringLiteral("text-color2")))
        s.TextColor2 = Colour(p.value(QStringLiteral("text-color2")), QStringLiteral("text-color2"));
}

int Make(const QCommandLineParser& p, const QStringList& args) {
    if (args.size() != 2) throw UsageError(QStringLiteral("make takes a picture and an output file"));
    const QString appDir = AppDirFrom(p);
    // Read with the picture limit, which is not the puzzle file's.
    const QByteArray picture = ReadFile(args[0], kMaxPictureFileBytes);
    // The size rules need the picture's size only: its header gives it, and
    // the picture goes into the puzzle as the bytes of its file.
    QSize size;
    QByteArray format;
    QString why;
    // Only the header is read: the format and size, and nothing is decoded.
    if (!ProbePicture(picture, &size, &format, &why))
        throw Failure{kExitFailed, args[0] + QStringLiteral(": ") + why};
    const QString refusal = PictureRefusalKey(size);
    // The picture's size is held to the editor's rules before any option is read.
    if (!refusal.isEmpty()) throw Refusal(refusal);

    // A new puzzle made right after start-up: 5 x 5 panels that join.
    PuzzleSettings s = NewPuzzleSettings(PuzzleSettings{});
    if (p.isSet(QStringLiteral("grid"))) {
        // Lowered first, so "5X5" is read as "5x5".
        const QStringList cr = p.value(QStringLiteral("grid")).toLower().split(u'x');
        if (cr.size() != 2) throw UsageError(QStringLiteral("--grid takes CxR, such as 5x5"));
        s.Px = Number(cr[0], 3, 16, QStringLiteral("grid"));
        s.Py = Number(cr[1], 3, 16, QStringLiteral("grid"));
    }
    // Joining is on unless --no-join, and viewing off unless --view, whatever the defaults hold.
    s.Joint = !p.isSet(QStringLiteral("no-join"));
    s.ViewAllowed = p.isSet(QStringLiteral("view"));
    if (p.isSet(QStringLiteral("back")))
        s.Back = MediaPath(p.value(QStringLiteral("back")), QStringLiteral("back"));
    if (p.isSet(QStringLiteral("back-layout")))
        s.BackMode = Choice(p.value(QStringLiteral("back-layout")), {"auto", "center", "stretch", "tile"},
                            QStringLiteral("back-layout"));
    if (p.isSet(QStringLiteral("frame-color")))
        s.FC1 = Colour(p.value(QStringLiteral("frame-color")), QStringLiteral("frame-color"));
    if (p.isSet(QStringLiteral("select-color")))
        s.FC2 = Colour(p.value(QStringLiteral("select-color")), QStringLiteral("select-color"));
    if (p.isSet(QStringLiteral("blind-face")))
        s.BlindNo = Number(p.value(QStringLiteral("blind-face")), 0, 5, QStringLiteral("blind-face"));
    for (const char* media : {"bgm1", "bgm2", "wave"}) {
        const QString option = QLatin1String(media);
        if (!p.isSet(option)) continue;
        // The field for this option, written through the reference.
        QString& field = option == u"bgm1" ? s.Bgm1 : option == u"bgm2" ? s.Bgm2 : s.Wave;
        field = MediaPath(p.value(option), option);
    }
    // After --grid, as Panels checks each panel against the grid's size.
    ApplyBlinds(p, s);
    ApplyGroups(p, s);
    ApplyText(p, s);

    // The puzzle may be edited unless --forbid-edit is given.
    const bool makeFlg = !p.isSet(QStringLiteral("forbid-edit"));
    // Fails with the reason EncodeSettingsText gives; appDir decides how paths are stored.
    const std::optional<QByteArray> text = EncodeSettingsText(s, appDir, &why);
    if (!text) throw Failure{kExitFailed, why};
    const std::optional<QByteArray> file = EncodePuzzle(s, makeFlg, *text, picture);
    // Empty when the picture cannot fit in a puzzle file.
    if (!file) throw Failure{kExitFailed, QStringLiteral("the picture is too large for a puzzle file")};
    // A header can promise a picture its data does not hold: the puzzle is
    // read back as the game reads it, so that a made puzzle is one that opens.
    if (!p.isSet(QStringLiteral("fast"))) {
        // Decoded in full, picture included, against default settings; any status other than Ok
        // fails before anything is written.
        const DecodedPuzzle d = DecodePuzzle(*file, appDir, PuzzleSettings{});
        if (d.status != LoadStatus::Ok) throw Failure{kExitFailed, args[0] + QStringLiteral(": ") + d.reason};
    }
    // Without --force an existing name is refused only now, after every check has passed.
    WriteOutput(args[1], *file, p.isSet(QStringLiteral("force")));
    // The summary gives the picture's size as its header gave it.
    Print(stdout, QStringLiteral("%1: %2 x %3 panels, %4 %5 x %6")
                      .arg(args[1])
                      .arg(s.Px)
                      .arg(s.Py)
                      .arg(QString::fromLatin1(format).toUpper())
                      .arg(size.width())
                      .arg(size.height()));
    return 0;
}

// Only the options of the named command are added, so another command's option fails the parse as
// unknown, and main reports it as a usage error.
void AddOptions(QCommandLineParser& p, const QString& command) {
    p.addOption({QStringLiteral("appdir"), QString(), QStringLiteral("dir")});
    p.addOption({{QStringLiteral("help"), QStringLiteral("h")}, QString()});
    if (command == u"info") p.addOption({QStringLiteral("json"), QString()});
    if (command == u"check") p.addOption({QStringLiteral("strict"), QString()});
    if (Writes(command)) p.addOption({QStringLiteral("force"), QString()});
    if (command != u"make") return;
    // Flags take no value.
    for (const char* flag : {"no-join", "view", "forbid-edit", "bold", "italic", "thick-outline", "fast"})
        p.addOption({QLatin1String(flag), QString()});
    // These take a value each; --blind and --group may be given several times.
    for (const char* valued : {"grid", "back", "back-layout", "frame-color", "select-color", "blind-face",
                               "blind", "group", "bgm1", "bgm2", "wave", "message", "message-file", "font",
                               "font-size", "text-place", "text-style", "text-color", "text-color2"})
        p.addOption({QLatin1String(valued), QString(), QStringLiteral("value")});
}

} // namespace

int main(int argc, char** argv) {
    // The application must exist before AppDirFrom asks it for the program's folder.
    const QCoreApplication app(argc, argv);
    // The words as the system gives them: a file name that is not text
    // names its own file.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.push_back(NameFromSystem(QByteArray(argv[i])));
    // Empty when no command is given, which is then refused as unknown.
    const QString command = args.value(1);
    const QMap<QString, int (*)(const QCommandLineParser&, const QStringList&)> commands = {
        {QStringLiteral("info"), Info},
        {QStringLiteral("check"), Check},
        {QStringLiteral("make"), Make},
        {QStringLiteral("extract"), Extract},
    };
    // The help word in place of a command gives the usage of every command, with status 0.
    if (command == u"help" || command == u"--help" || command == u"-h") {
        std::fputs(Usage(QString()).constData(), stdout);
        return 0;
    }
    try {
        // An unknown command fails with the usage of every command, as Usage finds no command of
        // that name.
        if (!commands.contains(command))
            throw UsageError(QStringLiteral("unknown command \"%1\"").arg(command));
        // The command word goes, so the parser sees the program name, then the command's options
        // and arguments.
        args.removeAt(1);
        QCommandLineParser parser;
        AddOptions(parser, command);
        if (!parser.parse(args)) throw UsageError(parser.errorText());
        // --help after a command gives that command's usage only.
        if (parser.isSet(QStringLiteral("help"))) {
            std::fputs(Usage(command).constData(), stdout);
            return 0;
        }
        // The positional arguments are the command's own, the program name and command word
        // excluded.
        return commands.value(command)(parser, parser.positionalArguments());
    } catch (const Failure& f) {
        // Failures reach here prefixed with "tsn: "; those Check catches for a single file are
        // printed without it.
        Print(stderr, QStringLiteral("tsn: ") + f.message);
        // Only a usage error is followed by the usage, that of the command given.
        if (f.status == kExitUsage) std::fputs(Usage(command).constData(), stderr);
        return f.status;
    }
}
