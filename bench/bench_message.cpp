// The cost of writing the completion message in its most expensive look, the
// thick outline of 17 passes a line, each against Qt drawing the same text
// once, plain, on the same surface, the least any look of the message must
// do: on a repaint, and after the text changed (a key typed in the message
// editor), and a key typed into the longest messages a puzzle may carry,
// whose preview also copies the picture, as its baseline does.

#include "bench/Ratio.h"
#include "document/PuzzleFormat.h"
#include "editor/MessageEditor.h"
#include "editor/MessageRenderer.h"
#include "tests/support/FakePorts.h"
#include "tests/support/FakeTextWindow.h"
#include "tests/support/GameTestView.h"

#include <QFont>
#include <array>
#include <benchmark/benchmark.h>

namespace {

using namespace tess;

PuzzleSettings ThickOutline(const QString& lastLine) {
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    PuzzleSettings s;
    SetNewMessageDefaults(s);
    s.MessageText = QStringLiteral("おめでとうございます！\r\nパズル完成です\r\n") + lastLine;
    s.TextPattern = 2;
    s.TextTrim = 1;
    s.TextColor2 = 0x0000C0;
    return s;
}

// Qt's own drawing of a message's text in its font and colour, once and
// plain, at the surface's corner.
void DrawPlainText(Surface& pict, const PuzzleSettings& s) {
    pict.setFont(s.FontName, s.FontSize, s.FontBold, s.FontItalic);
    pict.drawText(0, 0, s.MessageText, s.TextColor1);
}

void BM_DrawMessageThickOutline(benchmark::State& state) {
    Surface pict;
    pict.resize(1080, 1080);
    const PuzzleSettings s = ThickOutline(QStringLiteral("Congratulations!"));
    for (auto _ : state)
        DrawMessageText(pict, s);
}
BENCHMARK(BM_DrawMessageThickOutline);

void BM_PlainText3Lines(benchmark::State& state) {
    Surface pict;
    pict.resize(1080, 1080);
    const PuzzleSettings s = ThickOutline(QStringLiteral("Congratulations!"));
    for (auto _ : state)
        DrawPlainText(pict, s);
}
BENCHMARK(BM_PlainText3Lines);

// A key typed in the message editor: the two messages take turns, so the
// last line is drawn afresh each time and the other two are kept.
void BM_DrawMessageThickOutlineNewText(benchmark::State& state) {
    Surface pict;
    pict.resize(1080, 1080);
    const PuzzleSettings messages[] = {ThickOutline(QStringLiteral("Congratulations!")),
                                       ThickOutline(QStringLiteral("Congratulations!!"))};
    int turn = 0;
    for (auto _ : state)
        DrawMessageText(pict, messages[turn ^= 1]);
}
BENCHMARK(BM_DrawMessageThickOutlineNewText);

// Ten lines, the last of which is being typed: "1行目のメッセージです" and so
// on, then the last line with or without its final "!".
std::array<PuzzleSettings, 2> TenLines() {
    PuzzleSettings s = ThickOutline(QStringLiteral("Congratulations!"));
    for (int line = 4; line <= 10; ++line)
        s.MessageText.prepend(QStringLiteral("%1行目のメッセージです\r\n").arg(11 - line));
    PuzzleSettings typed = s;
    typed.MessageText += QStringLiteral("!");
    return {s, typed};
}

// The message drawing after a key typed in the last of ten lines, over a
// 4000 x 3000 picture on the board surface.
void BM_DrawMessageTypedKey10Lines(benchmark::State& state) {
    Surface pict;
    pict.resize(1080, 1080);
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(QColor(90, 140, 60));
    pict.blit((1080 - 4000) / 2, (1080 - 3000) / 2, picture, picture.rect());
    const std::array<PuzzleSettings, 2> messages = TenLines();
    int turn = 0;
    for (auto _ : state)
        DrawMessageText(pict, messages[turn ^= 1]);
}
BENCHMARK(BM_DrawMessageTypedKey10Lines);

void BM_PlainText10Lines(benchmark::State& state) {
    Surface pict;
    pict.resize(1080, 1080);
    const std::array<PuzzleSettings, 2> messages = TenLines();
    int turn = 0;
    for (auto _ : state)
        DrawPlainText(pict, messages[turn ^= 1]);
}
BENCHMARK(BM_PlainText10Lines);

// The whole preview of the message editor after such a key: the picture at
// its own size, then the message. The picture alone is one surface copy.
void BM_MessagePreviewTypedKey10Lines(benchmark::State& state) {
    tess::test::GameRig rig;
    Game& g = *rig.game;
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(QColor(90, 140, 60));
    TestView(g).img = picture;
    TestView(g).pict.resize(1080, 1080);
    g.SetMode(GameMode::EditText);
    const std::array<PuzzleSettings, 2> messages = TenLines();
    int turn = 0;
    for (auto _ : state) {
        TestView(g).settings = messages[turn ^= 1];
        g.Pict_Paint();
    }
}
BENCHMARK(BM_MessagePreviewTypedKey10Lines);

// The longest messages a puzzle may carry, in the shapes that cost most, each
// in two forms that differ in their last character, as a key typed in the
// message editor leaves them.
enum class Shape { AsciiLine, KanjiLine, ShortLines };

std::array<QString, 2> LongestMessages(Shape shape) {
    const QString start = shape == Shape::AsciiLine ? QString(kMaxMessageBytes - 1, u'a')
                          : shape == Shape::KanjiLine
                              ? QString(kMaxMessageBytes / 2 - 1, u'あ')
                              : QStringLiteral("ab\r\n").repeated(kMaxMessageBytes / 4 - 1);
    const QString ends = shape == Shape::KanjiLine ? QStringLiteral("いう") : QStringLiteral("xy");
    return {start + ends[0], start + ends[1]};
}

// A key typed in the message editor, a thick ふちどり in force: the editor's
// own work on the text and the whole preview, the picture at its own size and
// the message over it.
void BM_LongestMessageKey(benchmark::State& state, Shape shape) {
    tess::test::GameRig rig;
    tess::test::FakeTextWindow text;
    Game& g = *rig.game;
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(QColor(90, 140, 60));
    TestView(g).img = picture;
    TestView(g).pict.resize(1080, 1080);
    TestView(g).settings = ThickOutline(QString());
    const std::array<QString, 2> messages = LongestMessages(shape);
    TestView(g).settings.MessageText = messages[0];
    g.setTextWindow(&text);
    g.SetMode(GameMode::EditText);
    g.TextMain(QStringLiteral("Open"));
    int turn = 0;
    for (auto _ : state) {
        text.boxText = BoxTextFromMessage(messages[turn ^= 1]);
        g.TextMain(QStringLiteral("Text"));
    }
}
BENCHMARK_CAPTURE(BM_LongestMessageKey, ascii_line, Shape::AsciiLine);
BENCHMARK_CAPTURE(BM_LongestMessageKey, kanji_line, Shape::KanjiLine);
BENCHMARK_CAPTURE(BM_LongestMessageKey, short_lines, Shape::ShortLines);

// The same preview done plainly: the picture copied at its own size, as the
// preview copies it, and Qt's drawing of the message once.
void BM_PictureAndPlainText(benchmark::State& state, Shape shape) {
    Surface pict;
    pict.resize(1080, 1080);
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(QColor(90, 140, 60));
    PuzzleSettings s = ThickOutline(QString());
    const std::array<QString, 2> messages = LongestMessages(shape);
    int turn = 0;
    for (auto _ : state) {
        pict.blit((1080 - 4000) / 2, (1080 - 3000) / 2, picture, picture.rect());
        s.MessageText = messages[turn ^= 1];
        DrawPlainText(pict, s);
    }
}
BENCHMARK_CAPTURE(BM_PictureAndPlainText, ascii_line, Shape::AsciiLine);
BENCHMARK_CAPTURE(BM_PictureAndPlainText, kanji_line, Shape::KanjiLine);
BENCHMARK_CAPTURE(BM_PictureAndPlainText, short_lines, Shape::ShortLines);

// After a key the outlined text may cost a little more than plain text; on a
// repaint, its lines already drawn, less. Qt draws all of the 16384 short
// lines, of which the preview draws only those that reach the surface, so
// that line stays far below its baseline.
const tess::bench::Target kTargets[] = {
    {"a key in the editor, one line of 65536 bytes / plain preview", "BM_LongestMessageKey/ascii_line",
     "BM_PictureAndPlainText/ascii_line", 2},
    {"a key in the editor, one line of 32768 kanji / plain preview", "BM_LongestMessageKey/kanji_line",
     "BM_PictureAndPlainText/kanji_line", 2},
    {"a key in the editor, 16384 short lines / plain preview", "BM_LongestMessageKey/short_lines",
     "BM_PictureAndPlainText/short_lines", 0.15},
    {"DrawMessage after a key, thick ふちどり, 10 lines / plain text", "BM_DrawMessageTypedKey10Lines",
     "BM_PlainText10Lines", 2.5},
    {"DrawMessage, thick ふちどり, 3 lines / plain text", "BM_DrawMessageThickOutline", "BM_PlainText3Lines",
     1},
};

} // namespace
