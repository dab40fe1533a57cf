#include "editor/MessageRenderer.h"

#include "board/Arith.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace tess {

namespace {

const QString kDefaultFace = QStringLiteral("ＭＳ Ｐゴシック");

// Which colour a pass is drawn in.
enum class Edge { UpperLeft, LowerRight, Shadow, Text };

struct Pass {
    int dx, dy;
    Edge edge;
};

// The corners come first and the text itself last, so that the text lies on
// top of its edges and the sides on top of the corners.
constexpr std::array<Pass, 9> kThinPasses{{
    {+1, -1, Edge::UpperLeft},
    {-1, +1, Edge::LowerRight},
    {-1, -1, Edge::UpperLeft},
    {+1, +1, Edge::Shadow},
    {0, -1, Edge::UpperLeft},
    {0, +1, Edge::LowerRight},
    {-1, 0, Edge::UpperLeft},
    {+1, 0, Edge::LowerRight},
    {0, 0, Edge::Text},
}};

// The thick edge rings the text at a distance of two pixels only.
constexpr std::array<Pass, 17> kThickPasses{{
    {+2, -2, Edge::UpperLeft},
    {-2, +2, Edge::LowerRight},
    {-2, -2, Edge::UpperLeft},
    {+2, +2, Edge::Shadow},
    {+2, -1, Edge::LowerRight},
    {-2, +1, Edge::UpperLeft},
    {+1, -2, Edge::UpperLeft},
    {-1, +2, Edge::LowerRight},
    {-2, -1, Edge::UpperLeft},
    {+2, +1, Edge::LowerRight},
    {-1, -2, Edge::UpperLeft},
    {+1, +2, Edge::LowerRight},
    {-2, 0, Edge::UpperLeft},
    {+2, 0, Edge::LowerRight},
    {0, -2, Edge::UpperLeft},
    {0, +2, Edge::LowerRight},
    {0, 0, Edge::Text},
}};

constexpr int kMargin = 10;
constexpr int kLargestPixels = 8192;

std::int32_t PassColor(Edge edge, const EdgeColors& edges, std::int32_t text) {
    switch (edge) {
    case Edge::UpperLeft:
        return edges.upperLeft;
    case Edge::LowerRight:
        return edges.lowerRight;
    case Edge::Shadow:
        return edges.shadow;
    case Edge::Text:
        break;
    }
    return text;
}

// Where a line starts across, or the message starts down, in a room of
// `room` pixels for an extent of `extent`: 0 near the start, 1 in the middle,
// 2 near the end; any other position gives `otherwise`. Places are kept wider
// than 16 bits so that a message taller than 32767 pixels neither wraps round
// onto the picture nor vanishes when aligned to the bottom.
std::int64_t Place(int pos, double room, double extent, std::int64_t otherwise) {
    switch (pos) {
    case 0:
        return kMargin;
    case 1:
        return idiv(room - extent, 2);
    case 2:
        return roundHalfEven(room - extent - kMargin);
    default:
        return otherwise;
    }
}

// Everything that decides how a line looks besides its text and place.
struct LineStyle {
    QString font;
    bool thick = false;
    EdgeColors edges{};
    std::int32_t text = 0;
    QSize surface;

    bool operator==(const LineStyle&) const = default;
};

// One line with all its passes already drawn, as a layer with an alpha
// channel. Drawing the passes one over another on a clear layer and then the
// layer over the picture gives the same pixels as drawing every pass onto the
// picture, so a repaint costs one blend a line instead of up to 17 text draws.
// The layer holds only the part of the line that falls on the surface, so a
// huge font costs no more memory than the surface itself.
struct LineLayer {
    QString text;
    QPoint at; // the line's top-left on the surface
    QImage image;
    QPoint offset; // of the layer's top-left from the line's top-left
};

// The layers of the lines drawn last time. The message is redrawn on every
// repaint with the same text, so the lines of the previous call are all that
// is worth keeping.
struct LayerCache {
    LineStyle style;
    std::vector<LineLayer> lines;
};

LayerCache& Cache() {
    static LayerCache cache;
    return cache;
}

LineLayer MakeLayer(const QString& text, QPoint at, const QFont& font, const LineStyle& style) {
    const QFontMetrics fm(font);
    const std::span<const Pass> passes =
        style.thick ? std::span<const Pass>(kThickPasses) : std::span<const Pass>(kThinPasses);
    // The line box and the ink of its glyphs, widened by the farthest pass and
    // a little more for glyph outlines the metrics understate, cut to the surface.
    const int spread = 2 + 2 + fm.height() / 8;
    const QRect box = (fm.boundingRect(text).translated(0, fm.ascent()) |
                       QRect(0, 0, fm.horizontalAdvance(text), fm.height()))
                          .adjusted(-spread, -spread, spread, spread)
                          .intersected(QRect(-at, style.surface));
    LineLayer layer{text, at, QImage(), box.topLeft()};
    if (box.isEmpty()) return layer;
    layer.image = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
    layer.image.fill(Qt::transparent);
    QPainter p(&layer.image);
    p.setFont(font);
    for (const Pass& pass : passes) {
        const std::int32_t color = PassColor(pass.edge, style.edges, style.text);
        if (color < 0) continue;
        p.setPen(colorFromBgr(color));
        p.drawText(pass.dx - box.x(), pass.dy - box.y() + fm.ascent(), text);
    }
    return layer;
}

} // namespace

std::int32_t HalfTone(std::int32_t textColor1, int level) {
    // Integer division and remainder truncate toward zero, as the colour
    // arithmetic of the puzzle format always has.
    const std::int64_t c = textColor1;
    const std::int64_t blue = ((level + c / 65536) / 2) * 65536;
    const std::int64_t green = ((level + (c / 256) % 256) / 2) * 256;
    const std::int64_t red = (level + c % 256) / 2;
    return static_cast<std::int32_t>(blue + green + red);
}

EdgeColors MessageEdgeColors(const PuzzleSettings& s) {
    switch (s.TextPattern) {
    case 0:
        return {-1, -1, -1};
    case 1:
        return {s.TextColor2, -1, -1};
    case 2:
        return {s.TextColor2, s.TextColor2, s.TextColor2};
    case 3:
        return {HalfTone(s.TextColor1, 0), HalfTone(s.TextColor1, 255), HalfTone(s.TextColor1, 0)};
    default:
        return {0, 0, 0};
    }
}

QString MessageFace(const QString& fontName) {
    if (fontName.isEmpty()) return kDefaultFace;
    // The list of families is kept by Qt and quick to search, while asking
    // for one family goes to fontconfig each time; the message is drawn on
    // every repaint, so the list is asked first.
    const QStringList installed = QFontDatabase::families();
    QStringList names = QFont::substitutes(fontName);
    names.prepend(fontName);
    for (const QString& name : names)
        if (installed.contains(name, Qt::CaseInsensitive)) return fontName;
    // A family may also be known by a name the list does not spell, such as
    // its localised name.
    return QFontDatabase::hasFamily(fontName) ? fontName : kDefaultFace;
}

void DrawMessageText(Surface& pict, const PuzzleSettings& s) {
    const QStringList lines = s.MessageText.split(QStringLiteral("\r\n"));
    const QString face = MessageFace(s.FontName);
    pict.setFont(face, s.FontSize, s.FontBold, s.FontItalic);
    // The font engine's metrics overflow once a glyph's ascent reaches 16384
    // pixels (heights come out negative), so a size read from a file beyond
    // what any surface can show is drawn at the largest safe size instead.
    if (const int pixels = pict.font().pixelSize(); pixels > kLargestPixels)
        pict.setFont(face, s.FontSize * double(kLargestPixels) / pixels, s.FontBold, s.FontItalic);
    const LineStyle style{pict.font().key(), s.TextTrim != 0, MessageEdgeColors(s), s.TextColor1,
                          QSize(pict.width(), pict.height())};
    LayerCache& cache = Cache();
    if (cache.style != style) cache.lines.clear();
    std::vector<LineLayer> used;

    // Each line is measured once; the height of the whole text is the sum of
    // its lines'.
    std::vector<QSize> sizes;
    sizes.reserve(size_t(lines.size()));
    double total = 0;
    for (const QString& line : lines) {
        sizes.push_back(pict.measure(line));
        total += sizes.back().height();
    }
    const double width = pict.width(), height = pict.height();
    std::int64_t y = Place(s.TextPos2, height, total, 0);
    std::int64_t x = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QSize size = sizes[size_t(i)];
        // A column position outside the list keeps the previous line's column.
        x = Place(s.TextPos1, width, size.width(), x);
        // A line whose edges cannot reach the surface is not drawn at all; the
        // margin of a whole line leaves room for glyphs that overhang their box.
        const std::int64_t reach = std::int64_t(size.height()) + 2;
        const bool visible =
            y + 2 * reach > 0 && y - reach < height && x + size.width() + 2 * reach > 0 && x - reach < width;
        if (visible && !line.isEmpty()) {
            const QPoint at{int(x), int(y)};
            const auto hit = std::find_if(cache.lines.begin(), cache.lines.end(),
                                          [&](const LineLayer& l) { return l.text == line && l.at == at; });
            if (hit != cache.lines.end()) {
                used.push_back(std::move(*hit));
                cache.lines.erase(hit);
            } else {
                used.push_back(MakeLayer(line, at, pict.font(), style));
            }
            const LineLayer& layer = used.back();
            pict.blend(at.x() + layer.offset.x(), at.y() + layer.offset.y(), layer.image);
        }
        y = roundHalfEven(double(y) + size.height());
    }
    cache.style = style;
    cache.lines = std::move(used);
}

} // namespace tess
