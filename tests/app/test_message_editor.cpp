// The message editor's commands against a window that only records what was
// set, with scripted dialogs and boxes.

#include "document/PuzzleFormat.h"
#include "editor/MessageEditor.h"
#include "tests/support/FakePorts.h"
#include "tests/support/FakeTextWindow.h"
#include "tests/support/GameTestView.h"

#include <QFont>
#include <QTest>

using namespace tess;

using Ranges = QList<QPair<int, int>>;
using namespace tess::test;

namespace {

// The preview is filled with this colour before a command runs, so a changed centre pixel shows
// that the command repainted.
const QColor kMarker(1, 2, 3);

// A started game in the message editor's mode with the fake window attached.
struct TextRig : GameRig {
    // The fake window records what the editor sets on it: box text, list indexes, check boxes,
    // colours, enabled states, its rect and a log of actions.
    FakeTextWindow text;
    // This refers to the game owned by GameRig and is bound in the constructor.
    Game& g;

    // The order matters: start the game, attach the fake window, then enter EditText, the mode the
    // editor's commands run in.
    TextRig() : g(*game) {
        g.startUp({});
        g.setTextWindow(&text);
        g.SetMode(GameMode::EditText);
    }
    MessageEditor& editor() { return g.messageEditor(); }

    // Whether the command repainted the preview: the surface is covered with a
    // marker first, which a repaint draws over.
    bool repaints(const QString& command) {
        // The whole preview surface is covered, so any repaint at all changes the centre pixel.
        TestView(g).pict.fillRect(QRect(0, 0, TestView(g).pict.width(), TestView(g).pict.height()), kMarker);
        g.TextMain(command);
        // Only the centre pixel is read, so a repaint that leaves the centre in the marker colour
        // would count as no repaint.
        const QPoint centre(TestView(g).pict.width() / 2, TestView(g).pict.height() / 2);
        return TestView(g).pict.image().pixelColor(centre) != kMarker;
    }
    // This counts the message boxes whose text matches exactly, ignoring every other box shown.
    int messagesShown(const QString& text) const {
        return int(std::count_if(boxes.shown.begin(), boxes.shown.end(),
                                 [&](const RecordingBoxes::Shown& s) { return s.text == text; }));
    }
    // Dialogs are counted by their shape string, such as "font" or "color".
    int dialogsShown(const QString& shape) const {
        return int(std::count_if(dialogs.shown.begin(), dialogs.shown.end(),
                                 [&](const ScriptedDialogs::Shown& s) { return s.shape == shape; }));
    }
};

// For example, Run(3) gives "aaa" and Run(2, "ab\n") gives "ab\nab\n".
QString Run(qsizetype length, const QString& text = QStringLiteral("a")) {
    return text.repeated(length);
}

// This starts from the new-message defaults and changes every field that Start resets, so a test
// can see whether a command reset the settings or kept them. The message has an empty middle line
// and CRLF breaks.
PuzzleSettings Styled() {
    PuzzleSettings s;
    SetNewMessageDefaults(s);
    s.MessageText = QStringLiteral("一行目\r\n\r\n三行目");
    s.FontName = QStringLiteral("IPAGothic");
    s.FontSize = 40;
    s.FontBold = true;
    s.TextPos1 = 2;
    s.TextPos2 = 0;
    // Pattern 3 enables the thickness box but not colour 2, as patternEnablingRule shows, and the
    // Open test expects exactly that.
    s.TextPattern = 3;
    s.TextTrim = 1;
    s.TextColor1 = 0x00C0FF;
    s.TextColor2 = 0x402010;
    return s;
}

} // namespace

class MessageEditorTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // The family that Start sets for new messages is substituted with IPAPGothic, so Qt font
        // lookups of it resolve to that font.
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    }

    void lineBreaks_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        QTest::newRow("one line") << "abc"
                                  << "abc";
        // The box uses bare "\n" and the message uses "\r\n". Each row is checked in both
        // directions, so the two conversions must undo each other, including an empty middle line
        // and a trailing break.
        QTest::newRow("two lines") << "一\n二"
                                   << "一\r\n二";
        QTest::newRow("empty middle line") << "a\n\nb"
                                           << "a\r\n\r\nb";
        QTest::newRow("break at the end") << "a\n"
                                          << "a\r\n";
        QTest::newRow("empty") << ""
                               << "";
    }
    void lineBreaks() {
        QFETCH(QString, box);
        QFETCH(QString, message);
        QCOMPARE(MessageFromBoxText(box), message);
        QCOMPARE(BoxTextFromMessage(message), box);
    }

    // The window is 4800 twips wide and is placed so its right edge meets the main window's saved
    // left, clamped at 0. For example, 6000 - 4800 = 1200, while 4800 and 3000 both give 0.
    void initPlacesTheWindowLeftOfTheMainWindow_data() {
        QTest::addColumn<int>("savedLeft");
        QTest::addColumn<int>("left");
        QTest::newRow("room on the left") << 6000 << 1200;
        QTest::newRow("exactly room") << 4800 << 0;
        QTest::newRow("too little room") << 3000 << 0;
    }
    void initPlacesTheWindowLeftOfTheMainWindow() {
        QFETCH(int, savedLeft);
        QFETCH(int, left);
        TextRig r;
        // Only the left and top of this saved rect are used: the top becomes the window's top, and
        // the size is fixed at 4800 x 3840 twips.
        r.g.windowSizer().saveRect(TwipsRect{savedLeft, 1725, 0, 0});
        r.g.TextMain("Init");
        QCOMPARE(r.editor().windowPlace().left(), left);
        QCOMPARE(r.editor().windowPlace().top(), 1725);
        QCOMPARE(r.editor().windowPlace().width(), 4800);
        QCOMPARE(r.editor().windowPlace().height(), 3840);
    }

    // The settings start from Styled with the message on, to show that Start resets every message
    // field and switches the message off.
    void startSetsTheNewPuzzleDefaults() {
        TextRig r;
        TestView(r.g).settings = Styled();
        TestView(r.g).settings.TextFlg = true;
        r.g.TextMain("Start");
        const PuzzleSettings& s = TestView(r.g).settings;
        QCOMPARE(s.TextFlg, false);
        QCOMPARE(s.MessageText, QStringLiteral("テキストを編集してください"));
        QCOMPARE(s.FontName, QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(s.FontSize, 24);
        QCOMPARE(s.FontBold, false);
        QCOMPARE(s.FontItalic, false);
        QCOMPARE(s.TextPos1, 1);
        QCOMPARE(s.TextPos2, 1);
        QCOMPARE(s.TextPattern, 0);
        QCOMPARE(s.TextTrim, 0);
        QCOMPARE(s.TextColor1, 0xFFFFFF);
        QCOMPARE(s.TextColor2, 0);
    }

    void openFillsTheWindowAndSwitchesTheMessageOn() {
        TextRig r;
        // The window opens where it was closed, at 1500, 3000, 6000 x 4500 twips.
        r.g.TextMain("Open");
        // At 15 twips per pixel, this pixel rect is the 1500, 3000, 6000 x 4500 twips named above.
        // Close stores it, and the rect is then cleared so that the check after Open proves Open
        // restored it.
        r.text.rect = QRect(100, 200, 400, 300);
        r.g.TextMain("Close");
        r.text.rect = QRect();
        TestView(r.g).settings = Styled();
        TestView(r.g).settings.TextFlg = false;
        // Every control the command fills answers with its change event, which
        // Busy must swallow.
        r.text.send = [&](const QString& c) { r.g.TextMain(c); };
        // This snapshot is taken after the setup, so the equality check below proves that Open
        // changed nothing except TextFlg.
        const PuzzleSettings before = TestView(r.g).settings;
        QVERIFY(r.repaints("Open"));

        QCOMPARE(TestView(r.g).settings.TextFlg, true);
        PuzzleSettings expected = before;
        expected.TextFlg = true;
        QVERIFY(TestView(r.g).settings == expected);
        QCOMPARE(r.text.rect, QRect(100, 200, 400, 300));
        // The message's CRLF breaks appear in the box as bare "\n".
        QCOMPARE(r.text.boxText, QStringLiteral("一行目\n\n三行目"));
        QCOMPARE(r.text.lists.value("CmbPos1"), 2);
        QCOMPARE(r.text.lists.value("CmbPos2"), 0);
        QCOMPARE(r.text.lists.value("CmbPattern"), 3);
        // TextTrim 1 shows as a checked box.
        QCOMPARE(r.text.boxes.value("CkTrim"), true);
        QCOMPARE(r.text.colors.value("LbColor1"), 0x00C0FF);
        QCOMPARE(r.text.colors.value("LbColor2"), 0x402010);
        QCOMPARE(r.text.enabled.value("CkTrim"), true);
        // Pattern 3 disables colour 2 together with its title.
        QCOMPARE(r.text.enabled.value("LbColor2"), false);
        QCOMPARE(r.text.enabled.value("LbColor2Title"), false);
        QVERIFY(r.text.unsaveable.isEmpty());
        QVERIFY(r.text.shown);
        // The window is shown last, after every control is filled.
        QCOMPARE(r.text.log.last(), QStringLiteral("show"));
        // Busy is cleared again once Open returns.
        QVERIFY(!r.g.busy());
    }

    // Values no list holds can only come from a file made elsewhere: the lists
    // select nothing and the values stay in force.
    void openKeepsValuesOutsideTheLists() {
        TextRig r;
        TestView(r.g).settings = Styled();
        // Each value lies outside its list or is not 0 or 1, so it can only come from a file made
        // elsewhere.
        TestView(r.g).settings.TextPos1 = 5;
        TestView(r.g).settings.TextPos2 = -1;
        TestView(r.g).settings.TextPattern = 9;
        TestView(r.g).settings.TextTrim = 3;
        r.g.TextMain("Open");
        // An index of -1 means no entry is selected.
        QCOMPARE(r.text.lists.value("CmbPos1"), -1);
        QCOMPARE(r.text.lists.value("CmbPos2"), -1);
        QCOMPARE(r.text.lists.value("CmbPattern"), -1);
        // Any nonzero TextTrim shows as checked. Here 3 gives a checked box.
        QCOMPARE(r.text.boxes.value("CkTrim"), true);
        // Filling the controls does not write back, so every odd value survives Open unchanged.
        QCOMPARE(TestView(r.g).settings.TextPos1, 5);
        QCOMPARE(TestView(r.g).settings.TextPos2, -1);
        QCOMPARE(TestView(r.g).settings.TextPattern, 9);
        QCOMPARE(TestView(r.g).settings.TextTrim, 3);
        // The black outline of an unknown pattern has a thickness but no colour 2.
        QCOMPARE(r.text.enabled.value("CkTrim"), true);
        QCOMPARE(r.text.enabled.value("LbColor2"), false);
    }

    void patternEnablingRule_data() {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<bool>("trimEnabled");
        QTest::addColumn<bool>("color2Enabled");
        // The enabling rule is: pattern 0 enables neither control, 1 and 2 enable both, and 3
        // enables only the thickness box.
        QTest::newRow("標準") << 0 << false << false;
        QTest::newRow("影つき") << 1 << true << true;
        QTest::newRow("ふちどり") << 2 << true << true;
        QTest::newRow("立体") << 3 << true << false;
    }
    void patternEnablingRule() {
        QFETCH(int, pattern);
        QFETCH(bool, trimEnabled);
        QFETCH(bool, color2Enabled);
        // Each pattern is run with the box off and on, to show that the enabling depends only on
        // the pattern and not on the box's value.
        for (const bool trim : {false, true}) {
            TextRig r;
            TestView(r.g).settings = Styled();
            TestView(r.g).settings.TextTrim = trim ? 1 : 0;
            r.g.TextMain("Open");
            // The list is changed first, then "Pattern" is sent, as a user's choice would be. The
            // command reads the new index from the window.
            r.text.lists["CmbPattern"] = pattern;
            QVERIFY(r.repaints("Pattern"));
            QCOMPARE(TestView(r.g).settings.TextPattern, pattern);
            QCOMPARE(r.text.enabled.value("CkTrim"), trimEnabled);
            QCOMPARE(r.text.enabled.value("LbColor2"), color2Enabled);
            QCOMPARE(r.text.enabled.value("LbColor2Title"), color2Enabled);
            // The thickness keeps its value while it means nothing.
            QCOMPARE(r.text.boxes.value("CkTrim"), trim);
            QCOMPARE(TestView(r.g).settings.TextTrim, trim ? 1 : 0);
        }
    }

    void listsAndCheckBoxWriteTheirSetting_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("value");
        QTest::newRow("Pos1 左") << "Pos1" << 0;
        QTest::newRow("Pos1 右") << "Pos1" << 2;
        QTest::newRow("Pos2 上") << "Pos2" << 0;
        QTest::newRow("Pos2 下") << "Pos2" << 2;
        QTest::newRow("Trim on") << "Trim" << 1;
        QTest::newRow("Trim off") << "Trim" << 0;
    }
    void listsAndCheckBoxWriteTheirSetting() {
        QFETCH(QString, command);
        QFETCH(int, value);
        TextRig r;
        TestView(r.g).settings = Styled();
        // For Trim rows, TextTrim starts at the opposite of the value sent, so a pass proves a
        // write: "Trim off" starts at 1 and must end at 0. For the Pos rows it starts at 1.
        TestView(r.g).settings.TextTrim = 1 - (command == "Trim" ? value : 0);
        r.g.TextMain("Open");
        // Every row sets both the list named after the command and the check box, but only the
        // setting owned by the command is compared.
        r.text.lists["Cmb" + command] = value;
        r.text.boxes["CkTrim"] = value != 0;
        QVERIFY(r.repaints(command));
        const PuzzleSettings& s = TestView(r.g).settings;
        QCOMPARE(command == "Pos1" ? s.TextPos1 : command == "Pos2" ? s.TextPos2 : s.TextTrim, value);
    }

    // Each row: the sizes chosen one after another (0 cancels), then how many
    // dialogs and "Font" messages that makes and the size that ends up set.
    void fontLoop_data() {
        QTest::addColumn<QList<double>>("sizes");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<int>("refusals");
        QTest::addColumn<int>("fontSize");
        // 8 and 72 are the inclusive bounds of accepted sizes.
        QTest::newRow("72 is taken") << QList<double>{72} << 1 << 0 << 72;
        QTest::newRow("8 is taken") << QList<double>{8} << 1 << 0 << 8;
        QTest::newRow("7, then 72") << QList<double>{7, 72} << 2 << 1 << 72;
        QTest::newRow("73, then cancel") << QList<double>{73, 0} << 2 << 1 << 40;
        // The table shows 7.5 refused although it rounds to 8, while 10.5 becomes 10 and 11.5
        // becomes 12, so halves go to the even size.
        QTest::newRow("7, 73, then 10.5") << QList<double>{7, 73, 10.5} << 3 << 2 << 10;
        QTest::newRow("7.5, then 11.5") << QList<double>{7.5, 11.5} << 2 << 1 << 12;
        QTest::newRow("cancel") << QList<double>{0} << 1 << 0 << 40;
    }
    void fontLoop() {
        QFETCH(QList<double>, sizes);
        QFETCH(int, dialogs);
        QFETCH(int, refusals);
        QFETCH(int, fontSize);
        TextRig r;
        TestView(r.g).settings = Styled();
        r.g.TextMain("Open");
        const PuzzleSettings before = TestView(r.g).settings;
        // Each size becomes one scripted answer and 0 becomes a cancel. Every accepted answer
        // chooses IPAPGothic, not bold, italic.
        for (const double size : sizes)
            r.dialogs.answers.push_back(size == 0 ? ScriptedDialogs::cancel()
                                                  : ScriptedDialogs::font({"IPAPGothic", size, false, true}));
        r.g.TextMain("Font");

        // One dialog is shown per answer used: the loop reopens the dialog after each refusal
        // until a size is accepted or the dialog is cancelled.
        QCOMPARE(r.dialogsShown("font"), dialogs);
        QCOMPARE(r.messagesShown(QStringLiteral("フォントサイズは8～72までです")), refusals);
        // Every box shown is a refusal, so the box count must equal the refusal count and each box
        // has style 48.
        QCOMPARE(int(r.boxes.shown.size()), refusals);
        for (const auto& box : r.boxes.shown)
            QCOMPARE(box.style, 48);
        // Each dialog starts from the message's font.
        for (const auto& shown : r.dialogs.shown)
            QCOMPARE(shown.font, (FontChoice{"IPAGothic", 40, true, false}));
        QCOMPARE(TestView(r.g).settings.FontSize, fontSize);
        // A final cancel leaves every setting as it was, even after refused sizes.
        if (sizes.last() == 0) {
            QVERIFY(TestView(r.g).settings == before);
        } else {
            QCOMPARE(TestView(r.g).settings.FontName, QStringLiteral("IPAPGothic"));
            QCOMPARE(TestView(r.g).settings.FontBold, false);
            QCOMPARE(TestView(r.g).settings.FontItalic, true);
        }
    }

    void coloursThroughTheColourDialog_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("C1 chosen") << "C1" << true;
        QTest::newRow("C1 cancelled") << "C1" << false;
        QTest::newRow("C2 chosen") << "C2" << true;
        QTest::newRow("C2 cancelled") << "C2" << false;
    }
    void coloursThroughTheColourDialog() {
        QFETCH(QString, command);
        QFETCH(bool, confirm);
        TextRig r;
        TestView(r.g).settings = Styled();
        // Pattern 2 enables colour 2, so both colour commands have an enabled swatch.
        TestView(r.g).settings.TextPattern = 2;
        r.g.TextMain("Open");
        const PuzzleSettings before = TestView(r.g).settings;
        const bool first = command == "C1";
        const std::int32_t old = first ? before.TextColor1 : before.TextColor2;
        // The common dialog's own colour is set to an unrelated value, so the next check proves
        // the dialog starts from the colour in force and not from its last colour.
        TestView(r.g).cmnDlg.color = 0x777777;
        r.dialogs.answers.push_back(confirm ? ScriptedDialogs::color(0x3366CC) : ScriptedDialogs::cancel());
        r.g.TextMain(command);

        QCOMPARE(r.dialogsShown("color"), 1);
        QCOMPARE(r.dialogs.shown.back().color, old); // the dialog starts on the colour in force
        const QString swatch = first ? "LbColor1" : "LbColor2";
        PuzzleSettings expected = before;
        // The conditional picks which field gets the new colour, and the whole settings are then
        // compared, so the other colour must be unchanged.
        if (confirm) (first ? expected.TextColor1 : expected.TextColor2) = 0x3366CC;
        QVERIFY(TestView(r.g).settings == expected);
        // The swatch changes only when a colour is confirmed, and otherwise keeps the old one.
        QCOMPARE(r.text.colors.value(swatch), confirm ? 0x3366CC : old);
    }

    void textChangesTheMessage_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Ranges>("unsaveable");
        QTest::newRow("two lines") << "おめでとう\n完成"
                                   << "おめでとう\n完成"
                                   << "おめでとう\r\n完成" << Ranges{};
        // The wave dash, minus sign and em dash are replaced in both the box and the message by
        // the characters a puzzle file holds.
        QTest::newRow("wave dash mended") << "3時〜5時\n〜"
                                          << "3時～5時\n～"
                                          << "3時～5時\r\n～" << Ranges{};
        QTest::newRow("minus and em dash mended") << "a−b—c"
                                                  << "a－b―c"
                                                  << "a－b―c" << Ranges{};
        // Characters a puzzle file cannot hold stay in the text but are reported as (start,
        // length) ranges in UTF-16 units. For example, the emoji takes two units at 1, so the euro
        // sign sits at 4.
        QTest::newRow("snowman marked") << "雪☃\nだ"
                                        << "雪☃\nだ"
                                        << "雪☃\r\nだ" << Ranges{{1, 1}};
        QTest::newRow("emoji marked") << "a😀b€"
                                      << "a😀b€"
                                      << "a😀b€" << Ranges{{1, 2}, {4, 1}};
        QTest::newRow("empty") << ""
                               << ""
                               << "" << Ranges{};
    }
    void textChangesTheMessage() {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, message);
        QFETCH(Ranges, unsaveable);
        TextRig r;
        // Start before Open leaves the new-message defaults in force.
        r.g.TextMain("Start");
        r.g.TextMain("Open");
        r.text.send = [&](const QString& c) { r.g.TextMain(c); };
        // The log is cleared, so the check below counts only writes made by the Text command.
        r.text.log.clear();
        r.text.boxText = typed;
        QVERIFY(r.repaints("Text"));
        QCOMPARE(r.text.boxText, box);
        // A mended box is written back exactly once, and the echoed Text command sent by the fake
        // window must not rewrite it again.
        QCOMPARE(r.text.log.size(), typed == box ? 0 : 1); // mended once, not again and again
        QCOMPARE(TestView(r.g).settings.MessageText, message);
        QCOMPARE(r.text.unsaveable, unsaveable);
    }

    // An edit that would take the message past the most a puzzle file may
    // carry keeps as much of what it brings, from its start, as fits; the rest
    // of the text stays as it was. A character a puzzle file cannot hold
    // counts two bytes, and a line break two. Each row: the text box before
    // the edit, after it, and as the editor leaves it.
    void editsStopAtTheLimit_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<Ranges>("unsaveable");
        // n is the byte limit of a stored message. Every row is built relative to it.
        const qsizetype n = kMaxMessageBytes;
        // n - 1 plain letters plus one more make exactly n bytes, which fits.
        QTest::newRow("a key up to the limit")
            << Run(n - 1) << Run(n - 1) + "b" << Run(n - 1) + "b" << Ranges{};
        QTest::newRow("a key past the limit") << Run(n) << Run(n) + "b" << Run(n) << Ranges{};
        // The 6 bytes of room hold three of the five kana, so each of these counts two bytes.
        QTest::newRow("a paste cut to the room")
            << Run(n - 6) << Run(n - 6) + "あいうえお" << Run(n - 6) + "あいう" << Ranges{};
        // One byte of room cannot hold a two-byte character, so the character is dropped whole.
        QTest::newRow("two bytes in one byte of room")
            << Run(n - 1) << Run(n - 1) + "あ" << Run(n - 1) << Ranges{};
        // A line break counts two bytes, so it does not fit in one byte of room.
        QTest::newRow("a line break in one byte of room") << Run(n - 1) << Run(n - 1) + "\n"
                                                          << Run(n - 1) << Ranges{};
        // Each "ab\n" counts four bytes. The edit adds one such line and a trailing "ab", and only
        // the added line is kept.
        QTest::newRow("many lines") << Run(n / 4 - 1, "ab\n") << Run(n / 4, "ab\n") + "ab"
                                    << Run(n / 4, "ab\n") << Ranges{};
        // Only what the paste brings is cut: four of the six digits fit, and the text after the
        // insertion point stays whole.
        QTest::newRow("a paste in the middle")
            << Run(n / 2) + Run(n / 2 - 4, "b") << Run(n / 2) + "123456" + Run(n / 2 - 4, "b")
            << Run(n / 2) + "1234" + Run(n / 2 - 4, "b") << Ranges{};
        // The edit replaces the last 10 letters with 20 c's. The 10 bytes freed hold 10 of them.
        QTest::newRow("a paste over a selection")
            << Run(n) << Run(n - 10) + Run(20, "c") << Run(n - 10) + Run(10, "c") << Ranges{};
        // Mending happens before cutting: each wave dash becomes a two-byte character, so 4 bytes
        // of room hold two of the three.
        QTest::newRow("mended, then cut")
            << Run(n - 4) << Run(n - 4) + "〜〜〜" << Run(n - 4) + "～～" << Ranges{};
        // An unsaveable character counts two bytes, so 3 bytes of room keep one snowman, which is
        // then reported at index n - 3.
        QTest::newRow("unsaveable characters")
            << Run(n - 3) << Run(n - 3) + "☃☃" << Run(n - 3) + "☃" << Ranges{{int(n - 3), 1}};
        // The emoji is two UTF-16 units, and one unit of room must not keep half of the pair, so
        // nothing of it stays.
        QTest::newRow("no half of a pair of surrogates")
            << Run(n - 1) << Run(n - 1) + "😀" << Run(n - 1) << Ranges{};
        // The edit only removes a letter and so shrinks the text. It is kept as typed, and the
        // snowman's range moves to n - 3.
        QTest::newRow("taking out is never cut")
            << Run(n - 2) + "☃" << Run(n - 3) + "☃" << Run(n - 3) + "☃" << Ranges{{int(n - 3), 1}};
    }
    void editsStopAtTheLimit() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(Ranges, unsaveable);
        TextRig r;
        // The message is set directly and Open then fills the box from it, so the test starts from
        // the given box text.
        TestView(r.g).settings.MessageText = MessageFromBoxText(before);
        r.g.TextMain("Open");
        r.text.send = [&](const QString& c) { r.g.TextMain(c); };
        r.text.log.clear();
        r.text.boxText = typed;
        QVERIFY(r.repaints("Text"));
        // The sizes are compared first, so a failure shows the two lengths and not two very long
        // strings.
        QCOMPARE(r.text.boxText.size(), kept.size());
        QVERIFY(r.text.boxText == kept);
        QVERIFY(TestView(r.g).settings.MessageText == MessageFromBoxText(kept));
        QCOMPARE(r.text.log.size(), typed == kept ? 0 : 1);
        QCOMPARE(r.text.unsaveable, unsaveable);
        // The byte bound is checked only when nothing unsaveable remains.
        if (unsaveable.isEmpty())
            QVERIFY(StoredMessageBytes(TestView(r.g).settings.MessageText) <= kMaxMessageBytes);
    }

    void closeRemembersTheWindowsPlace() {
        TextRig r;
        r.g.TextMain("Open");
        r.text.rect = QRect(20, 30, 350, 280);
        r.text.send = [&](const QString& c) { r.g.TextMain(c); };
        r.g.TextMain("Close");
        QVERIFY(!r.text.shown);
        // The window's own close sends "Make", which Busy swallows: closed once.
        QCOMPARE(r.text.log.count("close"), 1);
        // The pixel rect converts at 15 twips per pixel: 20, 30, 350 and 280 become 300, 450, 5250
        // and 4200.
        QCOMPARE(r.editor().windowPlace().left(), 300);
        QCOMPARE(r.editor().windowPlace().top(), 450);
        QCOMPARE(r.editor().windowPlace().width(), 5250);
        QCOMPARE(r.editor().windowPlace().height(), 4200);
        QVERIFY(!r.g.busy());

        // Reopening converts the stored twips back to the same pixel rect.
        r.g.TextMain("Open");
        QCOMPARE(r.text.rect, QRect(20, 30, 350, 280));
    }

    void closeWhileMinimisedForgetsTheLeftOnly() {
        TextRig r;
        r.g.TextMain("Init");
        const QRect kept = r.editor().windowPlace();
        r.g.TextMain("Open");
        r.text.rect = QRect(20, 30, 350, 280);
        r.text.minimized = true;
        r.g.TextMain("Close");
        QVERIFY(!r.text.shown);
        // A window closed while minimised stores -1 for its left and keeps the top and size set by
        // Init.
        QCOMPARE(r.editor().windowPlace().left(), -1);
        QCOMPARE(r.editor().windowPlace().top(), kept.top());
        QCOMPARE(r.editor().windowPlace().width(), kept.width());
        QCOMPARE(r.editor().windowPlace().height(), kept.height());
    }

    void makeClosesTheWindow() {
        TextRig r;
        r.g.TextMain("Open");
        r.text.rect = QRect(15, 25, 330, 260);
        r.g.TextMain("Make");
        QVERIFY(!r.text.shown);
        // Make closes the window as Close does and stores its place: 15 pixels become 225 twips.
        QCOMPARE(r.editor().windowPlace().left(), 225);
    }

    void nothingWhileBusyOrUnknown() {
        TextRig r;
        TestView(r.g).settings = Styled();
        const PuzzleSettings before = TestView(r.g).settings;
        {
            // The guard marks the game busy only inside this block. While it holds, none of these
            // commands may change settings, touch the window or open a dialog.
            const BusyGuard busy(TestView(r.g).busy);
            for (const char* c : {"Start", "Open", "Font", "C1", "Init"})
                r.g.TextMain(c);
        }
        // Command names are matched case-sensitively, so "open" is ignored, and so is any unknown
        // name.
        r.g.TextMain("open");
        r.g.TextMain("Bogus");
        QVERIFY(TestView(r.g).settings == before);
        QVERIFY(r.text.log.isEmpty());
        QVERIFY(r.dialogs.shown.empty());
    }

    // A game without the window keeps working on the settings alone.
    void commandsWithoutAWindow() {
        // No text window is attached here, yet Open still switches the message on and Pattern and
        // Close run against the settings alone.
        GameRig rig;
        rig.game->startUp({});
        rig.game->SetMode(GameMode::EditText);
        rig.game->TextMain("Open");
        rig.game->TextMain("Pattern");
        rig.game->TextMain("Close");
        QCOMPARE(TestView(*rig.game).settings.TextFlg, true);
    }
};

// QTEST_MAIN generates main(). The moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(MessageEditorTest)
#include "test_message_editor.moc"
