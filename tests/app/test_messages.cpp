/*
 * Checks the message catalogue: each known key gives a fixed text and a style number, an unknown
 * key comes back as its own text with style 48, the "Prop" entry is built from the puzzle settings
 * passed in, and VersionText joins three numbers into a version string. Each row of catalogue_data
 * feeds one run of catalogue, which compares text and style together.
 */
#include "app/Messages.h"

#include <QTest>

using namespace tess;

class MessagesTest : public QObject {
    Q_OBJECT
  private slots:
    void catalogue_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        // The About text ends with whatever ProgramVersion returns, so this row follows the
        // program's version rather than a fixed string.
        QTest::newRow("About") << "About" << QStringLiteral("Tessarune\r\nVer:") + ProgramVersion() << 64;
        QTest::newRow("Save") << "Save" << QStringLiteral("保存しました") << 0;
        QTest::newRow("Bgm") << "Bgm" << QStringLiteral("BGM演奏中") << 0;
        QTest::newRow("Replay") << "Replay" << QStringLiteral("最初から始めますか?") << 4;
        QTest::newRow("Guard") << "Guard" << QStringLiteral("編集禁止で保存します\r\nよろしいですか?") << 4;
        QTest::newRow("Bmp1") << "Bmp1" << QStringLiteral("縦横比が1:3以上の画像は読み込めません") << 48;
        QTest::newRow("Bmp2") << "Bmp2" << QStringLiteral("32ドットより小さい画像は読み込めません") << 48;
        QTest::newRow("Blind") << "Blind" << QStringLiteral("すべてのパネルを？パネルにすることはできません")
                               << 48;
        QTest::newRow("Connect") << "Connect"
                                 << QStringLiteral("すべてのパネルを1つに接合することはできません") << 48;
        QTest::newRow("Font") << "Font" << QStringLiteral("フォントサイズは8～72までです") << 48;
        QTest::newRow("NotOpen") << "NotOpen" << QStringLiteral("このファイルは読み込めません") << 48;
        QTest::newRow("LoadErr") << "LoadErr" << QStringLiteral("ロードに失敗しました") << 48;
        QTest::newRow("SaveErr") << "SaveErr" << QStringLiteral("セーブに失敗しました") << 48;
        QTest::newRow("DealErr") << "DealErr" << QStringLiteral("このパズルはパネルを配ることができません")
                                 << 48;
        QTest::newRow("SaveEdits") << "SaveEdits" << QStringLiteral("変更を保存しますか?") << 3;
        // A key missing from the catalogue does not fail: its own name comes back as the text,
        // with style 48.
        QTest::newRow("unknown") << "Hello" << QStringLiteral("Hello") << 48;
    }
    void catalogue() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, style);
        // Default settings are enough here because none of these keys read them; the braces around
        // MessageText stop the macro splitting its arguments at the comma.
        QCOMPARE(LookUpMessage(key, PuzzleSettings{}), (MessageText{text, style}));
    }

    void fullWidthCharacters() {
        // The blind text's question mark and the font text's tilde are the full-width forms.
        QVERIFY(LookUpMessage("Blind", {}).text.contains(QChar(0xFF1F)));
        QVERIFY(LookUpMessage("Font", {}).text.contains(QChar(0xFF5E)));
    }

    void properties() {
        PuzzleSettings s;
        s.Px = 5;
        s.Py = 4;
        s.ViewAllowed = true;
        s.Joint = true;
        s.TextFlg = false;
        s.EditAllowed = false;
        QCOMPARE(LookUpMessage("Prop", s),
                 (MessageText{QStringLiteral("ピース: 5 x 4\r\n完成図表示: あり\r\nパネル結合: する\r\n"
                                             "メッセージ: なし\r\n編集: 不可"),
                              0}));
        // The second pass flips every flag and gives Px two digits, so each line's other wording
        // and a wider number are seen; only the text is compared, the style having been checked in
        // the first pass.
        s.Px = 16;
        s.ViewAllowed = false;
        s.Joint = false;
        s.TextFlg = true;
        s.EditAllowed = true;
        QCOMPARE(LookUpMessage("Prop", s).text,
                 QStringLiteral("ピース: 16 x 4\r\n完成図表示: なし\r\nパネル結合: しない\r\n"
                                "メッセージ: あり\r\n編集: 可"));
    }

    void version() {
        // The last two parts are padded to two digits (4 gives "04", 2 gives "02"), the first is
        // not.
        QCOMPARE(VersionText(1, 4, 2), QStringLiteral("1.04.02"));
        // Padding only widens: 10 stays "10" and 123 keeps all three digits.
        QCOMPARE(VersionText(2, 10, 123), QStringLiteral("2.10.123"));
    }
};

// The lookups run with no application object.
QTEST_APPLESS_MAIN(MessagesTest)
#include "test_messages.moc"
