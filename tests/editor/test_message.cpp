#include "editor/MessageRenderer.h"
#include "tests/support/Pixels.h"

#include <QFont>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace tess;

namespace {

// Colours of the drawings, 0x00BBGGRR, far apart from each other, from the
// background and from the relief tones of the text colour.
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;
const QRgb kGreen = qRgb(0, 160, 0);
const QString kSquare = QStringLiteral("■");

PuzzleSettings Message(const QString& text, int pos1 = 0, int pos2 = 0) {
    PuzzleSettings s;
    SetNewMessageDefaults(s);
    s.MessageText = text;
    s.TextPos1 = pos1;
    s.TextPos2 = pos2;
    s.TextColor1 = kRed;
    s.TextColor2 = kBlue;
    return s;
}

QImage Draw(const PuzzleSettings& s, QSize size, QRgb background = kGreen) {
    Surface pict;
    pict.setBackground(QColor::fromRgb(background));
    pict.resize(size.width(), size.height());
    DrawMessageText(pict, s);
    return pict.image().copy();
}

// The bounding box of the pixels of `area` that are not the background.
QRect Ink(const QImage& img, QRect area, QRgb background = kGreen) {
    QRect ink;
    area = area.intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    return ink;
}

// The ink of a line of text relative to the top-left of its line box.
QRect LineInk(const QString& line) {
    const QImage img = Draw(Message(line), QSize(1000, 200));
    return Ink(img, img.rect()).translated(-10, -10);
}

QSize Measure(const QString& text) {
    Surface s;
    s.setFont(QStringLiteral("ＭＳ Ｐゴシック"), 24, false, false);
    return s.measure(text);
}

// One pass of a pass table given as "dx,dy,E" words: E is U (upper-left
// colour), L (lower-right), S (shadow) or T (text).
struct ModelPass {
    int dx, dy;
    char edge;
};

std::vector<ModelPass> Passes(const QString& table) {
    std::vector<ModelPass> passes;
    for (const QString& word : table.split(u' ')) {
        const QStringList f = word.split(u',');
        passes.push_back({f[0].toInt(), f[1].toInt(), f[2].at(0).toLatin1()});
    }
    return passes;
}

const QString kThin = QStringLiteral("1,-1,U -1,1,L -1,-1,U 1,1,S 0,-1,U 0,1,L -1,0,U 1,0,L 0,0,T");
const QString kThick = QStringLiteral("2,-2,U -2,2,L -2,-2,U 2,2,S 2,-1,L -2,1,U 1,-2,U -1,2,L -2,-1,U "
                                      "2,1,L -1,-2,U 1,2,L -2,0,U 2,0,L 0,-2,U 0,2,L 0,0,T");

// What the passes should make of the background, pixel by pixel: each pass
// covers a pixel as much as the plain text covers the pixel it was shifted
// from, and a negative colour is not drawn.
QImage Predict(const QImage& coverage, const std::vector<ModelPass>& passes, const EdgeColors& e,
               std::int32_t text, QRgb background) {
    QImage out(coverage.size(), QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            double c[3] = {double(qRed(background)), double(qGreen(background)), double(qBlue(background))};
            for (const ModelPass& p : passes) {
                const std::int32_t bgr = p.edge == 'U'   ? e.upperLeft
                                         : p.edge == 'L' ? e.lowerRight
                                         : p.edge == 'S' ? e.shadow
                                                         : text;
                const QPoint from(x - p.dx, y - p.dy);
                if (bgr < 0 || !coverage.rect().contains(from)) continue;
                const double a = qRed(coverage.pixel(from)) / 255.0;
                const QColor col = ColorFromBgr(bgr);
                c[0] += (col.red() - c[0]) * a;
                c[1] += (col.green() - c[1]) * a;
                c[2] += (col.blue() - c[2]) * a;
            }
            out.setPixel(x, y, qRgb(int(std::lround(c[0])), int(std::lround(c[1])), int(std::lround(c[2]))));
        }
    return out;
}

int ChannelDistance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The top-left corner of each line of s on a surface of `size`, worked out
// independently of the renderer.
std::vector<QPoint> ExpectedLineCorners(const PuzzleSettings& s, QSize size) {
    const QStringList lines = s.MessageText.split(QStringLiteral("\r\n"));
    const std::int64_t w = size.width(), h = size.height();
    const std::int64_t total = Measure(s.MessageText).height();
    std::int64_t y = s.TextPos2 == 0   ? 10
                     : s.TextPos2 == 1 ? (h - total) / 2
                     : s.TextPos2 == 2 ? h - total - 10
                                       : 0;
    std::int64_t x = 0;
    std::vector<QPoint> corners;
    for (const QString& line : lines) {
        const QSize m = Measure(line);
        x = s.TextPos1 == 0   ? 10
            : s.TextPos1 == 1 ? (w - m.width()) / 2
            : s.TextPos1 == 2 ? w - m.width() - 10
                              : x;
        // Lines far outside the surface keep a corner that cannot reach it.
        corners.push_back(QPoint(int(std::clamp<std::int64_t>(x, -100000, 100000)),
                                 int(std::clamp<std::int64_t>(y, -100000, 100000))));
        y += m.height();
    }
    return corners;
}

QString Lines(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

// The completion message: relief tones, the edge colours of each look, the
// passes around a drawn character, the layout of the lines and the font.
class MessageTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    }

    void halfTone_data() {
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("expected");
        QTest::newRow("white, dark") << 0xFFFFFF << 0 << 0x7F7F7F;
        QTest::newRow("white, light") << 0xFFFFFF << 255 << 0xFFFFFF;
        QTest::newRow("black, light") << 0 << 255 << 0x7F7F7F;
        QTest::newRow("mixed, dark") << 0x204080 << 0 << 0x102040;
        QTest::newRow("mixed, light") << 0x204080 << 255 << 0x8F9FBF;
        QTest::newRow("odd channels drop their half") << 0x030507 << 0 << 0x010203;
        QTest::newRow("mixed, grey 100") << 0xC81E64 << 100 << 0x964164;
    }
    void halfTone() {
        QFETCH(int, color);
        QFETCH(int, level);
        QFETCH(int, expected);
        QCOMPARE(HalfTone(color, level), expected);
    }

    void edgeColors_data() {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("shadow");
        QTest::addColumn<int>("upperLeft");
        QTest::addColumn<int>("lowerRight");
        QTest::newRow("標準") << 0 << -1 << -1 << -1;
        QTest::newRow("影つき") << 1 << kBlue << -1 << -1;
        QTest::newRow("ふちどり") << 2 << kBlue << kBlue << kBlue;
        QTest::newRow("立体") << 3 << 0x00007F << 0x7F7FFF << 0x00007F;
        QTest::newRow("4 from a file") << 4 << 0 << 0 << 0;
        QTest::newRow("-1 from a file") << -1 << 0 << 0 << 0;
    }
    void edgeColors() {
        QFETCH(int, pattern);
        QFETCH(int, shadow);
        QFETCH(int, upperLeft);
        QFETCH(int, lowerRight);
        PuzzleSettings s = Message(kSquare);
        s.TextPattern = pattern;
        QCOMPARE(MessageEdgeColors(s), (EdgeColors{shadow, upperLeft, lowerRight}));
    }

    // Every pixel around a drawn character against the passes of its look,
    // drawn one over another in table order.
    void passesAroundACharacter_data() {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("trim");
        QTest::addColumn<int>("textColor");
        const char* names[] = {"標準", "影つき", "ふちどり", "立体"};
        for (int pattern = 0; pattern < 4; ++pattern) {
            QTest::addRow("%s thin", names[pattern]) << pattern << 0 << kRed;
            QTest::addRow("%s thick", names[pattern]) << pattern << 1 << kRed;
        }
        QTest::newRow("pattern 7, black outline") << 7 << 0 << kRed;
        QTest::newRow("any nonzero trim is thick") << 2 << 5 << kRed;
        QTest::newRow("white text") << 3 << 1 << 0xFFFFFF;
        QTest::newRow("no text colour: edges only") << 2 << 1 << -1;
    }
    void passesAroundACharacter() {
        QFETCH(int, pattern);
        QFETCH(int, trim);
        QFETCH(int, textColor);
        const QSize size(60, 56);
        PuzzleSettings plain = Message(kSquare);
        plain.TextColor1 = 0xFFFFFF;
        const QImage coverage = Draw(plain, size, qRgb(0, 0, 0));

        PuzzleSettings s = Message(kSquare);
        s.TextPattern = pattern;
        s.TextTrim = trim;
        s.TextColor1 = textColor;
        const QImage actual = Draw(s, size);
        const QImage expected =
            Predict(coverage, Passes(trim ? kThick : kThin), MessageEdgeColors(s), textColor, kGreen);
        int worst = 0;
        QPoint at;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (const int d = ChannelDistance(actual.pixel(x, y), expected.pixel(x, y)); d > worst)
                    worst = d, at = QPoint(x, y);
        QVERIFY2(worst <= 3,
                 qPrintable(QStringLiteral("off by %1 at (%2, %3)").arg(worst).arg(at.x()).arg(at.y())));
        // The model is not satisfied by an empty picture.
        QVERIFY(Ink(actual, actual.rect()).width() > 20);
    }

    // The thick edge lies two pixels beyond the solid square, outside the
    // square's own soft border, so there its colours come out exactly.
    void thickEdgesTwoPixelsOut_data() {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<QList<QPoint>>("directions");
        QTest::addColumn<QList<int>>("colors"); // 0x00BBGGRR, or -1 for the background
        const QList<QPoint> sides = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        QTest::newRow("影つき: below right only")
            << 1 << QList<QPoint>{{1, 1}, {1, 0}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {-1, 0}, {0, -1}}
            << QList<int>{kBlue, kBlue, kBlue, -1, -1, -1, -1, -1};
        QTest::newRow("ふちどり: all sides") << 2 << sides << QList<int>{kBlue, kBlue, kBlue, kBlue};
        QTest::newRow("立体: light upper left, dark lower right")
            << 3 << sides << QList<int>{0x7F7FFF, 0x7F7FFF, 0x00007F, 0x00007F};
        QTest::newRow("標準: nothing") << 0 << sides << QList<int>{-1, -1, -1, -1};
    }
    void thickEdgesTwoPixelsOut() {
        QFETCH(int, pattern);
        QFETCH(QList<QPoint>, directions);
        QFETCH(QList<int>, colors);
        PuzzleSettings plain = Message(kSquare);
        const QImage text = Draw(plain, QSize(60, 56));
        QRect solid; // the pixels wholly in the text colour
        for (int y = 0; y < text.height(); ++y)
            for (int x = 0; x < text.width(); ++x)
                if (text.pixel(x, y) == ColorFromBgr(kRed).rgb()) solid |= QRect(x, y, 1, 1);
        QVERIFY(solid.width() > 10 && solid.height() > 10);

        PuzzleSettings s = plain;
        s.TextPattern = pattern;
        s.TextTrim = 1;
        const QImage img = Draw(s, QSize(60, 56));
        for (int i = 0; i < directions.size(); ++i) {
            const QPoint d = directions[i];
            const QPoint p(d.x() < 0   ? solid.left() - 2
                           : d.x() > 0 ? solid.right() + 2
                                       : solid.center().x(),
                           d.y() < 0   ? solid.top() - 2
                           : d.y() > 0 ? solid.bottom() + 2
                                       : solid.center().y());
            const QRgb want = colors[i] < 0 ? kGreen : ColorFromBgr(colors[i]).rgb();
            QVERIFY2(img.pixel(p) == want,
                     qPrintable(QStringLiteral("direction (%1, %2)").arg(d.x()).arg(d.y())));
        }
        QCOMPARE(img.pixel(solid.center()), ColorFromBgr(kRed).rgb());
    }

    // Every line lands where its position settings put it, and nothing is
    // drawn anywhere else.
    void linePositions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos1");
        QTest::addColumn<int>("pos2");
        QTest::addColumn<QSize>("size");
        const char* h[] = {"左", "中", "右"};
        const char* v[] = {"上", "中", "下"};
        for (int pos2 = 0; pos2 < 3; ++pos2)
            for (int pos1 = 0; pos1 < 3; ++pos1)
                QTest::addRow("%s%s", h[pos1], v[pos2])
                    << QStringLiteral("■■") << pos1 << pos2 << QSize(301, 201);
        QTest::newRow("each line centred by its own width")
            << Lines({"■", "■■■", "■■"}) << 1 << 1 << QSize(301, 201);
        QTest::newRow("right, bottom, three lines") << Lines({"■■■", "■", "■■"}) << 2 << 2 << QSize(301, 201);
        QTest::newRow("empty middle line, top") << Lines({"■", "", "■"}) << 0 << 0 << QSize(120, 200);
        QTest::newRow("taller than the surface, middle")
            << Lines(QStringList(12, kSquare)) << 1 << 1 << QSize(120, 100);
        QTest::newRow("positions from a file") << Lines({"■■", "■"}) << 7 << -3 << QSize(200, 120);
        QTest::newRow("centre of a line wider than the surface")
            << QStringLiteral("■■■■■■") << 1 << 0 << QSize(50, 60);
    }
    void linePositions() {
        QFETCH(QString, text);
        QFETCH(int, pos1);
        QFETCH(int, pos2);
        QFETCH(QSize, size);
        checkLines(Message(text, pos1, pos2), size);
    }

    // Explicit corners of the cases the layout table works out: the corner of
    // one line is `base` plus `widths` times that line's width across and
    // `heights` times its height down. A surface width of zero or less is that
    // much narrower than the line.
    void lineCorners_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos1");
        QTest::addColumn<int>("pos2");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("line");
        QTest::addColumn<QPoint>("base");
        QTest::addColumn<int>("widths");
        QTest::addColumn<int>("heights");
        const QString gap = Lines({"■", "", "■"});
        QTest::newRow("first line at the top")
            << gap << 0 << 0 << QSize(120, 200) << 0 << QPoint(10, 10) << 0 << 0;
        QTest::newRow("third line two lines lower")
            << gap << 0 << 0 << QSize(120, 200) << 2 << QPoint(10, 10) << 0 << 2;
        QTest::newRow("last line ends 10 above the bottom and 10 left of the right")
            << Lines({"■", "■■"}) << 2 << 2 << QSize(300, 200) << 1 << QPoint(290, 190) << -1 << -1;
        QTest::newRow("centring truncates toward zero")
            << QStringLiteral("■■■■■■") << 1 << 0 << QSize(-1, 60) << 0 << QPoint(0, 10) << 0 << 0;
    }
    void lineCorners() {
        QFETCH(QString, text);
        QFETCH(int, pos1);
        QFETCH(int, pos2);
        QFETCH(QSize, size);
        QFETCH(int, line);
        QFETCH(QPoint, base);
        QFETCH(int, widths);
        QFETCH(int, heights);
        const QSize m = Measure(text.split(QStringLiteral("\r\n"))[line]);
        if (size.width() <= 0) size.setWidth(m.width() + size.width());
        const QPoint want = base + QPoint(widths * m.width(), heights * m.height());
        QCOMPARE(ExpectedLineCorners(Message(text, pos1, pos2), size)[line], want);
        checkLines(Message(text, pos1, pos2), size);
    }

    // A message more than 32767 pixels tall: rows keep counting instead of
    // wrapping round, so no line comes back onto the picture and a message at
    // the bottom still ends 10 pixels above it.
    void tallerThanSixteenBits_data() {
        QTest::addColumn<int>("pos2");
        QTest::newRow("top") << 0;
        QTest::newRow("bottom") << 2;
    }
    void tallerThanSixteenBits() {
        QFETCH(int, pos2);
        const int h = Measure(kSquare).height();
        // With a 16-bit row the last line would wrap to 10 + n·h − 65536,
        // which is inside the surface.
        const int n = 65536 / h + 1;
        QStringList lines(n + 1, QString());
        lines.front() = kSquare;
        lines.back() = kSquare;
        const PuzzleSettings s = Message(Lines(lines), 0, pos2);
        const QSize size(100, 3 * h);
        const std::vector<QPoint> corners = ExpectedLineCorners(s, size);
        QVERIFY(pos2 == 0 ? corners.back().y() > 32767 : corners.front().y() < -32768);
        checkLines(s, size);
        const QImage img = Draw(s, size);
        QVERIFY(!Ink(img, img.rect()).isEmpty());
    }

    void fontFallback_data() {
        QTest::addColumn<QString>("fontName");
        QTest::addColumn<QString>("face");
        QTest::newRow("no such face") << "Tessarune Nonexistent Sans"
                                      << "ＭＳ Ｐゴシック";
        QTest::newRow("empty name") << ""
                                    << "ＭＳ Ｐゴシック";
        QTest::newRow("installed face") << "DejaVu Serif"
                                        << "DejaVu Serif";
        QTest::newRow("any letter case") << "dejavu serif"
                                         << "dejavu serif";
        QTest::newRow("localised family name") << "IPA Pゴシック"
                                               << "IPA Pゴシック";
        QTest::newRow("substituted face") << "ＭＳ ゴシック"
                                          << "ＭＳ ゴシック";
    }
    void fontFallback() {
        QFETCH(QString, fontName);
        QFETCH(QString, face);
        QCOMPARE(MessageFace(fontName), face);
        PuzzleSettings s = Message(QStringLiteral("Tessarune 完成"), 0, 0);
        s.FontName = fontName;
        Surface pict;
        pict.resize(400, 80);
        DrawMessageText(pict, s);
        QCOMPARE(pict.font().family(), face);
        // The same pixels as naming the face the message ended up in.
        const QImage drawn = pict.image().copy();
        s.FontName = face;
        QCOMPARE(Draw(s, QSize(400, 80), pict.background().rgb()), drawn);
    }

    void facesLookDifferent() {
        PuzzleSettings a = Message(QStringLiteral("Tessarune"));
        PuzzleSettings b = a;
        b.FontName = QStringLiteral("DejaVu Serif");
        QVERIFY(Draw(a, QSize(300, 60)) != Draw(b, QSize(300, 60)));
    }

    // A repaint redraws the same pixels, and whatever changes the look of a
    // line is drawn afresh.
    void repaintsAgree() {
        PuzzleSettings s = Message(Lines({"■■", "Tessarune"}), 1, 1);
        s.TextPattern = 3;
        s.TextTrim = 1;
        const QImage first = Draw(s, QSize(200, 120));
        QCOMPARE(Draw(s, QSize(200, 120)), first);
        PuzzleSettings other = s;
        other.TextColor1 = 0x00FFFF;
        const QImage yellow = Draw(other, QSize(200, 120));
        QVERIFY(yellow != first);
        QVERIFY(tess::test::CountPixels(yellow, ColorFromBgr(0x00FFFF).rgb()) > 100);
        QCOMPARE(Draw(s, QSize(200, 120)), first);
    }

    // Top-left lines stay in place when the surface grows; the wider surface
    // shows the part of the line that did not fit before.
    void growingSurfaceShowsMore() {
        const PuzzleSettings s = Message(QStringLiteral("■■■■■■■■■■"));
        const QImage narrow = Draw(s, QSize(100, 60));
        const QImage wide = Draw(s, QSize(400, 60));
        QCOMPARE(Ink(narrow, narrow.rect()).right(), 99);
        QVERIFY(Ink(wide, wide.rect()).right() > 200);
        QCOMPARE(wide.copy(0, 0, 100, 60), narrow);
    }

    // A line drawn at one place and then at another is drawn afresh, not
    // with the part of it that was on the surface at the first place.
    void movedLineIsRedrawn() {
        const QString line = QStringLiteral("■■■■■■■■■■");
        const QSize size(100, 60);
        PuzzleSettings blue = Message(line);
        blue.TextColor1 = kBlue; // another look: nothing drawn before is kept
        Draw(blue, size);
        const QImage right = Draw(Message(line, 2, 0), size);
        const QImage left = Draw(Message(line, 0, 0), size);
        Draw(blue, size);
        QCOMPARE(Draw(Message(line, 0, 0), size), left);
        QCOMPARE(Draw(Message(line, 2, 0), size), right);
    }

    // A line too long to shape again for every pass is shaped once and only
    // its glyphs that reach the surface are drawn: the same pixels as its
    // start alone, drawn as any short line is.
    void aLongLineShowsWhatItsStartShows_data() {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("trim");
        QTest::newRow("標準") << 0 << 0;
        QTest::newRow("影つき") << 1 << 0;
        QTest::newRow("thick ふちどり") << 2 << 1;
        QTest::newRow("立体") << 3 << 0;
    }
    void aLongLineShowsWhatItsStartShows() {
        QFETCH(int, pattern);
        QFETCH(int, trim);
        const QString line = QStringLiteral("Tessarune パズル完成！ ").repeated(40);
        PuzzleSettings whole = Message(line);
        whole.TextPattern = pattern;
        whole.TextTrim = trim;
        PuzzleSettings start = whole;
        start.MessageText = line.left(200);
        QCOMPARE(Draw(whole, QSize(500, 60)), Draw(start, QSize(500, 60)));
    }

    void emptyTextDrawsNothing() {
        const QImage img = Draw(Message(QString(), 1, 1), QSize(80, 60));
        QVERIFY(Ink(img, img.rect()).isEmpty());
    }

    // Font sizes outside the editor's range, as a file may hold them.
    void fontSizesFromAFile_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -24;
        QTest::newRow("huge") << 32767;
    }
    void fontSizesFromAFile() {
        QFETCH(int, points);
        PuzzleSettings s = Message(kSquare, 1, 1);
        s.FontSize = points;
        s.TextPattern = 2;
        s.TextTrim = 1;
        const QImage img = Draw(s, QSize(120, 90));
        QCOMPARE(img.size(), QSize(120, 90));
        if (points > 1000) QCOMPARE(img.pixel(60, 45), ColorFromBgr(kRed).rgb()); // inside a huge square
    }

  private:
    // The ink inside each line's band is that line's own ink moved to its
    // corner, and there is no ink outside the lines.
    void checkLines(const PuzzleSettings& s, QSize size) {
        const QImage img = Draw(s, size);
        const QStringList lines = s.MessageText.split(QStringLiteral("\r\n"));
        const std::vector<QPoint> corners = ExpectedLineCorners(s, size);
        QImage claimed(size, QImage::Format_Mono);
        claimed.fill(0);
        for (int i = 0; i < int(lines.size()); ++i) {
            if (lines[i].isEmpty()) continue;
            const QRect want = LineInk(lines[i]).translated(corners[i]).intersected(img.rect());
            const QRect band(0, corners[i].y(), size.width(), Measure(lines[i]).height());
            QVERIFY2(Ink(img, band) == want, qPrintable(QStringLiteral("line %1").arg(i)));
            for (int y = want.top(); y <= want.bottom(); ++y)
                for (int x = want.left(); x <= want.right(); ++x)
                    claimed.setPixel(x, y, 1);
        }
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (img.pixel(x, y) != kGreen && claimed.pixelIndex(x, y) == 0)
                    QFAIL(qPrintable(QStringLiteral("stray ink at (%1, %2)").arg(x).arg(y)));
    }
};

QTEST_MAIN(MessageTest)
#include "test_message.moc"
