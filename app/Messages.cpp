/*
 * Builds the texts of the game's message boxes and its play statistics. StoredText maps a key to a
 * style character followed by a text. It uses a static catalogue of Japanese source texts,
 * translated at each lookup, and builds the About and properties texts on the spot. LookUpMessage
 * then splits off that character and turns it into a style code with StyleOf. PlayLines and
 * PlayTimeText format the time, the moves and the record shown under the properties.
 */
#include "app/Messages.h"

#include "base/MessageKeys.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>

namespace tess {

namespace {

// Lines are joined with CR LF, the same break the catalogue's multi-line texts hold.
const QString kCrLf = QStringLiteral("\r\n");

// The catalogue's texts are looked up in the interface's language each time,
// under this context.
constexpr char kContext[] = "tess::Messages";

// Every QT_TRANSLATE_NOOP context in this file must equal kContext; otherwise the lookup misses
// and the Japanese source is shown.
QString Tr(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

// Five lines, with no break after the last. For example, a Px of 4 and a Py of 3 give the first
// line ピース: 4 x 3.
QString PropertiesText(const PuzzleSettings& s) {
    const auto yesNo = [](bool on) {
        return on ? Tr(QT_TRANSLATE_NOOP("tess::Messages", "あり"))
                  : Tr(QT_TRANSLATE_NOOP("tess::Messages", "なし"));
    };
    return Tr(QT_TRANSLATE_NOOP("tess::Messages", "ピース: %1 x %2")).arg(s.Px).arg(s.Py) + kCrLf +
           Tr(QT_TRANSLATE_NOOP("tess::Messages", "完成図表示: ")) + yesNo(s.ViewAllowed) + kCrLf +
           Tr(QT_TRANSLATE_NOOP("tess::Messages", "パネル結合: ")) +
           (s.Joint ? Tr(QT_TRANSLATE_NOOP("tess::Messages", "する"))
                    : Tr(QT_TRANSLATE_NOOP("tess::Messages", "しない"))) +
           kCrLf + Tr(QT_TRANSLATE_NOOP("tess::Messages", "メッセージ: ")) + yesNo(s.TextFlg) + kCrLf +
           Tr(QT_TRANSLATE_NOOP("tess::Messages", "編集: ")) +
           (s.EditAllowed ? Tr(QT_TRANSLATE_NOOP("tess::Messages", "可"))
                          : Tr(QT_TRANSLATE_NOOP("tess::Messages", "不可")));
}

} // namespace

QString PlayTimeText(qint64 ms) {
    // Negative times count as 0 and leftover milliseconds are dropped: 3725400 ms is 3725 s, so h
    // is 1, m is 2 and sec is 5, shown as 1時間2分5秒.
    const qint64 seconds = std::max<qint64>(ms, 0) / 1000;
    const qint64 h = seconds / 3600, m = seconds / 60 % 60, sec = seconds % 60;
    // Once hours show, zero minutes and seconds still show: 3600000 ms gives 1時間0分0秒. Under a
    // minute, only the seconds show.
    if (h > 0) return Tr(QT_TRANSLATE_NOOP("tess::Messages", "%1時間%2分%3秒")).arg(h).arg(m).arg(sec);
    if (m > 0) return Tr(QT_TRANSLATE_NOOP("tess::Messages", "%1分%2秒")).arg(m).arg(sec);
    return Tr(QT_TRANSLATE_NOOP("tess::Messages", "%1秒")).arg(sec);
}

QString PlayLines(qint64 elapsedMs, int moves, const std::optional<PuzzleRecord>& record) {
    const QString none = QStringLiteral("-");
    // The three-argument arg fills all of its markers at once, so text put into one marker is
    // never read as another marker.
    return kCrLf + Tr(QT_TRANSLATE_NOOP("tess::Messages", "経過時間: %1")).arg(PlayTimeText(elapsedMs)) +
           kCrLf + Tr(QT_TRANSLATE_NOOP("tess::Messages", "手数: %1")).arg(moves) + kCrLf +
           Tr(QT_TRANSLATE_NOOP("tess::Messages", "最短時間: %1  最少手数: %2  完成回数: %3"))
               .arg(record ? PlayTimeText(record->bestMs) : none,
                    record ? QString::number(record->fewestMoves) : none,
                    QString::number(record ? record->completions : 0));
}

namespace {

// A stored text is its style character and the text to translate.
struct Stored {
    char style;
    const char* text;
};

QString StoredText(const QString& key, const PuzzleSettings& s) {
    // The hash is built on the first call. Its texts are stored untranslated and passed through Tr
    // on each lookup. Markers such as %1 in ScratchDir, KeepErr and Unreadable stay unfilled in
    // the returned text.
    static const QHash<QString, Stored> catalogue = {
        {msg::Save, {'o', QT_TRANSLATE_NOOP("tess::Messages", "保存しました")}},
        {msg::Bgm, {'o', QT_TRANSLATE_NOOP("tess::Messages", "BGM演奏中")}},
        {msg::Replay, {'?', QT_TRANSLATE_NOOP("tess::Messages", "最初から始めますか?")}},
        {msg::Guard, {'?', QT_TRANSLATE_NOOP("tess::Messages", "編集禁止で保存します\r\nよろしいですか?")}},
        {msg::SaveEdits, {'c', QT_TRANSLATE_NOOP("tess::Messages", "変更を保存しますか?")}},
        {msg::Bmp1, {'!', QT_TRANSLATE_NOOP("tess::Messages", "縦横比が1:3以上の画像は読み込めません")}},
        {msg::Bmp2, {'!', QT_TRANSLATE_NOOP("tess::Messages", "32ドットより小さい画像は読み込めません")}},
        {msg::Blind,
         {'!', QT_TRANSLATE_NOOP("tess::Messages", "すべてのパネルを？パネルにすることはできません")}},
        {msg::Connect,
         {'!', QT_TRANSLATE_NOOP("tess::Messages", "すべてのパネルを1つに接合することはできません")}},
        {msg::Font, {'!', QT_TRANSLATE_NOOP("tess::Messages", "フォントサイズは8～72までです")}},
        {msg::NotOpen, {'!', QT_TRANSLATE_NOOP("tess::Messages", "このファイルは読み込めません")}},
        {msg::LoadErr, {'!', QT_TRANSLATE_NOOP("tess::Messages", "ロードに失敗しました")}},
        {msg::SaveErr, {'!', QT_TRANSLATE_NOOP("tess::Messages", "セーブに失敗しました")}},
        {msg::DealErr,
         {'!', QT_TRANSLATE_NOOP("tess::Messages", "このパズルはパネルを配ることができません")}},
        {msg::ScratchDir,
         {'!', QT_TRANSLATE_NOOP("tess::Messages",
                                 "フォルダ %1 に作業ファイルを書き込めません\r\n(%2)\r\n作業ファイルは %3 "
                                 "に置いて続けます")}},
        {msg::KeepErr,
         {'!', QT_TRANSLATE_NOOP("tess::Messages", "進行中のゲームまたは記録を保存できませんでした\r\n%1")}},
        {msg::Unreadable,
         {'!', QT_TRANSLATE_NOOP(
                   "tess::Messages",
                   "ファイル %1 を読み込めません\r\n(%2)\r\nこのファイルは上書きせずにそのままにします")}},
        {msg::MediaPath,
         {'!', QT_TRANSLATE_NOOP(
                   "tess::Messages",
                   "パスにパズルファイルへ保存できない文字が含まれているため、このファイルは使えません")}},
    };
    // About and Prop are built here rather than stored. About's leading i is its style character,
    // which gives the information style, and Prop is prefixed with o.
    if (key == msg::About)
        return QStringLiteral("iTessarune") + kCrLf + Tr(QT_TRANSLATE_NOOP("tess::Messages", "Ver:")) +
               ProgramVersion();
    if (key == msg::Prop) return QStringLiteral("o") + PropertiesText(s);
    const auto it = catalogue.constFind(key);
    // An unknown key comes back as itself behind a !, so it shows with the warning style.
    return it != catalogue.constEnd() ? QLatin1Char(it->style) + Tr(it->text) : QStringLiteral("!") + key;
}

// The o style has no case of its own; it and any other character fall to StyleOk.
int StyleOf(QChar c) {
    switch (c.unicode()) {
    case 'i':
        return StyleInformation;
    case '!':
        return StyleWarning;
    case '?':
        return StyleYesNo;
    case 'c':
        return StyleYesNoCancel;
    default:
        return StyleOk;
    }
}

} // namespace

QString VersionText(int major, int minor, int revision) {
    // Minor and revision are padded with zeros to at least two digits: 1, 2, 3 gives 1.02.03,
    // while a minor of 123 stays 1.123.03.
    return QStringLiteral("%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision, 2, 10, QLatin1Char('0'));
}

QString ProgramVersion() {
    return VersionText(TESS_VERSION_MAJOR, TESS_VERSION_MINOR, TESS_VERSION_PATCH);
}

MessageText LookUpMessage(const QString& key, const PuzzleSettings& settings) {
    const QString stored = StoredText(key, settings);
    // An empty stored text gives an empty message with StyleOk, since front() cannot be taken on
    // an empty string; any other text starts after its style character.
    if (stored.isEmpty()) return {};
    return {stored.mid(1), StyleOf(stored.front())};
}

} // namespace tess
