// make_artwork: draws the pictures the game ships with, so that the source
// tree holds code instead of picture files. Each argument is a file to write;
// its name without the extension says which picture it gets and its extension
// the file format:
//
//   default-puzzle  a lakeside landscape, 800 x 600, the default puzzle
//   puzzle-2        a lighthouse at sunset, 600 x 800
//   puzzle-3        a windmill among tulip fields, 1024 x 768
//   tiles           a seamless tile pattern, 640 x 400 (background)
//   sky             a soft sky with clouds, 800 x 600 (background)
//   wood            wooden planks, 1024 x 768 (background)
//   icon-N          the program's icon, N x N (16 to 1024), best saved as PNG
//
// Every picture comes out the same on every run.

#include "board/Artwork.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

using tess::NoiseHash;
using tess::ValueNoise;

namespace {

constexpr double kPi = 3.14159265358979323846;

int ClampByte(double v) {
    return std::clamp(int(std::lround(v)), 0, 255);
}

// Blends channel by channel, where t = 0 gives a and t = 1 gives b. A t outside [0, 1]
// extrapolates and is then held in range by ClampByte. The result is built from three channels
// only, so it is always opaque whatever the alpha of a and b; callers that want translucency apply
// WithAlpha afterwards.
QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor(ClampByte(a.red() + (b.red() - a.red()) * t),
                  ClampByte(a.green() + (b.green() - a.green()) * t),
                  ClampByte(a.blue() + (b.blue() - a.blue()) * t));
}

// Takes the colour by value and returns the altered copy, so the caller's colour is left as it
// was.
QColor WithAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// Several octaves of value noise, each half the cell size and half the weight
// of the one before; the result stays in [0, 1).
double FractalNoise(double x, double y, double cell, int octaves, std::uint32_t seed, int period = 0) {
    // Weights run 1, 0.5, 0.25, and so on, so three octaves add up to a total weight of 1.75. The
    // sum is divided by that total at the end, which keeps the result in the range of a single
    // octave.
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * ValueNoise(x, y, cell, seed + std::uint32_t(i), period);
        total += weight;
        weight *= 0.5;
        cell *= 0.5;
        // Halving the cell while doubling the period keeps cell times period the same at every
        // octave. For the tiles that is 20×4, then 10×8, then 5×16.
        period *= 2;
    }
    return sum / total;
}

// Recolours the pixels of `img` one by one, in the rows from `top` down:
// shade(x, y, colour) returns the new colour of the pixel at (x, y).
template <typename Shade> void ShadePixels(QImage& img, int top, Shade shade) {
    // Walks every pixel from row top to the last row, passing the pixel's current colour to shade
    // and storing what it returns.
    for (int y = top; y < img.height(); ++y) {
        // Treats each scan line as 32-bit pixels, so the image must use a 32-bit format. Canvas
        // makes every picture Format_RGB32.
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = shade(x, y, line[x]);
    }
}

// Every picture starts as an opaque black RGB32 image, which is the format ShadePixels relies on.
QImage Canvas(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

// A faint even grain over the whole picture, so that large smooth areas do
// not band after JPEG compression.
void AddGrain(QImage& img, double amount, std::uint32_t seed) {
    ShadePixels(img, 0, [&](int x, int y, QRgb c) {
        // d spans about ±amount around zero. The same d is added to all three channels, so the
        // grain shifts brightness without changing hue.
        const double d = (NoiseHash(x, y, seed) - 0.5) * 2 * amount;
        return qRgb(ClampByte(qRed(c) + d), ClampByte(qGreen(c) + d), ClampByte(qBlue(c) + d));
    });
}

// The gradient runs from the top edge to the bottom edge of r, so each stop position is a fraction
// of r's height.
void FillVertical(QPainter& p, const QRectF& r, const std::vector<std::pair<double, QColor>>& stops) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    for (const auto& [at, c] : stops)
        g.setColorAt(at, c);
    p.fillRect(r, g);
}

// A soft round glow: full colour in the middle, out to `firmness` of the
// radius, fading to nothing at the rim.
void Glow(QPainter& p, const QPointF& c, double rx, double ry, const QColor& colour, double firmness = 0) {
    // The gradient is built on the unit circle at the origin. The translate and scale below
    // stretch it, along with the circle drawn, into an ellipse of radii rx by ry around c.
    QRadialGradient g(QPointF(0, 0), 1);
    g.setColorAt(0, colour);
    g.setColorAt(firmness, colour);
    // The half-alpha stop sits midway between firmness and the rim. With firmness 0.6 the colour
    // is full out to 0.6 of the radius, at half alpha at 0.8, and clear at 1.
    g.setColorAt(0.5 + firmness / 2, WithAlpha(colour, colour.alpha() / 2));
    g.setColorAt(1, WithAlpha(colour, 0));
    // Save and restore keep the transform, pen and brush set here from leaking into the caller's
    // later drawing.
    p.save();
    p.translate(c);
    p.scale(rx, ry);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), 1, 1);
    p.restore();
}

// A heaped cloud: overlapping puffs along a flat base, shaded underneath.
void Cloud(QPainter& p, const QPointF& base, double width, double height, std::uint32_t seed,
           const QColor& lit, const QColor& shade) {
    // Wider clouds get more puffs: a width of 260 gives 7 + 6 = 13.
    const int puffs = 7 + int(width / 40);
    // The first pass draws every shaded puff and the second draws every lit one. This way each lit
    // cap covers the shadows of its neighbours as well as its own. Both passes compute the same
    // hashes for the same i, so each lit puff lands on its own shadow.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < puffs; ++i) {
            // t is the centre of puff i as a fraction of the width. sin(t·π) makes the middle
            // puffs the largest and the highest.
            const double t = (i + 0.5) / puffs;
            const double bulge = std::sin(t * kPi);
            // Radius ranges from 0.35 of the height at the ends to 0.8 in the middle, then varies
            // by a hashed factor between 0.8 and 1.2.
            const double r = height * (0.35 + 0.45 * bulge) * (0.8 + 0.4 * NoiseHash(i, 1, seed));
            const double x = base.x() + (t - 0.5) * width + (NoiseHash(i, 2, seed) - 0.5) * width * 0.1;
            // Lifts each puff so that its bottom stays near the base line, and raises the middle
            // puffs a further quarter of the height at most.
            const double y = base.y() - r * 0.55 - bulge * height * 0.25;
            // The shade sits lower and a little wider, while the lit puff is shifted up and to the
            // left, so the underside reads as shadow.
            if (pass == 0)
                Glow(p, QPointF(x, y + r * 0.25), r * 1.1, r * 0.85, shade, 0.6);
            else
                Glow(p, QPointF(x - r * 0.12, y - r * 0.12), r * 0.95, r * 0.78, lit, 0.7);
        }
}

// A mountain outline by midpoint displacement: `peaks` gives the heights
// above `baseY` at evenly spaced points from x0 to x1 (their count less one a
// power of two), the displacement adds ever finer crags between them, and the
// outline is closed along `bottom`.
QPainterPath Ridge(double x0, double x1, double baseY, double bottom, const std::vector<double>& peaks,
                   double rough, std::uint32_t seed) {
    // 257 points give 256 intervals, which halve evenly down to 1.
    constexpr int n = 257;
    // With 9 peaks the spacing is 256 / 8 = 32. With 5 peaks it is 64. A peak count whose count
    // less one does not divide 256 would leave points unset.
    const int spacing = (n - 1) / int(peaks.size() - 1);
    std::vector<double> h(n);
    // Each peak is placed at its own spaced index, and the last one lands on index 256.
    for (std::size_t i = 0; i < peaks.size(); ++i)
        h[i * spacing] = peaks[i];
    // The first displacement level can move a midpoint by up to about ±rough. Each finer level
    // gets 0.55 of the previous amplitude.
    double amp = rough;
    // For spacing 32 the levels use steps 32, 16, 8, 4 and 2, which is five levels. Each level
    // fills the midpoints left by the one before.
    for (int step = spacing; step > 1; step /= 2) {
        const int half = step / 2;
        // Every midpoint is the mean of its two neighbours plus hashed noise. The noise is keyed
        // on index and step, so the same seed always gives the same outline.
        for (int i = half; i < n; i += step)
            h[i] = (h[i - half] + h[i + half]) / 2 + (NoiseHash(i, step, seed) * 2 - 1) * amp;
        amp *= 0.55;
    }
    // The path starts at the bottom-left corner, climbs to the outline, and later returns along
    // bottom. The closed shape is therefore everything under the crags.
    QPainterPath path(QPointF(x0, bottom));
    // Heights are measured upwards, so they are subtracted from baseY because image y grows
    // downwards.
    for (int i = 0; i < n; ++i)
        path.lineTo(x0 + (x1 - x0) * i / (n - 1), baseY - h[i]);
    path.lineTo(x1, bottom);
    path.closeSubpath();
    return path;
}

// A broad-leaved tree: a trunk under a crown of shaded leaf clusters.
void LeafTree(QPainter& p, const QPointF& foot, double size, std::uint32_t seed, const QColor& leaves) {
    // Saved so that the pen and brush changes here leave the caller's painter state unchanged.
    p.save();
    p.setPen(Qt::NoPen);
    const QColor bark(92, 62, 40);
    QPainterPath trunk;
    // The trunk is a trapezoid 0.18 of size wide at the foot, narrowing to 0.1 at 0.6 of size,
    // where the crown covers it.
    trunk.moveTo(foot.x() - size * 0.09, foot.y());
    trunk.lineTo(foot.x() - size * 0.05, foot.y() - size * 0.6);
    trunk.lineTo(foot.x() + size * 0.05, foot.y() - size * 0.6);
    trunk.lineTo(foot.x() + size * 0.09, foot.y());
    p.fillPath(trunk, bark);
    // The crown centre sits 0.95 of size above the foot, so the lower leaf clusters hide the top
    // of the trunk.
    const QPointF crown(foot.x(), foot.y() - size * 0.95);
    for (int layer = 0; layer < 3; ++layer) {
        // Three layers go from dark to light. Later layers are drawn over earlier ones, so the
        // lightest clusters end up on top.
        const QColor c = layer == 0 ? leaves.darker(160) : layer == 1 ? leaves : leaves.lighter(125);
        const int blobs = 6;
        for (int i = 0; i < blobs; ++i) {
            // Six clusters are spread around the crown, each angle nudged forward by a hash so the
            // ring is not regular.
            const double a = 2 * kPi * (i + NoiseHash(i, layer, seed)) / blobs;
            const double d = size * (layer == 0 ? 0.32 : layer == 1 ? 0.24 : 0.14);
            const double r = size * (0.26 - 0.05 * layer) * (0.85 + 0.3 * NoiseHash(i, layer + 7, seed));
            // Each layer sits closer to the centre and shifts up and to the left by layer·0.05 and
            // layer·0.07 of size. This puts the lit clusters towards the upper left.
            const QPointF c0 = crown + QPointF(std::cos(a) * d - layer * size * 0.05,
                                               std::sin(a) * d * 0.8 - layer * size * 0.07);
            // The gradient centre is moved up and left of the cluster centre, so each ball of
            // leaves is brightest on that side.
            QRadialGradient g(c0 - QPointF(r * 0.3, r * 0.3), r * 1.3);
            g.setColorAt(0, c.lighter(115));
            g.setColorAt(1, c.darker(115));
            p.setBrush(g);
            p.drawEllipse(c0, r, r);
        }
    }
    p.restore();
}

// A fir: stacked layers of branches, lit from the left.
void Fir(QPainter& p, const QPointF& foot, double height, const QColor& needles) {
    p.save();
    p.setPen(Qt::NoPen);
    // The trunk shows only in the bottom 0.15 of the height, below the lowest branches, which
    // start 0.1 above the foot.
    p.fillRect(QRectF(foot.x() - height * 0.03, foot.y() - height * 0.15, height * 0.06, height * 0.15),
               QColor(80, 54, 36));
    constexpr int layers = 4;
    for (int i = 0; i < layers; ++i) {
        // The layer bottoms sit at 0.1, 0.3, 0.5 and 0.7 of the height above the foot. Each layer
        // is 0.42 tall, so neighbouring layers overlap, and the top of the tree reaches 1.12 of
        // the height.
        const double bottom = foot.y() - height * (0.1 + 0.2 * i);
        const double top = bottom - height * 0.42;
        // Half-widths narrow from 0.3 to 0.12 of the height going up.
        const double half = height * (0.3 - 0.06 * i);
        QPainterPath shadow;
        // Each layer is split at the trunk line into a right half and a left half. The halves meet
        // at a point 0.03 of the height above the layer's bottom, which leaves a notch in the hem.
        shadow.moveTo(foot.x(), top);
        shadow.lineTo(foot.x() + half, bottom);
        shadow.lineTo(foot.x(), bottom - height * 0.03);
        shadow.closeSubpath();
        QPainterPath light;
        light.moveTo(foot.x(), top);
        light.lineTo(foot.x() - half, bottom);
        light.lineTo(foot.x(), bottom - height * 0.03);
        light.closeSubpath();
        // The right half is darkened. The left half keeps the given colour, so the tree looks lit
        // from the left.
        p.fillPath(shadow, needles.darker(130));
        p.fillPath(light, needles);
    }
    p.restore();
}

// A cottage seen from the front: whitewashed walls, a red roof and lit windows.
void Cottage(QPainter& p, const QRectF& wall) {
    p.save();
    p.setPen(Qt::NoPen);
    const double w = wall.width();
    const double h = wall.height();
    // Chimney behind the roof.
    p.fillRect(QRectF(wall.right() - w * 0.28, wall.top() - h * 0.75, w * 0.1, h * 0.5), QColor(150, 70, 52));
    // Side wall in shade, then the front.
    QPainterPath side;
    // The drawing order matters here: the chimney, then the shaded side wall, then the front wall,
    // then the roof. Each part hides the lower edge of the ones drawn before it.
    side.moveTo(wall.right(), wall.top());
    side.lineTo(wall.right() + w * 0.35, wall.top() - h * 0.08);
    side.lineTo(wall.right() + w * 0.35, wall.bottom() - h * 0.06);
    side.lineTo(wall.right(), wall.bottom());
    p.fillPath(side, QColor(200, 186, 160));
    // The front is drawn after the side wall so that its right edge covers the seam where they
    // meet.
    FillVertical(p, wall, {{0, QColor(250, 242, 222)}, {1, QColor(226, 212, 184)}});
    // Roof: a gable over the front and its slope running back.
    QPainterPath roof;
    // The gable overhangs both walls by 0.08 of the width and rises 0.62 of the wall height above
    // the top.
    roof.moveTo(wall.left() - w * 0.08, wall.top() + h * 0.02);
    roof.lineTo(wall.center().x(), wall.top() - h * 0.62);
    roof.lineTo(wall.right() + w * 0.08, wall.top() + h * 0.02);
    roof.closeSubpath();
    // The back slope runs from the ridge to the right, over the side wall.
    QPainterPath slope;
    slope.moveTo(wall.center().x(), wall.top() - h * 0.62);
    slope.lineTo(wall.right() + w * 0.38, wall.top() - h * 0.68);
    slope.lineTo(wall.right() + w * 0.43, wall.top() - h * 0.06);
    slope.lineTo(wall.right() + w * 0.08, wall.top() + h * 0.02);
    slope.closeSubpath();
    // The slope is filled before the gable so that the gable's lighter tiles overlap where the two
    // join.
    p.fillPath(slope, QColor(160, 44, 36));
    QLinearGradient tiles(0, wall.top() - h * 0.62, 0, wall.top());
    tiles.setColorAt(0, QColor(220, 78, 56));
    tiles.setColorAt(1, QColor(176, 50, 38));
    p.fillPath(roof, tiles);
    // The dark outline goes round the gable only, and the pen is cleared again before the door and
    // windows are drawn.
    p.setPen(QPen(QColor(120, 30, 24), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roof);
    p.setPen(Qt::NoPen);
    // Door and windows.
    p.fillRect(QRectF(wall.left() + w * 0.42, wall.top() + h * 0.38, w * 0.18, h * 0.62),
               QColor(110, 66, 38));
    // Two windows sit at 0.1 and 0.7 of the width, one on each side of the door at 0.42.
    for (double x : {0.1, 0.7}) {
        const QRectF win(wall.left() + w * x, wall.top() + h * 0.3, w * 0.2, h * 0.32);
        // The window rectangle is first filled 1.5 px larger on every side in white. This leaves a
        // frame once the glass is painted over it.
        p.fillRect(win.adjusted(-1.5, -1.5, 1.5, 1.5), QColor(250, 250, 246));
        FillVertical(p, win, {{0, QColor(255, 226, 140)}, {1, QColor(240, 170, 70)}});
        // The bars are 1.5 px wide and shifted by 0.75 px, so they are centred on the window's
        // middle in both directions.
        p.fillRect(QRectF(win.center().x() - 0.75, win.top(), 1.5, win.height()), QColor(250, 250, 246));
        p.fillRect(QRectF(win.left(), win.center().y() - 0.75, win.width(), 1.5), QColor(250, 250, 246));
    }
    p.restore();
}

// Mirrors the rows above `waterline` into the rows below it, rippled
// sideways and tinted towards the water's own colour, more so with distance
// from the shore.
void Reflect(QImage& img, int waterline, const QColor& water, std::uint32_t seed) {
    // The shading reads from this copy, so every reflected pixel comes from the picture as it was
    // before any row was rewritten.
    const QImage above = img.copy();
    const int w = img.width();
    const int h = img.height();
    // Only rows from waterline down are rewritten; the land above is left alone.
    ShadePixels(img, waterline, [&](int x, int y, QRgb) {
        // depth runs from 0 at the shore towards 1 at the last row. For the lakeside, y 392 gives
        // 0 and y 599 gives 207/208.
        const double depth = double(y - waterline) / (h - waterline);
        // This mirrors a row about the waterline: with the waterline at 392, row 392 reads row 391
        // and row 500 reads row 283. Rows more than twice the waterline down are clamped to row 0.
        const int src = std::max(0, 2 * waterline - y - 1);
        // The sideways ripple grows from about 0.6 px at the shore to 4.1 px at the bottom. The
        // noise shifts the sine's phase, so the ripples are uneven.
        const double wave = std::sin(y * 0.9 + ValueNoise(x, y, 40, seed) * 6) * (0.6 + 3.5 * depth);
        // The ripple is clamped at the picture's edges, so pixels there repeat the edge column
        // instead of reading outside the image.
        const int sx = std::clamp(x + int(std::lround(wave)), 0, w - 1);
        // Tinting towards the water colour rises from 0.25 at the shore to 0.7 at the bottom, so
        // far reflections show more clearly than near ones.
        QColor c = Mix(QColor(above.pixel(sx, src)), water, 0.25 + 0.45 * depth);
        const double sparkle = ValueNoise(x * 0.25, y * 2.2, 3, seed + 1);
        // Only noise above 0.8 adds a glint, blended towards white by up to 0.32.
        if (sparkle > 0.8) c = Mix(c, QColor(255, 255, 255), (sparkle - 0.8) * 1.6);
        // darker(108) divides each water pixel's brightness by 1.08, so the water stays a shade
        // below what it reflects.
        return c.darker(108).rgb();
    });
}

QImage Lakeside() {
    constexpr int W = 800;
    constexpr int H = 600;
    // shore is both the bottom of everything painted as land and the waterline that Reflect
    // mirrors about.
    constexpr int shore = 392;
    QImage img = Canvas(W, H);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // The sky gradient ends at the shore. The rows below it are replaced by the reflection later.
    FillVertical(p, QRectF(0, 0, W, shore),
                 {{0, QColor(46, 104, 196)}, {0.55, QColor(128, 182, 236)}, {1, QColor(242, 226, 200)}});
    // A broad translucent halo, a tighter bright glow and finally a solid disc, all sharing one
    // centre.
    Glow(p, QPointF(610, 110), 190, 190, QColor(255, 240, 190, 170));
    Glow(p, QPointF(610, 110), 60, 60, QColor(255, 252, 230, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 252, 236));
    p.drawEllipse(QPointF(610, 110), 30, 30);

    // Each cloud has its own seed, so their puffs differ.
    Cloud(p, QPointF(170, 120), 260, 70, 1, QColor(255, 255, 255, 235), QColor(170, 180, 205, 150));
    Cloud(p, QPointF(420, 70), 160, 44, 2, QColor(255, 255, 255, 220), QColor(170, 180, 205, 130));
    Cloud(p, QPointF(740, 190), 170, 48, 3, QColor(255, 250, 240, 220), QColor(190, 170, 170, 120));

    // Far snowy mountains, then a nearer blue range.
    const std::vector<double> peaks = {90, 200, 130, 250, 150, 110, 180, 230, 120};
    // Base and bottom both equal the shore, so the range stands on the shoreline. Its rough value
    // of 40 is larger than the near range's 18.
    const QPainterPath far = Ridge(-10, W + 10, shore, shore, peaks, 40, 4);
    QLinearGradient haze(0, 120, 0, shore);
    haze.setColorAt(0, QColor(150, 160, 206));
    haze.setColorAt(1, QColor(196, 202, 226));
    p.fillPath(far, haze);
    // The slopes facing away from the sun: the same outline moved to the right
    // covers them and leaves the sunlit slopes bare.
    p.save();
    // The shadow outline is the same ridge (same peaks and seed) moved 16 px right and 8 px down.
    // Clipped to the far range, it covers only the slopes on the side away from the sun.
    p.setClipPath(far);
    p.fillPath(Ridge(6, W + 26, shore + 8, shore, peaks, 40, 4), QColor(80, 84, 140, 90));
    p.restore();
    p.save();
    QPainterPath above;
    above.addRect(0, 0, W, H);
    // The clip is the far range minus everything under a rough line near y 205 (flat peaks, crags
    // of up to about 22 px). Only the summits above that snow line get the white fill.
    p.setClipPath(far.intersected(above.subtracted(Ridge(-10, W + 10, 205, H, {0, 0, 0, 0, 0}, 22, 6))));
    FillVertical(p, QRectF(0, 100, W, 150), {{0, QColor(250, 252, 255)}, {1, QColor(206, 212, 234)}});
    p.restore();
    QLinearGradient nearHaze(0, 230, 0, shore);
    nearHaze.setColorAt(0, QColor(84, 104, 146));
    nearHaze.setColorAt(1, QColor(150, 166, 190));
    // The nearer range is drawn after the snow and shadows, so it hides their lower parts.
    p.fillPath(Ridge(-10, W + 10, shore, shore, {40, 90, 60, 30, 100, 60, 40, 70, 50}, 18, 7), nearHaze);

    // Rolling green hills down to the shore.
    QPainterPath hills(QPointF(0, shore));
    // Hills are drawn after the mountains and cover their feet, down to the shore.
    hills.lineTo(0, 330);
    hills.cubicTo(120, 300, 220, 352, 340, 346);
    hills.cubicTo(460, 340, 520, 300, 640, 306);
    hills.cubicTo(720, 310, 770, 330, W, 326);
    hills.lineTo(W, shore);
    hills.closeSubpath();
    QLinearGradient grass(0, 300, 0, shore);
    grass.setColorAt(0, QColor(126, 184, 72));
    grass.setColorAt(1, QColor(66, 130, 52));
    p.fillPath(hills, grass);

    // Nine firs step 26 px to the right with up to 12 px of hashed jitter. Their feet rise by 1.5
    // px each, following the hill.
    for (int i = 0; i < 9; ++i)
        Fir(p, QPointF(30 + i * 26 + NoiseHash(i, 0, 8) * 12, 352 + NoiseHash(i, 1, 8) * 30 - i * 1.5),
            48 + NoiseHash(i, 2, 8) * 26, QColor(44, 100, 58));
    Cottage(p, QRectF(560, 318, 64, 42));
    LeafTree(p, QPointF(676, 372), 62, 9, QColor(84, 150, 60));
    LeafTree(p, QPointF(520, 376), 48, 10, QColor(104, 160, 56));
    // A dark wet edge where the hills meet the water.
    FillVertical(p, QRectF(0, shore - 3, W, 3), {{0, QColor(70, 110, 50)}, {1, QColor(60, 70, 44)}});
    // The painter is ended so that Reflect works on the finished pixels of everything above the
    // shore.
    p.end();

    // Everything drawn after this point, such as the boat and the near bank, is not mirrored. The
    // boat therefore draws its own reflection.
    Reflect(img, shore, QColor(48, 96, 150), 11);

    // begin resets the painter's settings, so antialiasing has to be turned on again.
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A rowing boat with its reflection.
    QPainterPath hull;
    hull.moveTo(250, 452);
    hull.lineTo(340, 452);
    hull.quadTo(330, 470, 306, 472);
    hull.lineTo(268, 472);
    hull.quadTo(254, 466, 250, 452);
    QTransform mirror;
    // This maps y to 944 − y, flipping the hull about its keel line at y 472. The gunwale at 452
    // maps to 492.
    mirror.translate(0, 2 * 472);
    mirror.scale(1, -1);
    // The translucent reflection is drawn first, so the hull sits on top of it where they touch at
    // the keel.
    p.fillPath(mirror.map(hull), QColor(90, 40, 36, 110));
    QLinearGradient paint(0, 452, 0, 472);
    paint.setColorAt(0, QColor(226, 70, 50));
    paint.setColorAt(1, QColor(150, 36, 30));
    p.fillPath(hull, paint);
    // A pale strip along the gunwale, drawn last so that it lies over the hull's top edge.
    p.fillRect(QRectF(250, 450, 90, 3), QColor(250, 240, 220));

    // The near bank: a meadow with reeds and flowers.
    QPainterPath bank(QPointF(0, H));
    bank.lineTo(0, 520);
    bank.cubicTo(160, 500, 300, 540, 460, 528);
    bank.cubicTo(600, 518, 700, 500, W, 510);
    bank.lineTo(W, H);
    bank.closeSubpath();
    QLinearGradient meadow(0, 500, 0, H);
    meadow.setColorAt(0, QColor(104, 168, 60));
    meadow.setColorAt(1, QColor(58, 120, 40));
    p.setPen(Qt::NoPen);
    p.fillPath(bank, meadow);
    // Grass blades and flowers are clipped to the bank, so none of them poke into the water.
    p.setClipPath(bank);
    for (int i = 0; i < 1400; ++i) {
        const double x = NoiseHash(i, 0, 12) * W;
        const double y = 500 + NoiseHash(i, 1, 12) * 110;
        // Blades grow from 6 px at y 500 to about 14.8 px at y 610, so the nearer grass is longer.
        const double len = 6 + (y - 500) * 0.08;
        const QColor c = Mix(QColor(40, 96, 30), QColor(150, 204, 90), NoiseHash(i, 2, 12));
        p.setPen(QPen(c, 1.2));
        // Each blade is a line tilted by a hashed ±2.5 px at its tip.
        p.drawLine(QPointF(x, y), QPointF(x + (NoiseHash(i, 3, 12) - 0.5) * 5, y - len));
    }
    const QColor blooms[] = {QColor(250, 250, 245), QColor(255, 214, 40), QColor(236, 64, 80),
                             QColor(170, 110, 220)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 170; ++i) {
        const double x = NoiseHash(i, 4, 12) * W;
        const double y = 515 + NoiseHash(i, 5, 12) * 90;
        const double r = 1.6 + (y - 515) * 0.03;
        // The four bloom colours repeat in turn with the index.
        p.setBrush(blooms[i % 4]);
        // Five petals are spaced 72° apart at radius r, with a yellow centre drawn over them. r
        // grows from 1.6 at y 515 to about 4.3 at y 605.
        for (int k = 0; k < 5; ++k)
            p.drawEllipse(QPointF(x + std::cos(k * 2 * kPi / 5) * r, y + std::sin(k * 2 * kPi / 5) * r),
                          r * 0.8, r * 0.8);
        p.setBrush(QColor(250, 200, 40));
        p.drawEllipse(QPointF(x, y), r * 0.6, r * 0.6);
    }
    // Clipping is turned off so that the reeds can rise above the bank into the water.
    p.setClipping(false);
    for (int i = 0; i < 40; ++i) {
        const double x = 560 + NoiseHash(i, 6, 12) * 240;
        const double foot = 520 + NoiseHash(i, 7, 12) * 16;
        const double top = foot - 40 - NoiseHash(i, 8, 12) * 40;
        // lean runs from −5.6 to +8.4 px, so more reeds tip to the right than to the left.
        const double lean = (NoiseHash(i, 9, 12) - 0.4) * 14;
        p.setPen(QPen(QColor(70, 100, 40), 1.6));
        p.drawLine(QPointF(x, foot), QPointF(x + lean, top));
        // Every third reed gets a thick rounded head a little below its tip.
        if (i % 3 == 0) {
            p.setPen(QPen(QColor(110, 70, 40), 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x + lean * 0.92, top + 4), QPointF(x + lean * 0.8, top + 14));
        }
    }
    p.end();
    // The grain is added last, over the finished picture, including the reflection.
    AddGrain(img, 3, 13);
    return img;
}

// A windmill's sails: four arms around `hub`, each a spar with a latticed
// cloth on its trailing side, turned by `turn` radians.
void Sails(QPainter& p, const QPointF& hub, double length, double turn, const QColor& wood,
           const QColor& cloth) {
    p.save();
    // All sail geometry below is relative to the hub.
    p.translate(hub);
    for (int arm = 0; arm < 4; ++arm) {
        p.save();
        // rotate takes degrees, so the radian angle is converted. The four arms are a quarter turn
        // apart.
        p.rotate((turn + arm * kPi / 2) * 180 / kPi);
        const double inner = length * 0.16;
        const double width = length * 0.2;
        p.setPen(Qt::NoPen);
        // The cloth lies on the +y side of the spar, from 0.16 of the length out to the tip, at
        // 0.2 of the length wide.
        p.fillRect(QRectF(inner, 0, length - inner, width), WithAlpha(cloth, 220));
        p.setPen(QPen(wood, 1.3));
        // Nine cross battens plus two lengthwise lines make the lattice. The spar is drawn after
        // them so it lies on top.
        for (int i = 0; i <= 8; ++i) {
            const double x = inner + (length - inner) * i / 8;
            p.drawLine(QPointF(x, 0), QPointF(x, width));
        }
        for (int j = 1; j <= 2; ++j)
            p.drawLine(QPointF(inner, width * j / 2), QPointF(length, width * j / 2));
        // A flat cap keeps the spar's ends square at the hub and at the tip.
        p.setPen(QPen(wood, length * 0.035, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(0, 0), QPointF(length, 0));
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(wood.darker(130));
    // The hub disc is drawn after all four arms and covers where their spars cross.
    p.drawEllipse(QPointF(0, 0), length * 0.05, length * 0.05);
    p.restore();
}

// A gull in flight, seen as a shallow M.
void Gull(QPainter& p, const QPointF& at, double span, const QColor& colour) {
    // The wings start at the left tip, curve up through a control point 0.28 of the span above,
    // and meet at at. The right wing mirrors this.
    QPainterPath wings(QPointF(at.x() - span / 2, at.y() - span * 0.05));
    wings.quadTo(at.x() - span / 4, at.y() - span * 0.28, at.x(), at.y());
    wings.quadTo(at.x() + span / 4, at.y() - span * 0.28, at.x() + span / 2, at.y() - span * 0.05);
    p.save();
    // The stroke width follows the span but never drops below 1.2 px, so small gulls stay visible.
    p.setPen(QPen(colour, std::max(1.2, span * 0.07), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wings);
    p.restore();
}

QImage Lighthouse() {
    constexpr int W = 600;
    constexpr int H = 800;
    // The horizon divides the sky from the sea, and several positions below are measured from it.
    constexpr int horizon = 500;
    QImage img = Canvas(W, H);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    FillVertical(p, QRectF(0, 0, W, horizon),
                 {{0, QColor(28, 24, 78)},
                  {0.35, QColor(104, 52, 124)},
                  {0.65, QColor(218, 92, 104)},
                  {0.86, QColor(250, 152, 72)},
                  {1, QColor(255, 212, 124)}});
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        const double y = NoiseHash(i, 1, 40) * 220;
        // Stars are placed only in the top 220 rows. Their alpha falls from 200 at the top to 0 at
        // row 220, so they fade into the dusk.
        p.setBrush(QColor(255, 250, 230, ClampByte(200 * (1 - y / 220))));
        const double r = 0.5 + NoiseHash(i, 2, 40) * 0.9;
        p.drawEllipse(QPointF(NoiseHash(i, 0, 40) * W, y), r, r);
    }
    // The sun's centre is 8 px below the horizon, so it appears partly set.
    const QPointF sun(170, horizon + 8);
    // The wide halo is not clipped, so its light spills onto the sea drawn later.
    Glow(p, sun, 320, 220, QColor(255, 200, 110, 150));
    p.save();
    // The core glow and the disc are clipped to the sky, which cuts the sun off at the horizon.
    p.setClipRect(QRectF(0, 0, W, horizon));
    Glow(p, sun, 64, 64, QColor(255, 236, 170, 255), 0.55);
    p.setBrush(QColor(255, 244, 196));
    p.drawEllipse(sun, 44, 44);
    p.restore();
    // Long evening clouds, lit from below.
    for (int i = 0; i < 9; ++i) {
        const double y = 150 + i * 36 + NoiseHash(i, 0, 41) * 20;
        const double x = NoiseHash(i, 1, 41) * W;
        const double len = 120 + NoiseHash(i, 2, 41) * 200;
        // t is the cloud's height as a fraction of the horizon, and lower clouds are mixed towards
        // warmer colours. Mix returns opaque colours, so WithAlpha is needed to make them
        // translucent.
        const double t = y / horizon;
        Glow(p, QPointF(x, y + 3), len, 9 + 5 * NoiseHash(i, 3, 41),
             WithAlpha(Mix(QColor(70, 36, 90), QColor(150, 60, 90), t), 170), 0.5);
        Glow(p, QPointF(x - 10, y + 7), len * 0.8, 3.5,
             WithAlpha(Mix(QColor(240, 120, 150), QColor(255, 200, 120), t), 200), 0.5);
    }

    // The sea, with waves growing towards the viewer and a trail of glitter
    // under the sun.
    FillVertical(p, QRectF(0, horizon, W, H - horizon),
                 {{0, QColor(150, 80, 110)}, {0.3, QColor(74, 46, 96)}, {1, QColor(20, 24, 60)}});
    for (int i = 0; i < 900; ++i) {
        const double d = NoiseHash(i, 0, 42);
        // Squaring d crowds the wave strokes towards the horizon. For example, d = 0.5 puts a
        // stroke 77 px below the horizon rather than 150.
        const double y = horizon + 2 + d * d * (H - horizon);
        const double len = 4 + (y - horizon) * 0.12;
        // x reaches 20 px past both edges, so strokes run off the picture rather than stopping
        // short.
        const double x = NoiseHash(i, 1, 42) * (W + 40) - 20;
        // A bell curve of horizontal distance from the sun's x whose width grows from 30 px at the
        // horizon. For example, a stroke at the horizon 30 px from the sun gets e^−1 ≈ 0.37.
        // Strokes near 1 are mixed to the glitter colour.
        const double near = std::exp(-std::pow((x - sun.x()) / (30 + (y - horizon) * 0.35), 2));
        const QColor c = Mix(QColor(120, 90, 150, 255), QColor(255, 214, 140), near);
        // Alpha runs from 110 to 250 with nearness to the sun's trail, and pen width grows with
        // distance below the horizon.
        p.setPen(QPen(WithAlpha(c, ClampByte(110 + 140 * near)), 1 + (y - horizon) * 0.012, Qt::SolidLine,
                      Qt::RoundCap));
        p.drawLine(QPointF(x - len / 2, y), QPointF(x + len / 2, y));
    }

    // The headland: a dark cliff with its grassy top.
    QPainterPath cliff(QPointF(W, H));
    cliff.lineTo(W, 430);
    cliff.lineTo(430, 438);
    cliff.cubicTo(400, 440, 392, 470, 380, 500);
    cliff.cubicTo(364, 540, 350, 560, 340, 610);
    cliff.cubicTo(330, 660, 300, 700, 290, 760);
    cliff.lineTo(280, H);
    cliff.closeSubpath();
    QLinearGradient rock(300, 0, W, 0);
    rock.setColorAt(0, QColor(96, 58, 70));
    rock.setColorAt(1, QColor(44, 30, 46));
    p.setPen(Qt::NoPen);
    p.fillPath(cliff, rock);
    p.save();
    // The facets, the rim stroke and the turf are all clipped to the cliff.
    p.setClipPath(cliff);
    // Broken rock faces, warmer where the low sun reaches them.
    for (int i = 0; i < 160; ++i) {
        const double x = 280 + NoiseHash(i, 0, 43) * (W - 280);
        const double y = 430 + NoiseHash(i, 1, 43) * (H - 430);
        const double size = 14 + NoiseHash(i, 2, 43) * 30;
        QPainterPath facet(QPointF(x, y));
        facet.lineTo(x + size * (0.6 + NoiseHash(i, 3, 43)), y + size * 0.2);
        facet.lineTo(x + size * 0.8, y + size * (0.5 + NoiseHash(i, 4, 43) * 0.5));
        facet.lineTo(x - size * 0.2, y + size * 0.7);
        facet.closeSubpath();
        // The sunlit factor is 1 for x up to 300 and falls to 0 at x 560. Facets further right
        // stay dark, away from the sunset.
        const double sunlit = std::clamp(1 - (x - 300) / 260, 0.0, 1.0);
        const QColor c = Mix(QColor(30, 20, 36), QColor(150, 84, 86), sunlit * NoiseHash(i, 5, 43));
        p.fillPath(facet, WithAlpha(c, 110));
    }
    // With the clip active, only the inner half of this 5 px stroke shows, as a 2.5 px warm rim
    // just inside the cliff's edge.
    p.setPen(QPen(QColor(250, 150, 110, 170), 5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cliff);
    p.setPen(Qt::NoPen);
    QPainterPath turf(QPointF(W, 426));
    turf.lineTo(424, 434);
    turf.cubicTo(404, 436, 398, 452, 394, 462);
    turf.cubicTo(420, 448, 500, 452, W, 446);
    turf.closeSubpath();
    p.fillPath(turf, QColor(58, 92, 52));
    p.restore();
    // Surf at the foot of the cliff.
    for (int i = 0; i < 40; ++i) {
        const double y = 560 + i * 6;
        // Forty surf streaks are spaced 6 px apart from y 560 down. Each shifts 0.25 px to the
        // left per px lower, following the cliff foot, with ±10 px of jitter.
        const double x = 350 - (y - 560) * 0.25 + NoiseHash(i, 0, 44) * 20 - 10;
        Glow(p, QPointF(x, y), 14 + NoiseHash(i, 1, 44) * 20, 2.5, QColor(255, 220, 210, 130), 0.3);
    }

    // The keeper's cottage beside the tower.
    const QRectF house(420, 404, 44, 30);
    FillVertical(p, house, {{0, QColor(230, 200, 190)}, {1, QColor(170, 130, 140)}});
    QPainterPath roof;
    roof.moveTo(house.left() - 5, house.top() + 1);
    roof.lineTo(house.left() + 8, house.top() - 14);
    roof.lineTo(house.right() - 6, house.top() - 14);
    roof.lineTo(house.right() + 5, house.top() + 1);
    roof.closeSubpath();
    p.fillPath(roof, QColor(110, 40, 48));
    p.fillRect(QRectF(house.left() + 8, house.top() + 10, 9, 9), QColor(255, 210, 110));
    p.fillRect(QRectF(house.left() + 26, house.top() + 12, 8, 18), QColor(80, 44, 50));

    // The tower: red and white bands, shaded away from the sunset.
    const double cx = 506;
    const double foot = 440;
    const double top = 196;
    QPainterPath tower;
    tower.moveTo(cx - 30, foot);
    tower.lineTo(cx - 19, top);
    tower.lineTo(cx + 19, top);
    tower.lineTo(cx + 30, foot);
    tower.closeSubpath();
    p.save();
    p.setClipPath(tower);
    // Six bands alternate white and red from the top. The clip to the tower gives them its
    // tapering sides.
    for (int band = 0; band < 6; ++band) {
        const double y0 = top + (foot - top) * band / 6;
        const QColor c = band % 2 == 0 ? QColor(250, 236, 226) : QColor(206, 44, 46);
        // Each band is 1 px taller than its share, so neighbouring bands overlap and no
        // antialiased seam shows between them.
        p.fillRect(QRectF(cx - 40, y0, 80, (foot - top) / 6 + 1), c);
    }
    // The left side is warmed by the sunset, the middle is left untouched from 0.45, and the right
    // side is darkened.
    QLinearGradient shade(cx - 30, 0, cx + 30, 0);
    shade.setColorAt(0, QColor(255, 190, 120, 70));
    shade.setColorAt(0.45, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(30, 10, 50, 150));
    p.fillRect(QRectF(cx - 40, top, 80, foot - top), shade);
    p.restore();
    p.fillRect(QRectF(cx - 5, foot - 26, 10, 26), QColor(60, 34, 40));
    for (double y : {260.0, 330.0})
        p.fillRect(QRectF(cx - 3, y, 6, 10), QColor(50, 40, 60));
    // Gallery, lantern and dome.
    p.fillRect(QRectF(cx - 28, top - 6, 56, 7), QColor(40, 30, 44));
    p.setPen(QPen(QColor(40, 30, 44), 1.5));
    p.drawLine(QPointF(cx - 27, top - 18), QPointF(cx + 27, top - 18));
    // Seven posts 9 px apart span the 54 px rail.
    for (int i = 0; i <= 6; ++i)
        p.drawLine(QPointF(cx - 27 + i * 9, top - 18), QPointF(cx - 27 + i * 9, top - 6));
    p.setPen(Qt::NoPen);
    Glow(p, QPointF(cx, top - 26), 60, 46, QColor(255, 240, 170, 190), 0.2);
    // Beams of the lamp sweeping the dusk.
    for (int side : {-1, 1}) {
        // Each beam is a triangle from the lamp that opens to 160 px tall at 600 px out, fading to
        // clear along its length.
        QPainterPath beam(QPointF(cx, top - 26));
        beam.lineTo(cx + side * 600, top - 120);
        beam.lineTo(cx + side * 600, top + 40);
        beam.closeSubpath();
        QLinearGradient fade(cx, 0, cx + side * 600, 0);
        fade.setColorAt(0, QColor(255, 240, 180, 120));
        fade.setColorAt(1, QColor(255, 240, 180, 0));
        p.fillPath(beam, fade);
    }
    // The lantern is drawn after the beams so that it covers their point at the lamp.
    p.fillRect(QRectF(cx - 15, top - 40, 30, 26), QColor(255, 236, 150));
    p.fillRect(QRectF(cx - 1, top - 40, 2, 26), QColor(60, 40, 50));
    QPainterPath dome(QPointF(cx - 19, top - 40));
    dome.cubicTo(cx - 17, top - 62, cx + 17, top - 62, cx + 19, top - 40);
    dome.closeSubpath();
    p.fillPath(dome, QColor(150, 30, 40));
    p.fillRect(QRectF(cx - 1.5, top - 70, 3, 14), QColor(40, 30, 44));

    // A sailing boat heading home, and gulls.
    QPainterPath hull(QPointF(78, 640));
    hull.lineTo(170, 640);
    hull.lineTo(158, 654);
    hull.lineTo(90, 654);
    hull.closeSubpath();
    p.fillPath(hull, QColor(40, 26, 44));
    QPainterPath mainsail(QPointF(124, 636));
    mainsail.lineTo(124, 540);
    mainsail.quadTo(150, 590, 164, 636);
    mainsail.closeSubpath();
    QPainterPath jib(QPointF(120, 636));
    jib.lineTo(120, 556);
    jib.quadTo(100, 600, 86, 636);
    jib.closeSubpath();
    QLinearGradient canvas(0, 540, 0, 636);
    canvas.setColorAt(0, QColor(255, 226, 196));
    canvas.setColorAt(1, QColor(230, 160, 150));
    p.fillPath(mainsail, canvas);
    p.fillPath(jib, canvas);
    p.fillRect(QRectF(121, 536, 3, 104), QColor(50, 34, 50));
    // Six glows below the hull shrink from 40 to 20 px wide and serve as the boat's reflection.
    for (int i = 0; i < 6; ++i)
        Glow(p, QPointF(124 + NoiseHash(i, 0, 45) * 10 - 5, 664 + i * 8), 40 - i * 4, 2,
             QColor(255, 200, 170, 110), 0.3);
    // Gulls are drawn last among the shapes, smaller ones read as further off.
    Gull(p, QPointF(300, 250), 26, QColor(40, 24, 50));
    Gull(p, QPointF(340, 282), 20, QColor(40, 24, 50));
    Gull(p, QPointF(262, 300), 16, QColor(40, 24, 50));
    Gull(p, QPointF(60, 380), 12, QColor(60, 30, 60));
    p.end();
    AddGrain(img, 3, 46);
    return img;
}

// The colour of the tulips at a point of the field: the rows run towards a
// vanishing point on the horizon, flower beds alternating with strips of
// leaves.
QColor TulipRow(double x, double y, const QPointF& vanish, double bottom) {
    static const QColor beds[] = {QColor(226, 32, 44),  QColor(252, 210, 36), QColor(240, 112, 164),
                                  QColor(250, 128, 30), QColor(136, 62, 168), QColor(248, 244, 236)};
    // The point is projected along its line to the vanishing point down onto the bottom row. With
    // the vanishing point at (640, 366), a bottom of 768 and the point (740, 567), the factor is
    // 402/201 = 2, so xb = 840. The caller's y must lie below the vanishing point's y.
    const double xb = vanish.x() + (x - vanish.x()) * (bottom - vanish.y()) / (y - vanish.y());
    constexpr double period = 330;
    // Adding 40 periods makes u positive for any xb above −13200. Each whole unit of u is one bed,
    // 330 px wide on the bottom row.
    const double u = (xb + 40 * period) / period;
    const double inBed = u - std::floor(u);
    // The last fifth of each period is the strip of leaves. It is reported as an invalid colour,
    // which callers test with isValid.
    if (inBed > 0.8) return QColor();
    // Far to the left of the field u is negative; the beds repeat there too.
    return beds[((int(std::floor(u)) % 6) + 6) % 6];
}

QImage TulipFields() {
    constexpr int W = 1024;
    constexpr int H = 768;
    constexpr int horizon = 372;
    const QPointF vanish(640, horizon - 6);
    QImage img = Canvas(W, H);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    FillVertical(p, QRectF(0, 0, W, horizon),
                 {{0, QColor(52, 118, 214)}, {0.7, QColor(142, 194, 240)}, {1, QColor(210, 232, 248)}});
    Cloud(p, QPointF(760, 150), 320, 90, 50, QColor(255, 255, 255, 240), QColor(160, 176, 206, 170));
    Cloud(p, QPointF(160, 110), 220, 60, 51, QColor(255, 255, 255, 230), QColor(160, 176, 206, 160));
    Cloud(p, QPointF(470, 250), 180, 40, 52, QColor(255, 255, 255, 220), QColor(170, 186, 210, 150));
    // The painter is ended before ShadePixels writes the field's pixels directly.
    p.end();

    // The field, flower by flower in colour and shade.
    ShadePixels(img, horizon, [&](int x, int y, QRgb) {
        // depth is 0 at the vanishing point and 1 at the bottom row. At the horizon row it is
        // already about 0.015.
        const double depth = (y - vanish.y()) / (H - vanish.y());
        const QColor bed = TulipRow(x + 0.5, y + 0.5, vanish, H);
        // Dividing x by depth and y by depth² stretches the noise more strongly near the horizon.
        // Its blotches therefore shrink with distance, faster in height than in width.
        const double n = ValueNoise(x / depth, y / (depth * depth), 18, 53);
        const QColor c =
            bed.isValid() ? Mix(bed.darker(125), bed, n) : Mix(QColor(46, 96, 36), QColor(98, 150, 56), n);
        // Haze blends the field towards a pale blue by up to 0.35 at the horizon. It falls to
        // nothing once depth reaches about 0.29.
        return Mix(c, QColor(190, 210, 220), std::max(0.0, 0.35 - depth * 1.2)).rgb();
    });

    // The painter is begun again, and its settings are reset, for the shapes that go over the
    // shaded field.
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A line of trees and farms along the horizon.
    QPainterPath woods =
        Ridge(-10, W + 10, horizon + 2, horizon + 4, {8, 22, 14, 26, 6, 18, 24, 12, 20}, 10, 54);
    p.fillPath(woods, QColor(64, 100, 70));
    for (double x : {820.0, 930.0}) {
        p.fillRect(QRectF(x, horizon - 14, 26, 14), QColor(180, 90, 70));
        QPainterPath roof(QPointF(x - 3, horizon - 14));
        roof.lineTo(x + 13, horizon - 24);
        roof.lineTo(x + 29, horizon - 14);
        roof.closeSubpath();
        p.fillPath(roof, QColor(90, 70, 80));
    }
    // Two far mills.
    for (const auto& [x, size] : {std::pair{560.0, 0.18}, std::pair{700.0, 0.13}}) {
        // Tower height and sail length both scale with size, so the smaller mill reads as further
        // away.
        const double h = 190 * size;
        p.fillRect(QRectF(x - 18 * size, horizon - h, 36 * size, h), QColor(90, 100, 110));
        // The turn depends on x, so the two mills' sails stand at different angles.
        Sails(p, QPointF(x, horizon - h), 260 * size, 0.3 + x / 100, QColor(80, 90, 100),
              QColor(200, 208, 214));
    }

    // The great mill in front: a tapering tower, a stage around it, a cap
    // and the sails.
    const double mx = 300;
    const double foot = horizon + 40;
    const double top = 190;
    // A flattened dark glow at the tower's foot acts as its shadow on the grass.
    Glow(p, QPointF(mx, foot + 2), 130, 16, QColor(60, 110, 44), 0.7);
    QPainterPath tower;
    tower.moveTo(mx - 62, foot);
    tower.lineTo(mx - 36, top);
    tower.lineTo(mx + 36, top);
    tower.lineTo(mx + 62, foot);
    tower.closeSubpath();
    QLinearGradient boards(mx - 62, 0, mx + 62, 0);
    boards.setColorAt(0, QColor(120, 96, 80));
    boards.setColorAt(0.35, QColor(104, 82, 70));
    boards.setColorAt(1, QColor(52, 42, 40));
    p.setPen(Qt::NoPen);
    p.fillPath(tower, boards);
    p.save();
    p.setClipPath(tower);
    // The board lines are clipped to the tower and overdrawn 8 px past its widest part, so they
    // reach both tapering sides.
    p.setPen(QPen(QColor(40, 30, 30, 90), 1));
    for (double y = top + 6; y < foot; y += 7)
        p.drawLine(QPointF(mx - 70, y), QPointF(mx + 70, y));
    p.restore();
    p.fillRect(QRectF(mx - 12, foot - 40, 24, 40), QColor(60, 90, 60));
    for (double y : {250.0, 330.0})
        p.fillRect(QRectF(mx - 7, y, 14, 18), QColor(240, 236, 220));
    // The stage.
    const double stage = 300;
    // The stage crosses the tower at y 300, wider than the tower on both sides, with a rail 16 px
    // above.
    p.fillRect(QRectF(mx - 84, stage, 168, 6), QColor(70, 56, 50));
    p.setPen(QPen(QColor(70, 56, 50), 2));
    p.drawLine(QPointF(mx - 84, stage - 16), QPointF(mx + 84, stage - 16));
    // Thirteen posts 14 px apart span the 168 px stage.
    for (int i = 0; i <= 12; ++i)
        p.drawLine(QPointF(mx - 84 + i * 14, stage - 16), QPointF(mx - 84 + i * 14, stage));
    p.drawLine(QPointF(mx - 80, stage + 6), QPointF(mx - 56, stage + 30));
    p.drawLine(QPointF(mx + 80, stage + 6), QPointF(mx + 56, stage + 30));
    p.setPen(Qt::NoPen);
    QPainterPath cap(QPointF(mx - 44, top + 4));
    cap.cubicTo(mx - 44, top - 40, mx + 44, top - 40, mx + 44, top + 4);
    cap.closeSubpath();
    QLinearGradient thatch(mx - 44, 0, mx + 44, 0);
    thatch.setColorAt(0, QColor(90, 110, 120));
    thatch.setColorAt(1, QColor(40, 52, 60));
    p.fillPath(cap, thatch);
    // The sails are drawn last on the mill, so they pass in front of the cap and the tower.
    Sails(p, QPointF(mx - 8, top - 10), 200, 0.42, QColor(70, 46, 36), QColor(244, 240, 228));

    // Tulips close enough to see one by one.
    for (int band = 0; band < 40; ++band) {
        // Forty bands run from t = 0 to t = 1.
        const double t = band / 39.0;
        // Squaring t bunches the bands at the top. y runs from 442 to 798, so the last bands lie
        // partly below the picture.
        const double y = horizon + 70 + t * t * (H - horizon - 40);
        // The flower size grows with distance below the vanishing point, from about 3.4 px on the
        // first band to 18 px at the bottom row.
        const double size = (y - vanish.y()) * 0.045;
        const double stepX = size * 2.1;
        // Flowers are spaced 2.1 sizes apart, starting at a hashed offset per band so that the
        // bands do not line up.
        for (double x = -size + NoiseHash(band, 0, 55) * stepX; x < W + size; x += stepX) {
            // Jitter of up to ±0.5 size sideways and ±0.8 size vertically breaks up the rows.
            const double jx = x + (NoiseHash(int(x), band, 56) - 0.5) * size;
            const double jy = y + (NoiseHash(int(x), band, 57) - 0.5) * size * 1.6;
            const QColor bed = TulipRow(jx, jy, vanish, H);
            // Points falling on a leaf strip get no flower, which keeps the near flowers in their
            // beds.
            if (!bed.isValid()) continue;
            p.setPen(QPen(QColor(50, 110, 40), std::max(1.0, size * 0.14)));
            // The stem is drawn first, so the cup covers its top.
            p.drawLine(QPointF(jx, jy), QPointF(jx, jy + size * 1.6));
            p.setPen(Qt::NoPen);
            // The cup's rim has three points with two notches between them, and its base is
            // rounded by the two curves.
            QPainterPath cup(QPointF(jx - size * 0.5, jy - size * 0.55));
            cup.lineTo(jx - size * 0.25, jy - size * 0.3);
            cup.lineTo(jx, jy - size * 0.65);
            cup.lineTo(jx + size * 0.25, jy - size * 0.3);
            cup.lineTo(jx + size * 0.5, jy - size * 0.55);
            cup.cubicTo(jx + size * 0.55, jy + size * 0.1, jx + size * 0.3, jy + size * 0.3, jx,
                        jy + size * 0.3);
            cup.cubicTo(jx - size * 0.3, jy + size * 0.3, jx - size * 0.55, jy + size * 0.1, jx - size * 0.5,
                        jy - size * 0.55);
            QLinearGradient petal(jx - size * 0.5, 0, jx + size * 0.5, 0);
            petal.setColorAt(0, bed.lighter(118));
            petal.setColorAt(1, bed.darker(135));
            p.fillPath(cup, petal);
        }
    }
    p.end();
    AddGrain(img, 3, 58);
    return img;
}

// Glazed tiles 80 pixels square, eight across and five down, so that the
// picture repeats without a seam: each tile carries a four-petal flower and
// the quarter diamonds at its corners join into a second figure where four
// tiles meet.
QImage Tiles() {
    constexpr int W = 640;
    constexpr int H = 400;
    constexpr int tile = 80;
    QImage img = Canvas(W, H);
    // A per-pixel glaze over a per-tile tint. x / tile and y / tile pick the tile, so each tile
    // gets one hashed tone.
    ShadePixels(img, 0, [&](int x, int y, QRgb) {
        // A period of tile / 20 with a cell of 20 ties the glaze's repeat to the 80 px tile.
        const double glaze = FractalNoise(x, y, 20, 3, 60, tile / 20);
        const double tint = NoiseHash(x / tile, y / tile, 61);
        const QColor base = Mix(QColor(226, 218, 198), QColor(240, 234, 218), tint);
        return Mix(base.darker(108), base, glaze).rgb();
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor petal(120, 146, 170);
    const QColor corner(192, 132, 100);
    for (int j = 0; j < H / tile; ++j)
        for (int i = 0; i < W / tile; ++i) {
            const QRectF cell(i * tile, j * tile, tile, tile);
            const QPointF c = cell.center();
            p.save();
            // Clipping to the cell means each tile draws only its own quarter of every corner
            // diamond and its own half of the grout. Neighbouring tiles complete the rest, and the
            // picture's opposite edges do the same for each other.
            p.setClipRect(cell);
            for (int k = 0; k < 4; ++k) {
                p.save();
                p.translate(c);
                // The four petals point along the diagonals, at 45° plus multiples of 90°.
                p.rotate(45 + 90 * k);
                QPainterPath leaf(QPointF(0, 0));
                leaf.cubicTo(8, -6, 22, -6, 24, 0);
                leaf.cubicTo(22, 6, 8, 6, 0, 0);
                p.fillPath(leaf, petal);
                // The petal shifted 3 px outwards and intersected with itself leaves a narrower
                // lighter core towards the tip.
                p.fillPath(leaf.translated(3, 0).intersected(leaf), petal.lighter(115));
                p.restore();
            }
            p.setBrush(corner);
            p.drawEllipse(c, 4.5, 4.5);
            p.setPen(QPen(WithAlpha(petal, 110), 1.5));
            p.setBrush(Qt::NoBrush);
            // The thin ring at radius 29 sits just beyond the 24 px petals.
            p.drawEllipse(c, 29, 29);
            p.setPen(Qt::NoPen);
            for (const QPointF& k :
                 {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight()}) {
                // A diamond of radius 16 centred on each corner, clipped to the cell, leaves a
                // quarter inside every tile.
                QPainterPath diamond(k + QPointF(0, -16));
                diamond.lineTo(k + QPointF(16, 0));
                diamond.lineTo(k + QPointF(0, 16));
                diamond.lineTo(k + QPointF(-16, 0));
                diamond.closeSubpath();
                p.fillPath(diamond, corner);
            }
            // Grout: half a line on each side of the tile, whole where two meet.
            p.setPen(QPen(QColor(168, 160, 146), 2));
            p.setBrush(Qt::NoBrush);
            // The 2 px pen is centred on the cell's edge, and the clip keeps only the 1 px inside
            // it. Two touching tiles therefore give a 2 px grout line.
            p.drawRect(cell);
            p.setPen(QPen(QColor(255, 252, 244, 120), 1));
            // A faint highlight just inside the top edge, 2 px short of both corners.
            p.drawLine(cell.topLeft() + QPointF(2, 1.5), cell.topRight() + QPointF(-2, 1.5));
            p.setPen(Qt::NoPen);
            p.restore();
        }
    p.end();
    return img;
}

// A pale sky with drifting clouds, kept soft so that panels stand out on it.
QImage SoftSky() {
    constexpr int W = 800;
    constexpr int H = 600;
    QImage img = Canvas(W, H);
    ShadePixels(img, 0, [&](int x, int y, QRgb) {
        // The blue lightens from the top row to the bottom.
        const QColor blue = Mix(QColor(150, 190, 232), QColor(222, 234, 246), double(y) / H);
        // Adding 0.3·y to x slants the noise, and scaling y by 1.8 makes its features flatter than
        // they are wide.
        const double n = FractalNoise(x + y * 0.3, y * 1.8, 220, 5, 70);
        // Noise at or below 0.48 gives clear sky and at or above 0.70 gives full cloud.
        const double puff = std::clamp((n - 0.48) / 0.22, 0.0, 1.0);
        // The smoothstep p²(3 − 2p) softens the cloud edges, and the 0.85 factor keeps even the
        // thickest cloud from reaching full white. For example, n = 0.59 gives p = 0.5 and a blend
        // of 0.425.
        return Mix(blue, QColor(250, 251, 253), puff * puff * (3 - 2 * puff) * 0.85).rgb();
    });
    AddGrain(img, 1.5, 71);
    return img;
}

// Floorboards: eight planks a row, joints staggered from row to row, each
// board with its own tone and grain.
QImage WoodPlanks() {
    constexpr int W = 1024;
    constexpr int H = 768;
    constexpr int plank = 96;
    QImage img = Canvas(W, H);
    ShadePixels(img, 0, [&](int x, int y, QRgb) {
        // Rows of planks are 96 px tall, and ly is the position within the row. For example, y 200
        // is row 2, ly 8.
        const int r = y / plank;
        const int ly = y - r * plank;
        // Each row gets its own shift of between 0 and 400 px, so the 420 px boards' joints fall
        // at different places from row to row.
        const int offset = int(NoiseHash(r, 0, 80) * 400);
        const int board = (x + offset) / 420;
        // The seed differs for every row and board, so each board gets its own grain.
        const std::uint32_t seed = 81 + std::uint32_t(r * 16 + board);
        // bend bows the grain lines up and down along the board.
        const double bend = 40 * FractalNoise(x, ly * 2.0, 520, 2, seed);
        // rings is a sine across the board's height whose phase is bent and noise-shifted, giving
        // the grain stripes.
        const double rings = 0.5 + 0.5 * std::sin((ly + bend) * 0.3 + 7 * ValueNoise(x, ly, 260, seed + 500));
        const double streak = ValueNoise(x * 0.012, ly * 1.5, 2, seed + 900);
        const double tone = NoiseHash(board, r, 82);
        const QColor light = Mix(QColor(196, 140, 84), QColor(214, 164, 104), tone);
        const QColor dark = Mix(QColor(132, 82, 44), QColor(150, 98, 56), tone);
        // The colour is mostly ring pattern with some long streaks, mixed between this board's
        // dark and light tones.
        QColor c = Mix(dark, light, 0.55 * std::pow(rings, 0.6) + 0.45 * streak);
        // jx is the position along the board, and 0 is its left joint.
        const int jx = (x + offset) % 420;
        // The first 2 px of a row or board are a dark seam and the next 2 px are lit as a bevel.
        // The last 3 rows of each plank are shaded.
        if (ly < 2 || jx < 2)
            c = QColor(58, 36, 22);
        else if (ly < 4 || jx < 4)
            c = c.lighter(112);
        else if (ly >= plank - 3)
            c = c.darker(118);
        return c.rgb();
    });
    AddGrain(img, 2, 83);
    return img;
}

using Painter = std::function<QImage()>;

const std::map<QString, Painter>& Pictures() {
    // Built once on first use. The values are the drawing functions themselves, and a picture is
    // drawn only when looked up.
    static const std::map<QString, Painter> table = {
        {QStringLiteral("default-puzzle"), Lakeside},
        {QStringLiteral("puzzle-2"), Lighthouse},
        {QStringLiteral("puzzle-3"), TulipFields},
        {QStringLiteral("tiles"), Tiles},
        {QStringLiteral("sky"), SoftSky},
        {QStringLiteral("wood"), WoodPlanks},
    };
    return table;
}

// JPEG pictures at a quality that keeps them small; PNG at Qt's default
// compression (a quality given to PNG would be read as less compression).
int Quality(const QFileInfo& file) {
    // −1 asks for Qt's default. Every suffix other than png, including jpg, gets quality 92.
    return file.suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0 ? -1 : 92;
}

// The picture of that name, or a null image when there is none.
QImage Drawn(const QString& name) {
    // Matches "icon-" followed by one to four digits and nothing else, so "icon-64" matches and
    // "icon-64x" does not.
    static const QRegularExpression icon(QStringLiteral("^icon-(\\d{1,4})$"));
    if (const QRegularExpressionMatch m = icon.match(name); m.hasMatch()) {
        const int size = m.captured(1).toInt();
        // Sizes outside 16 to 1024 give a null image, just like unknown names. For example,
        // "icon-8" and "icon-2048" both give null, while "icon-0016" gives 16.
        return size >= 16 && size <= 1024 ? tess::LogoIcon(size) : QImage();
    }
    const auto it = Pictures().find(name);
    // Unknown names give a null image, which main reports. A known name draws its picture afresh
    // on each call.
    return it == Pictures().end() ? QImage() : it->second();
}

} // namespace

int main(int argc, char** argv) {
    // The application object is created before any picture is drawn.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    // Drops the program's own name, leaving only the files to write.
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        err << "usage: make_artwork FILE...\n";
        return 2;
    }
    for (const QString& path : args) {
        const QFileInfo info(path);
        // completeBaseName drops only the last extension and the directory, so "out/icon-64.png"
        // asks for "icon-64".
        const QImage picture = Drawn(info.completeBaseName());
        if (picture.isNull()) {
            err << "make_artwork: no picture is called " << info.completeBaseName() << "\n";
            // The first bad name stops the run with status 1, and files written before it are
            // kept.
            return 1;
        }
        // Missing directories are created first. A null format lets save choose the format from
        // the file's suffix.
        if (!QDir().mkpath(info.absolutePath()) || !picture.save(path, nullptr, Quality(info))) {
            err << "make_artwork: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
