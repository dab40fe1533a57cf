#include "app/Messages.h"

#include "base/MessageKeys.h"

#include <QHash>

namespace tess {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString PropertiesText(const PuzzleSettings& s) {
    return QStringLiteral("ピース: %1 x %2").arg(s.Px).arg(s.Py) + kCrLf + QStringLiteral("完成図表示: ") +
           (s.ViewAllowed ? QStringLiteral("あり") : QStringLiteral("なし")) + kCrLf +
           QStringLiteral("パネル結合: ") + (s.Joint ? QStringLiteral("する") : QStringLiteral("しない")) +
           kCrLf + QStringLiteral("メッセージ: ") +
           (s.TextFlg ? QStringLiteral("あり") : QStringLiteral("なし")) + kCrLf + QStringLiteral("編集: ") +
           (s.EditAllowed ? QStringLiteral("可") : QStringLiteral("不可"));
}

QString StoredText(const QString& key, const PuzzleSettings& s) {
    static const QHash<QString, QString> catalogue = {
        {msg::Save, QStringLiteral("o保存しました")},
        {msg::Bgm, QStringLiteral("oBGM演奏中")},
        {msg::Replay, QStringLiteral("?最初から始めますか?")},
        {msg::Guard, QStringLiteral("?編集禁止で保存します\r\nよろしいですか?")},
        {msg::Bmp1, QStringLiteral("!縦横比が1:3以上の画像は読み込めません")},
        {msg::Bmp2, QStringLiteral("!32ドットより小さい画像は読み込めません")},
        {msg::Blind, QStringLiteral("!すべてのパネルを？パネルにすることはできません")},
        {msg::Connect, QStringLiteral("!すべてのパネルを1つに接合することはできません")},
        {msg::Font, QStringLiteral("!フォントサイズは8～72までです")},
        {msg::NotOpen, QStringLiteral("!このファイルは読み込めません")},
        {msg::LoadErr, QStringLiteral("!ロードに失敗しました")},
        {msg::SaveErr, QStringLiteral("!セーブに失敗しました")},
        {msg::DealErr, QStringLiteral("!このパズルはパネルを配ることができません")},
        {msg::ScratchDir,
         QStringLiteral(
             "!フォルダ %1 に作業ファイルを書き込めません\r\n(%2)\r\n作業ファイルは %3 に置いて続けます")},
        {msg::MediaPath,
         QStringLiteral(
             "!パスにパズルファイルへ保存できない文字が含まれているため、このファイルは使えません")},
    };
    if (key == msg::About)
        return QStringLiteral("iTessarune") + kCrLf + QStringLiteral("Ver:") + ProgramVersion();
    if (key == msg::Prop) return QStringLiteral("o") + PropertiesText(s);
    const auto it = catalogue.constFind(key);
    return it != catalogue.constEnd() ? *it : QStringLiteral("!") + key;
}

int StyleOf(QChar c) {
    switch (c.unicode()) {
    case 'i':
        return StyleInformation;
    case '!':
        return StyleWarning;
    case '?':
        return StyleYesNo;
    default:
        return StyleOk;
    }
}

} // namespace

QString VersionText(int major, int minor, int revision) {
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
    if (stored.isEmpty()) return {};
    return {stored.mid(1), StyleOf(stored.front())};
}

} // namespace tess
