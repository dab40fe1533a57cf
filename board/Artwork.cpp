#include "board/Artwork.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tess {

namespace {

constexpr int kSide = 32;
// A blind panel shows only the top-left 31 x 31 pixels of its face, so every
// face is composed on that square; its last column and row are never shown.
constexpr double kShown = 31;

int ClampByte(double v) {
    return std::clamp(int(std::lround(v)), 0, 255);
}

QColor Scaled(const QColor& c, double f) {
    return QColor(ClampByte(c.red() * f), ClampByte(c.green() * f), ClampByte(c.blue() * f));
}

QImage BlankFace(const QColor& fill) {
    QImage img(kSide, kSide, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

// A one-channel picture of the pixels a path covers, 0 to 1, antialiased.
class Coverage {
  public:
    explicit Coverage(const QPainterPath& path) : values_(kSide * kSide, 0.0) {
        QImage img(kSide, kSide, QImage::Format_Grayscale8);
        img.fill(0);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(path, Qt::white);
        p.end();
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                values_[y * kSide + x] = qGray(img.pixel(x, y)) / 255.0;
    }

    // Pixels outside the face count as uncovered.
    double at(int x, int y) const {
        if (x < 0 || y < 0 || x >= kSide || y >= kSide) return 0;
        return values_[y * kSide + x];
    }

    // Spreads the coverage out by `passes` rounds of a 3 x 3 box average,
    // which together approach a Gaussian blur.
    void blur(int passes) {
        std::vector<double> next(values_.size());
        for (int n = 0; n < passes; ++n) {
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    double sum = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            sum += at(x + dx, y + dy);
                    next[y * kSide + x] = sum / 9;
                }
            values_.swap(next);
        }
    }

  private:
    std::vector<double> values_;
};

// The outline of a question mark whose bounding box is `height` pixels high,
// centred on the shown square; `weight` is its stroke before scaling.
QPainterPath QuestionMark(double height, double weight = 4.6) {
    QPainterPath hook;
    const QRectF circle(3.5, 2.0, 13.0, 13.0);
    hook.arcMoveTo(circle, 160);
    hook.arcTo(circle, 160, -250);
    hook.lineTo(10.0, 19.0);
    QPainterPathStroker stroker;
    stroker.setWidth(weight);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath mark = stroker.createStroke(hook);
    mark.addEllipse(QPointF(10.0, 24.6), 0.6 * weight, 0.6 * weight);
    mark = mark.simplified();

    const QRectF box = mark.boundingRect();
    const double k = height / box.height();
    QTransform t;
    t.translate(kShown / 2, kShown / 2);
    t.scale(k, k);
    t.translate(-box.center().x(), -box.center().y());
    return t.map(mark);
}

// Lights the top-left edge of the shown square and shades its bottom-right
// edge, `width` pixels deep, so that the face reads as a raised tile.
void Bevel(QPainter& p, int width, const QColor& light, const QColor& dark) {
    for (int i = 0; i < width; ++i) {
        const int far = int(kShown) - 1 - i;
        p.fillRect(i, i, far - i, 1, light);
        p.fillRect(i, i + 1, 1, far - i, light);
        p.fillRect(i + 1, far, far - i, 1, dark);
        p.fillRect(far, i, 1, far - i, dark);
    }
    p.fillRect(int(kShown), 0, 1, kSide, dark);
    p.fillRect(0, int(kShown), kSide, 1, dark);
}

void FillMark(QPainter& p, const QPainterPath& mark, const QColor& top, const QColor& bottom) {
    const QRectF box = mark.boundingRect();
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(mark, g);
}

QImage QuestionOnBlue() {
    QImage img = BlankFace(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient ground(QPointF(11, 9), 30);
    ground.setColorAt(0, QColor(70, 120, 240));
    ground.setColorAt(1, QColor(12, 34, 130));
    p.fillRect(img.rect(), ground);
    Bevel(p, 1, QColor(140, 180, 255), QColor(6, 16, 70));

    const QPainterPath mark = QuestionMark(23);
    p.fillPath(mark.translated(1.3, 1.3), QColor(0, 8, 40, 170));
    FillMark(p, mark, QColor(255, 250, 140), QColor(255, 196, 0));
    p.setPen(QPen(QColor(120, 80, 0), 0.9));
    p.drawPath(mark);
    return img;
}

QImage QuestionBlock() {
    QImage img = BlankFace(QColor(248, 152, 32));
    QPainter p(&img);
    QLinearGradient ground(0, 0, 0, kShown);
    ground.setColorAt(0, QColor(255, 176, 48));
    ground.setColorAt(1, QColor(232, 122, 16));
    p.fillRect(img.rect(), ground);
    Bevel(p, 1, QColor(255, 226, 150), QColor(150, 64, 0));
    p.setPen(Qt::NoPen);
    for (int y : {3, 26})
        for (int x : {3, 26}) {
            p.fillRect(x, y, 2, 2, QColor(120, 50, 0));
            p.fillRect(x, y, 1, 1, QColor(255, 230, 170));
        }

    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath mark = QuestionMark(21);
    p.fillPath(mark.translated(1.5, 1.5), QColor(110, 40, 0));
    FillMark(p, mark, QColor(255, 252, 236), QColor(255, 226, 170));
    return img;
}

QImage CarvedStone() {
    QImage img = BlankFace(Qt::gray);
    const Coverage cut(QuestionMark(23, 5.8));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Grain at two scales and scattered specks.
            double v = 0.78 + 0.12 * ValueNoise(x, y, 6, 11) + 0.07 * ValueNoise(x, y, 2.5, 12);
            const double speck = NoiseHash(x, y, 13);
            if (speck < 0.06)
                v -= 0.14;
            else if (speck > 0.95)
                v += 0.08;

            // Light comes from the top left: inside the groove the wall on
            // that side lies in shadow and the opposite wall catches light.
            const double m = cut.at(x, y);
            const double shade =
                std::max(0.0, m - cut.at(x - 1, y - 1)) + 0.5 * std::max(0.0, m - cut.at(x - 2, y - 2));
            const double lit =
                std::max(0.0, m - cut.at(x + 1, y + 1)) + 0.5 * std::max(0.0, m - cut.at(x + 2, y + 2));
            v *= 1 - 0.32 * m;
            v *= 1 - 0.6 * std::min(1.0, shade);
            v += 0.5 * std::min(1.0, lit);
            img.setPixel(x, y, QColor(ClampByte(178 * v), ClampByte(172 * v), ClampByte(160 * v)).rgb());
        }
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Bevel(p, 1, QColor(236, 232, 222, 200), QColor(60, 56, 50, 220));
    Bevel(p, 2, QColor(236, 232, 222, 70), QColor(60, 56, 50, 80));
    return img;
}

QImage BlurredOnBlack() {
    QImage img = BlankFace(Qt::black);
    const QPainterPath mark = QuestionMark(24);
    Coverage wide(mark);
    wide.blur(5);
    Coverage narrow(mark);
    narrow.blur(1);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double v = std::min(1.0, 0.75 * narrow.at(x, y) + 0.7 * wide.at(x, y));
            const int g = ClampByte(255 * v);
            img.setPixel(x, y, qRgb(g, g, ClampByte(255 * std::min(1.0, v * 1.08))));
        }
    return img;
}

// The character of the sealed face comes from the IPA Gothic fonts when they
// are installed; any other font with the glyph will do, and with none the
// seal carries a question mark like the other faces.
void DrawSealMark(QPainter& p, const QRectF& disc) {
    const char32_t secret = U'秘';
    if (QGuiApplication::instance()) {
        // Asked one by one: listing every family would load the whole font
        // database just for this.
        QFont font;
        for (const char* name : {"IPAPGothic", "IPAGothic"})
            if (QFontDatabase::hasFamily(QString::fromLatin1(name))) {
                font = QFont(QString::fromLatin1(name));
                break;
            }
        font.setPixelSize(20);
        font.setBold(true);
        font.setHintingPreference(QFont::PreferFullHinting);
        const QFontMetricsF metrics(font);
        if (metrics.inFontUcs4(secret)) {
            const QString text = QString::fromUcs4(&secret, 1);
            const QRectF ink = metrics.tightBoundingRect(text);
            p.setFont(font);
            p.setPen(QColor(255, 244, 232));
            p.drawText(QPointF(disc.center().x() - ink.center().x(), disc.center().y() - ink.center().y()),
                       text);
            return;
        }
    }
    p.fillPath(QuestionMark(19), QColor(255, 244, 232));
}

QImage RedSeal() {
    QImage img = BlankFace(QColor(244, 236, 216));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double fibre = 0.97 + 0.05 * ValueNoise(x, y * 3.0, 4, 21) - 0.03 * NoiseHash(x, y, 22);
            const QColor c(img.pixel(x, y));
            img.setPixel(x, y, Scaled(c, fibre).rgb());
        }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(1.5, 1.5, kShown - 3, kShown - 3);
    QRadialGradient red(QPointF(11, 10), 17);
    red.setColorAt(0, QColor(236, 52, 40));
    red.setColorAt(1, QColor(176, 12, 16));
    p.setBrush(red);
    p.setPen(QPen(QColor(120, 0, 8), 1.0));
    p.drawEllipse(disc);
    DrawSealMark(p, disc);
    return img;
}

// A hidden picture (a figure against a window) averaged over coarse blocks,
// the way a picture is masked on purpose.
QImage CoarseMosaic() {
    auto hidden = [](double x, double y) {
        QColor c = y < 12 ? QColor(96, 176, 220) : QColor(72, 140, 96);
        const double head = std::hypot((x - 15.5) / 6.5, (y - 12.0) / 7.5);
        const double body = std::hypot((x - 15.5) / 12.0, (y - 32.0) / 10.0);
        if (body < 1) c = QColor(210, 60, 90);
        if (head < 1) c = y < 8.5 ? QColor(70, 40, 30) : QColor(248, 200, 160);
        return c;
    };
    constexpr int blocks = 6;
    QImage img = BlankFace(Qt::black);
    for (int by = 0; by < blocks; ++by)
        for (int bx = 0; bx < blocks; ++bx) {
            const int x0 = bx * int(kShown) / blocks;
            const int x1 = (bx + 1) * int(kShown) / blocks;
            const int y0 = by * int(kShown) / blocks;
            const int y1 = (by + 1) * int(kShown) / blocks;
            double r = 0, g = 0, b = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const QColor c = hidden(x + 0.5, y + 0.5);
                    r += c.red();
                    g += c.green();
                    b += c.blue();
                }
            const double n = (x1 - x0) * (y1 - y0);
            const double jitter = 0.92 + 0.16 * NoiseHash(bx, by, 31);
            const QRgb block =
                qRgb(ClampByte(r / n * jitter), ClampByte(g / n * jitter), ClampByte(b / n * jitter));
            // The last block also covers the unshown column and row.
            const int xe = bx == blocks - 1 ? kSide : x1;
            const int ye = by == blocks - 1 ? kSide : y1;
            for (int y = y0; y < ye; ++y)
                for (int x = x0; x < xe; ++x)
                    img.setPixel(x, y, block);
        }
    return img;
}

QImage MakeBlindFaces() {
    const std::array<QImage, 6> faces = {QuestionOnBlue(), QuestionBlock(), CarvedStone(),
                                         BlurredOnBlack(), RedSeal(),       CoarseMosaic()};
    QImage strip(kSide * int(faces.size()), kSide, QImage::Format_RGB32);
    QPainter p(&strip);
    for (std::size_t n = 0; n < faces.size(); ++n)
        p.drawImage(kSide * int(n), 0, faces[n]);
    return strip;
}

// The logo's letters sit at (2, 11); a dark rim keeps them apart from the piece.
constexpr int kLogoLettersLeft = 2;
constexpr int kLogoLettersTop = 11;
const QColor kLogoRim(90, 20, 0);

// Capitals 8 pixels wide and 11 high with strokes two pixels thick: drawn
// pixel by pixel, since no font stays readable at this size.
constexpr int kGlyphW = 8;
constexpr int kGlyphH = 11;
using Glyph = std::array<const char*, kGlyphH>;
constexpr std::array<Glyph, 3> kLogoLetters = {{
    {"########", "########", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...",
     "...##...", "...##...", "...##..."},
    {".######.", "########", "##......", "##......", "#######.", ".#######", "......##", "......##",
     "......##", "########", ".######."},
    {"##....##", "###...##", "####..##", "####..##", "##.##.##", "##.##.##", "##.##.##", "##..####",
     "##..####", "##...###", "##....##"},
}};

// The letters' colour from yellow at their top (t = 0) to red at their foot (t = 1).
QColor LogoLetterColour(double t) {
    return QColor(255, ClampByte(244 * (1 - t) + 24 * t), ClampByte(40 * (1 - t)));
}

void DrawLogoLetters(QImage& img, int left, int top) {
    constexpr int gap = 2;
    std::array<std::array<bool, kSide>, kSide> ink{};
    for (std::size_t n = 0; n < kLogoLetters.size(); ++n)
        for (int y = 0; y < kGlyphH; ++y)
            for (int x = 0; x < kGlyphW; ++x)
                if (kLogoLetters[n][y][x] == '#') ink[top + y][left + int(n) * (kGlyphW + gap) + x] = true;

    // A dark rim one pixel wide keeps the letters apart from the piece.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            if (ink[y][x]) continue;
            bool rim = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int ny = y + dy;
                    const int nx = x + dx;
                    if (ny >= 0 && nx >= 0 && ny < kSide && nx < kSide && ink[ny][nx]) rim = true;
                }
            if (rim) img.setPixel(x, y, kLogoRim.rgb());
        }
    for (int y = 0; y < kGlyphH; ++y) {
        const double t = double(y) / (kGlyphH - 1);
        const QRgb c = LogoLetterColour(t).rgb();
        for (int x = 0; x < kSide; ++x)
            if (ink[top + y][x]) img.setPixel(x, top + y, c);
    }
}

QLinearGradient LogoGround() {
    QLinearGradient ground(0, 0, 0, kSide);
    ground.setColorAt(0, QColor(120, 240, 250));
    ground.setColorAt(1, QColor(20, 200, 228));
    return ground;
}

// A jigsaw piece with a knob on its top and right and sockets on the other
// two sides, shaded from light green to dark.
void DrawLogoPiece(QPainter& p) {
    QPainterPath piece;
    piece.addRect(QRectF(4.5, 6.5, 21, 21));
    QPainterPath knobs;
    knobs.addEllipse(QPointF(15, 4.5), 3.6, 3.6);
    knobs.addEllipse(QPointF(27.5, 17), 3.6, 3.6);
    QPainterPath sockets;
    sockets.addEllipse(QPointF(4.5, 17), 3.2, 3.2);
    sockets.addEllipse(QPointF(15, 27.5), 3.2, 3.2);
    piece = piece.united(knobs).subtracted(sockets);
    QLinearGradient green(4, 2, 26, 28);
    green.setColorAt(0, QColor(130, 236, 90));
    green.setColorAt(1, QColor(24, 140, 36));
    p.setBrush(green);
    p.setPen(QPen(QColor(8, 80, 20), 1.0));
    p.drawPath(piece);
}

QImage MakeBuiltinPicture() {
    QImage img(kSide, kSide, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(img.rect(), LogoGround());
    p.setRenderHint(QPainter::Antialiasing);
    DrawLogoPiece(p);
    p.end();

    DrawLogoLetters(img, kLogoLettersLeft, kLogoLettersTop);
    return img;
}

// The letters for a larger logo: each glyph pixel becomes a square, drawn over
// the rim of its dark neighbourhood.
void DrawScaledLogoLetters(QPainter& p) {
    p.setPen(Qt::NoPen);
    constexpr int gap = 2;
    for (const bool rim : {true, false})
        for (std::size_t n = 0; n < kLogoLetters.size(); ++n)
            for (int y = 0; y < kGlyphH; ++y)
                for (int x = 0; x < kGlyphW; ++x) {
                    if (kLogoLetters[n][y][x] != '#') continue;
                    const QPointF at(kLogoLettersLeft + int(n) * (kGlyphW + gap) + x, kLogoLettersTop + y);
                    if (rim)
                        p.fillRect(QRectF(at - QPointF(1, 1), QSizeF(3, 3)), kLogoRim);
                    else
                        p.fillRect(QRectF(at, QSizeF(1, 1)), LogoLetterColour(double(y) / (kGlyphH - 1)));
                }
}

} // namespace

QImage LogoIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / double(kSide), size / double(kSide));
    p.setBrush(LogoGround());
    p.setPen(QPen(QColor(10, 120, 150), 0.75));
    p.drawRoundedRect(QRectF(0.5, 0.5, kSide - 1, kSide - 1), 6, 6);
    DrawLogoPiece(p);
    // Below 32 pixels the letters would be smaller than a pixel each.
    if (size >= kSide) DrawScaledLogoLetters(p);
    return img;
}

double NoiseHash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed ^ (std::uint32_t(x) * 0x8da6b343u) ^ (std::uint32_t(y) * 0xd8163841u);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h / 4294967296.0;
}

double ValueNoise(double x, double y, double cell, std::uint32_t seed, int period) {
    const double fx = x / cell;
    const double fy = y / cell;
    const int ix = int(std::floor(fx));
    const int iy = int(std::floor(fy));
    auto lattice = [&](int i, int j) {
        if (period > 0) {
            i = ((i % period) + period) % period;
            j = ((j % period) + period) % period;
        }
        return NoiseHash(i, j, seed);
    };
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = smooth(fx - ix);
    const double ty = smooth(fy - iy);
    const double a = lattice(ix, iy) * (1 - tx) + lattice(ix + 1, iy) * tx;
    const double b = lattice(ix, iy + 1) * (1 - tx) + lattice(ix + 1, iy + 1) * tx;
    return a * (1 - ty) + b * ty;
}

QImage BuiltinPicture() {
    static const QImage picture = MakeBuiltinPicture();
    return picture;
}

bool IsBuiltinPicture(const QImage& picture) {
    return picture.size() == QSize(32, 32) && picture.cacheKey() == BuiltinPicture().cacheKey();
}

QImage BlindFaces() {
    static const QImage strip = MakeBlindFaces();
    return strip;
}

} // namespace tess
