#include "editor/MessageRenderer.h"

#include "board/Arith.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <vector>

namespace tess {

namespace {

const QString kDefaultFace = QStringLiteral("ＭＳ Ｐゴシック");
const QString kCrLf = QStringLiteral("\r\n");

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

// Every pass shapes the text it draws afresh, so a line longer than this is
// shaped once and only its glyphs that can reach the surface are drawn. No
// line of a message that fits on a picture comes near it.
constexpr qsizetype kLongLine = 512;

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
        return Idiv(room - extent, 2);
    case 2:
        return RoundHalfEven(room - extent - kMargin);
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
    double ratio = 1.0; // device pixels per logical pixel

    bool operator==(const LineStyle&) const = default;
};

// One line with all its passes already drawn, as a layer with an alpha
// channel, in the surface's device pixels. Drawing the passes one over
// another on a clear layer and then the
// layer over the picture gives the same pixels as drawing every pass onto the
// picture, so a repaint costs one blend a line instead of up to 17 text draws.
// The layer holds only the part of the line that falls on the surface, so a
// huge font costs no more memory than the surface itself. The line's width is
// kept with it: measuring a long line costs as much as shaping it.
struct LineLayer {
    QString text;
    int width = 0;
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

// Whether any character of the text is written right to left, which sets
// characters that follow each other in the text apart on the line.
bool HasRightToLeft(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            break;
        }
    }
    return false;
}

// The glyphs of a long line that can reach the columns from left to right of
// the line's own coordinates, with room to spare for glyphs that reach past
// their advance. Each is where shaping the whole line puts it, its baseline
// where drawText puts the baseline, so they draw the same pixels as the whole
// line; the game's layout direction is left to right, as the layout's. Only
// the characters between the two columns are asked for, since gathering the
// glyphs of a line of many runs of one script after another takes time in the
// square of their number.
QList<QGlyphRun> ReachingGlyphs(const QString& line, const QFont& font, int left, int right) {
    QTextLayout layout(line, font);
    layout.setCacheEnabled(true); // else each question below shapes the line again
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine laid = layout.createLine();
    laid.setLineWidth(std::numeric_limits<qreal>::max());
    layout.endLayout();
    const QFontMetrics fm(font);
    const qreal slack = 2 * fm.height();
    const QPointF baseline(0, fm.ascent() - laid.ascent());
    const int from = laid.xToCursor(left - slack);
    const int to = laid.xToCursor(right + slack);
    QList<QGlyphRun> reaching;
    for (QGlyphRun run : layout.glyphRuns(from, to - from)) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QList<quint32> keptGlyphs;
        QList<QPointF> keptPositions;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            if (positions[i].x() < left - slack || positions[i].x() >= right + slack) continue;
            keptGlyphs.append(glyphs[i]);
            keptPositions.append(positions[i] + baseline);
        }
        if (keptGlyphs.isEmpty()) continue;
        run.setGlyphIndexes(keptGlyphs);
        run.setPositions(keptPositions);
        run.setBoundingRect(QRectF()); // measured again from the glyphs kept
        reaching.append(run);
    }
    return reaching;
}

LineLayer MakeLayer(const QString& text, int width, QPoint at, const QFont& font, const LineStyle& style) {
    const QFontMetrics fm(font);
    const std::span<const Pass> passes =
        style.thick ? std::span<const Pass>(kThickPasses) : std::span<const Pass>(kThinPasses);
    const QRect surface(-at, style.surface);
    // Characters right to left are not placed in the order of the text, so a
    // line that holds any is drawn whole.
    const bool whole = text.size() <= kLongLine || HasRightToLeft(text);
    const QList<QGlyphRun> glyphs =
        whole ? QList<QGlyphRun>() : ReachingGlyphs(text, font, surface.left(), surface.right() + 1);
    // The line box and the ink of its glyphs, widened by the farthest pass and
    // a little more for glyph outlines the metrics understate, cut to the surface.
    QRect ink = whole ? fm.boundingRect(text).translated(0, fm.ascent()) : QRect();
    for (const QGlyphRun& run : glyphs)
        ink |= run.boundingRect().toAlignedRect();
    const int spread = 2 + 2 + fm.height() / 8;
    const QRect box = (ink | QRect(0, 0, width, fm.height()))
                          .adjusted(-spread, -spread, spread, spread)
                          .intersected(surface);
    LineLayer layer{text, width, at, QImage(), box.topLeft()};
    if (box.isEmpty()) return layer;
    layer.image = QImage(DeviceSpan(box.width(), style.ratio), DeviceSpan(box.height(), style.ratio),
                         QImage::Format_ARGB32_Premultiplied);
    layer.image.fill(Qt::transparent);
    QPainter p(&layer.image);
    // The passes are placed in logical pixels and drawn at the device's.
    if (style.ratio != 1.0) p.scale(style.ratio, style.ratio);
    p.setFont(font);
    for (const Pass& pass : passes) {
        const std::int32_t color = PassColor(pass.edge, style.edges, style.text);
        if (color < 0) continue;
        p.setPen(ColorFromBgr(color));
        const QPoint origin(pass.dx - box.x(), pass.dy - box.y());
        if (whole) p.drawText(origin.x(), origin.y() + fm.ascent(), text);
        for (const QGlyphRun& run : glyphs)
            p.drawGlyphRun(origin, run);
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
    const QString& message = s.MessageText;
    const QString face = MessageFace(s.FontName);
    pict.setFont(face, s.FontSize, s.FontBold, s.FontItalic);
    // The font engine's metrics overflow once a glyph's ascent reaches 16384
    // pixels (heights come out negative), so a size read from a file beyond
    // what any surface can show is drawn at the largest safe size instead.
    if (const int pixels = pict.font().pixelSize(); pixels > kLargestPixels)
        pict.setFont(face, s.FontSize * double(kLargestPixels) / pixels, s.FontBold, s.FontItalic);
    const LineStyle style{pict.font().key(),
                          s.TextTrim != 0,
                          MessageEdgeColors(s),
                          s.TextColor1,
                          QSize(pict.width(), pict.height()),
                          pict.ratio()};
    LayerCache& cache = Cache();
    if (cache.style != style) cache.lines.clear();
    std::vector<LineLayer> used;

    // Every line is one line high, so the height of the whole text needs no
    // measuring. Only lines that can reach the surface are measured: a line's
    // column depends on its own width alone, as a column position outside the
    // list keeps the column the lines start in.
    const qsizetype count = message.count(kCrLf) + 1;
    const int lineHeight = pict.measure(QString()).height();
    const double width = pict.width(), height = pict.height();
    std::int64_t y = Place(s.TextPos2, height, double(lineHeight) * double(count), 0);
    std::int64_t x = 0;
    // A line whose edges cannot reach the surface is not drawn at all; the
    // margin of a whole line leaves room for glyphs that overhang their box.
    const std::int64_t reach = std::int64_t(lineHeight) + 2;
    qsizetype start = 0;
    for (qsizetype i = 0; i < count; ++i, y += lineHeight) {
        const qsizetype end = i + 1 < count ? message.indexOf(kCrLf, start) : message.size();
        const qsizetype from = start;
        start = end + kCrLf.size();
        if (end == from || y + 2 * reach <= 0 || y - reach >= height) continue;
        const QString line = message.mid(from, end - from);
        auto hit = std::find_if(cache.lines.begin(), cache.lines.end(),
                                [&](const LineLayer& l) { return l.text == line; });
        const int lineWidth = hit != cache.lines.end() ? hit->width : pict.measure(line).width();
        x = Place(s.TextPos1, width, lineWidth, x);
        if (x + lineWidth + 2 * reach <= 0 || x - reach >= width) continue;
        const QPoint at{int(x), int(y)};
        hit = std::find_if(cache.lines.begin(), cache.lines.end(),
                           [&](const LineLayer& l) { return l.text == line && l.at == at; });
        if (hit != cache.lines.end()) {
            used.push_back(std::move(*hit));
            cache.lines.erase(hit);
        } else {
            used.push_back(MakeLayer(line, lineWidth, at, pict.font(), style));
        }
        const LineLayer& layer = used.back();
        pict.blend(at.x() + layer.offset.x(), at.y() + layer.offset.y(), layer.image);
    }
    cache.style = style;
    cache.lines = std::move(used);
}

} // namespace tess
