// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/HistoryLayer.h"

#include "gui/ChartSeries.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>
#include <new>
#include <system_error>

namespace {

// Markers whose centre lies this far outside the plot, in device pixels, can still reach into it. A marker
// picture is never drawn smaller than at one device pixel to the logical one.
int markerReach(qreal scale)
{
    return static_cast<int>(std::ceil(ChartSeries::MarkerReach * std::max<qreal>(scale, 1)));
}

// Whether every pixel of a picture is either opaque or untouched.
bool isCrisp(const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(line[x]) != 0 && qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

// One logical pixel wide, in whole device pixels.
QPen linePen(const ChartSeries* series, qreal scale)
{
    QPen pen(series->color, std::max(1, qRound(scale)));
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QPoint markerCorner(const QImage& marker, QPoint centre)
{
    return centre - QPoint(marker.width() / 2, marker.height() / 2);
}

// Rectangles covering a line segment and a marker, to mark them as used.
QRect segmentArea(QPoint from, QPoint to)
{
    return QRect(from, to).normalized().adjusted(-1, -1, 1, 1);
}

QRect markerArea(const QImage& marker, QPoint centre)
{
    return QRect(markerCorner(marker, centre), marker.size());
}

// Stamps a crisp marker picture (each pixel opaque or untouched) centred on each of `centres` in turn
// onto an image that is transparent where it can land, as QPainter::drawImage would in that order: a
// pixel takes the colour of the last picture to cover it with an opaque pixel. Done backwards instead:
// the last stamp's pixels are written first, and each stamp writes only the pixels no later one covers,
// which `covered` (one bit a pixel, column by column) remembers. A pixel is written at most once, and a
// stamp whose pixels are all covered costs a few word operations, where drawing tens of thousands of
// markers, most of them hidden under their neighbours', would copy every one whole. False, with nothing
// drawn, for a picture taller than 64 pixels.
bool stampBackwards(QImage& image, const QImage& marker, const std::vector<PlotPoint>& centres,
                    std::vector<std::uint64_t>& covered)
{
    const QImage picture = marker.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = picture.width();
    const int height = picture.height();
    if (height > 64 || image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    // The picture's pixels, and its opaque ones a column at a time, its top row in the lowest bit.
    std::vector<QRgb> colours(std::size_t(width) * std::size_t(height));
    std::vector<std::uint64_t> opaque(std::size_t(width), 0);
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            colours[std::size_t(y * width + x)] = line[x];
            if (qAlpha(line[x]) == 255)
                opaque[std::size_t(x)] |= std::uint64_t(1) << y;
        }
    }
    // One bit a pixel, column by column. Each column has a word for the 64 rows above the image and one
    // below it, and the picture's width of columns on either side is there too, all of it covered, so a
    // stamp reaching out of the image needs no clipping.
    const int columns = image.width();
    const int rows = image.height();
    const std::size_t words = std::size_t(rows + 63) / 64 + 2;
    const std::size_t margin = std::size_t(width);
    covered.assign((std::size_t(columns) + 2 * margin) * words, ~std::uint64_t(0));
    for (std::size_t column = margin; column < margin + std::size_t(columns); ++column) {
        std::uint64_t* bits = &covered[column * words];
        for (int row = 0; row < rows; row += 64)
            bits[1 + std::size_t(row / 64)] = rows - row >= 64 ? 0 : ~std::uint64_t(0) << (rows - row);
    }
    uchar* const pixels = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (auto centre = centres.rbegin(); centre != centres.rend(); ++centre) {
        const QPoint corner = markerCorner(picture, QPoint(centre->x, centre->y));
        if (corner.y() <= -height || corner.y() >= rows || corner.x() <= -width || corner.x() >= columns)
            continue;
        const int bit = corner.y() + 64; // the picture's top row in its column's bits
        const std::size_t word = std::size_t(bit / 64);
        const int shift = bit % 64;
        std::uint64_t* column = &covered[(std::size_t(corner.x()) + margin) * words + word];
        for (int u = 0; u < width; ++u, column += words) {
            const std::uint64_t low = opaque[std::size_t(u)] << shift & ~column[0];
            const std::uint64_t high = shift == 0 ? 0 : opaque[std::size_t(u)] >> (64 - shift) & ~column[1];
            if (!(low | high))
                continue;
            column[0] |= low;
            column[1] |= high;
            for (int half = 0; half < 2; ++half) {
                for (std::uint64_t fresh = half ? high : low; fresh; fresh &= fresh - 1) {
                    const int row = int(word + std::size_t(half)) * 64 + std::countr_zero(fresh) - 64;
                    reinterpret_cast<QRgb*>(pixels + row * bytesPerLine)[corner.x() + u] =
                        colours[std::size_t((row - corner.y()) * width + u)];
                }
            }
        }
    }
    return true;
}

// Whether the segment of `path` ending at point `end` lies within another one of the same pixel column:
// the path's points in a column come one after another, and its segments there are vertical. A vertical
// segment takes the pixels of its rows, from the upper end's down to the one above the lower end's (and,
// in a run of segments, that of its start where it turns back: a point's own pixel, under its marker), so
// the one between the column's highest and lowest point holds every pixel of the others. In a column of
// thousands of samples those others run over much of its height: leaving them out halves the pixels the
// lines take.
bool coversColumnRun(const std::vector<PlotPoint>& path, std::size_t end)
{
    const int x = path[end].x;
    if (path[end - 1].x != x)
        return false;
    std::size_t first = end - 1;
    while (first > 0 && path[first - 1].x == x)
        --first;
    std::size_t last = end;
    while (last + 1 < path.size() && path[last + 1].x == x)
        ++last;
    int top = path[first].y;
    int bottom = top;
    for (std::size_t i = first + 1; i <= last; ++i) {
        top = std::min(top, path[i].y);
        bottom = std::max(bottom, path[i].y);
    }
    const auto spans = [&](std::size_t i) {
        return std::min(path[i - 1].y, path[i].y) == top && std::max(path[i - 1].y, path[i].y) == bottom;
    };
    // Of several that span the column, the first is kept.
    for (std::size_t i = first + 1; i <= (spans(end) ? end - 1 : last); ++i) {
        if (spans(i))
            return true;
    }
    return false;
}

// Whether fillColumn gives the pixels QPainter::drawLine gives a vertical line of `pen` on `image`: for an
// opaque pen one or two device pixels wide, on the format the layers draw on.
bool canFillColumns(const QImage& image, const QPen& pen)
{
    return image.format() == QImage::Format_ARGB32_Premultiplied && pen.color().alpha() == 255 &&
           (pen.width() == 1 || pen.width() == 2) && pen.capStyle() == Qt::FlatCap && pen.isCosmetic() &&
           pen.style() == Qt::SolidLine;
}

// Draws the vertical line from (x, from) to (x, to) as QPainter::drawLine does with a pen canFillColumns
// accepts: a flat-capped line covers the pixels whose centres it covers, so it takes the rows from the
// upper end's down to the one above the lower end's, in column x, and, two pixels wide, in the one to its
// left too. Written straight into the image: the painter hands each pixel of a steep line on as a span of
// its own, and the segments inside the columns of a long history run over much of the plot's height, a
// thousand columns of them.
void fillColumn(QImage& image, const QPen& pen, int x, int from, int to)
{
    const int top = std::max(std::min(from, to), 0);
    const int bottom = std::min(std::max(from, to), image.height()); // the row past the last
    const QRgb colour = pen.color().rgba();
    const qsizetype bytesPerLine = image.bytesPerLine();
    uchar* const pixels = image.bits();
    for (int column = x - pen.width() + 1; column <= x; ++column) {
        if (column < 0 || column >= image.width())
            continue;
        uchar* line = pixels + qsizetype(top) * bytesPerLine + qsizetype(column) * 4;
        for (int row = top; row < bottom; ++row, line += bytesPerLine)
            *reinterpret_cast<QRgb*>(line) = colour;
    }
}

} // namespace

void HistoryLayer::Sheet::prepare(QSize size)
{
    if (image.size() != size) {
        // Zeroed memory from the system is transparent already and costs nothing until drawn on.
        const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
        void* pixels = std::calloc(std::max(size.height(), 1), std::max<std::size_t>(bytesPerLine, 4));
        if (!pixels)
            throw std::bad_alloc();
        image = QImage(static_cast<uchar*>(pixels), size.width(), size.height(), bytesPerLine,
                       QImage::Format_ARGB32_Premultiplied, std::free, pixels);
    } else {
        for (int y = used.top(); y <= used.bottom(); ++y)
            std::memset(image.scanLine(y) + qsizetype(used.left()) * 4, 0, qsizetype(used.width()) * 4);
    }
    used = QRect();
}

void HistoryLayer::Sheet::paintOn(QPainter* painter, qreal scale) const
{
    if (!used.isEmpty()) {
        const QRectF target(used.x() / scale, used.y() / scale, used.width() / scale, used.height() / scale);
        painter->drawImage(target, image, used);
    }
}

HistoryLayer::HistoryLayer(const ChartHistory& history, std::function<void(const QRectF&)> repaint)
    : history_(history), repaint_(std::move(repaint))
{
}

void HistoryLayer::update(const QRectF& area) const
{
    repaint_(area.translated(area_.topLeft()));
}

void HistoryLayer::addSeries(const ChartSeries* series, std::size_t index, MarkerStamp stamp)
{
    layers_.push_back({series, index, std::move(stamp), {}, 0, true, {}, {}, {}, {}, {}, {}, {}, {}});
    invalidate();
}

void HistoryLayer::invalidate()
{
    valid_ = false;
    keptValid_ = false;
    for (Layer& layer : layers_)
        layer.marker = QImage();
    update(boundingRect());
}

void HistoryLayer::setView(const QRectF& area, const AxisRange& x, const AxisRange& y)
{
    if (area != area_) {
        update(boundingRect());
        area_ = area;
    }
    x_ = x;
    y_ = y;
    // Drawn afresh at the next paint if this changed where the points land.
    update(boundingRect());
}

const QImage& HistoryLayer::markerOf(Layer& layer, qreal scale)
{
    // Drawn into the layer's images pixel for pixel, so the picture itself carries no pixel ratio.
    if (layer.marker.isNull() || layer.markerScale != scale) {
        layer.marker = layer.stamp(scale);
        layer.markerScale = scale;
        layer.markerCrisp = isCrisp(layer.marker);
    }
    return layer.marker;
}

QRectF HistoryLayer::boundingRect() const
{
    return {QPointF(0, 0), area_.size()};
}

HistoryLayer::Mapping HistoryLayer::currentMapping() const
{
    return {QSize(static_cast<int>(std::ceil(area_.width() * scale_)),
                  static_cast<int>(std::ceil(area_.height() * scale_))),
            {area_.width(), area_.height(), scale_, x_, y_}};
}

QPoint HistoryLayer::pixelOf(const Mapping& mapping, std::int64_t step, double value)
{
    return {mapping.grid.column(step), mapping.grid.row(value)};
}

void HistoryLayer::drawNewest()
{
    keptValid_ = false; // the kept pictures lack the new sample
    const Mapping mapping = currentMapping();
    if (!valid_ || mapping != drawn_) {
        invalidate();
        return;
    }
    QRect dirty;
    for (Layer& layer : layers_) {
        const SeriesValues& values = history_.values[layer.index];
        if (values.empty())
            continue;
        const QPoint to = pixelOf(mapping, history_.lastStep(), values.back());
        if (values.size() > 1) {
            QPainter lines(&layer.lines.image);
            lines.setPen(linePen(layer.series, mapping.grid.scale));
            lines.drawLine(layer.newest, to);
            layer.lines.markUsed(segmentArea(layer.newest, to));
            dirty |= segmentArea(layer.newest, to);
        }
        const QImage& marker = markerOf(layer, mapping.grid.scale);
        QPainter(&layer.markers.image).drawImage(markerCorner(marker, to), marker);
        layer.markers.markUsed(markerArea(marker, to));
        dirty |= markerArea(marker, to);
        layer.newest = to;
    }
    // The images count device pixels, the chart logical ones.
    const QRectF logical(dirty.x() / mapping.grid.scale, dirty.y() / mapping.grid.scale,
                         dirty.width() / mapping.grid.scale, dirty.height() / mapping.grid.scale);
    update(logical.adjusted(-1, -1, 1, 1).intersected(boundingRect()));
}

void HistoryLayer::paint(QPainter* painter)
{
    if (const QPaintDevice* device = painter->device())
        scale_ = device->devicePixelRatioF();
    const Mapping mapping = currentMapping();
    if (!valid_ || mapping != drawn_)
        redraw(mapping);
    painter->save();
    painter->translate(area_.topLeft());
    for (const Layer& layer : layers_) {
        layer.lines.paintOn(painter, mapping.grid.scale);
        layer.markers.paintOn(painter, mapping.grid.scale);
    }
    painter->restore();
}

void HistoryLayer::redraw(const Mapping& mapping)
{
    // Pictures that show the whole history are kept when the view moves away from them, and shown
    // again, not drawn, when it comes back.
    const bool back = keptValid_ && kept_ == mapping;
    if (valid_ || back) {
        for (Layer& layer : layers_) {
            std::swap(layer.lines, layer.keptLines);
            std::swap(layer.markers, layer.keptMarkers);
        }
        std::swap(drawn_, kept_);
        std::swap(valid_, keptValid_);
    }
    if (back) {
        for (Layer& layer : layers_) {
            const SeriesValues& values = history_.values[layer.index];
            if (!values.empty())
                layer.newest = pixelOf(mapping, history_.lastStep(), values.back());
        }
        return;
    }
    drawn_ = mapping;
    valid_ = mapping.size.width() > 0 && mapping.size.height() > 0;
    std::vector<Layer*> drawn;
    for (Layer& layer : layers_) {
        layer.lines.prepare(mapping.size);
        layer.markers.prepare(mapping.size);
        if (valid_ && !history_.values[layer.index].empty()) {
            markerOf(layer, mapping.grid.scale);
            drawn.push_back(&layer);
        }
    }
    // Each series draws on its own images from its own values, so the series are drawn side by side: this
    // thread and one more for each series but the first take the next series not yet taken, until none is
    // left. A redraw of a long history takes about the longest series' time rather than the sum, and a
    // thread the system is slow to start leaves its series to one that is done with its own.
    std::atomic<std::size_t> next{0};
    const auto drawSeries = [this, &mapping, &drawn, &next] {
        for (std::size_t i = next++; i < drawn.size(); i = next++)
            redraw(*drawn[i], mapping);
    };
    std::vector<std::future<void>> others;
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        try {
            others.push_back(std::async(std::launch::async, drawSeries));
        } catch (const std::system_error&) {
            break; // no thread to be had: the series are drawn here instead
        }
    }
    drawSeries();
    for (std::future<void>& other : others)
        other.get();
}

void HistoryLayer::redraw(Layer& layer, const Mapping& mapping) const
{
    const SeriesValues& values = history_.values[layer.index];
    layer.newest = pixelOf(mapping, history_.lastStep(), values.back());

    const QImage& marker = layer.marker;
    ColumnReduction& reduction = layer.reduction;
    reduction.reduce(values, history_.firstStep, mapping.grid, mapping.size.width(), mapping.size.height(),
                     markerReach(mapping.grid.scale), !layer.markerCrisp);

    // The area the markers cover: that of the markers at the extremes of their points.
    QRect markersUsed;
    if (!reduction.markers().empty()) {
        int left = reduction.markers().front().x;
        int right = left;
        int top = reduction.markers().front().y;
        int bottom = top;
        for (const PlotPoint& point : reduction.markers()) {
            left = std::min(left, point.x);
            right = std::max(right, point.x);
            top = std::min(top, point.y);
            bottom = std::max(bottom, point.y);
        }
        markersUsed = markerArea(marker, QPoint(left, top)) | markerArea(marker, QPoint(right, bottom));
    }
    if (!layer.markerCrisp ||
        !stampBackwards(layer.markers.image, marker, reduction.markers(), layer.covered)) {
        QPainter markers(&layer.markers.image);
        for (const PlotPoint& point : reduction.markers())
            markers.drawImage(markerCorner(marker, QPoint(point.x, point.y)), marker);
    }

    // Segment by segment, as drawNewest draws them: a polyline ends its segments differently.
    const std::vector<PlotPoint>& path = reduction.path();
    std::vector<QLine>& segments = layer.segments;
    segments.clear();
    QRect linesUsed;
    const QPen pen = linePen(layer.series, mapping.grid.scale);
    const bool fillsColumns = canFillColumns(layer.lines.image, pen);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const QPoint from(path[i - 1].x, path[i - 1].y);
        const QPoint to(path[i].x, path[i].y);
        linesUsed |= segmentArea(from, to);
        if (coversColumnRun(path, i))
            continue;
        if (fillsColumns && from.x() == to.x())
            fillColumn(layer.lines.image, pen, from.x(), from.y(), to.y());
        else
            segments.emplace_back(from, to);
    }
    QPainter lines(&layer.lines.image);
    lines.setPen(pen);
    lines.drawLines(segments.data(), static_cast<int>(segments.size()));
    layer.lines.markUsed(linesUsed);
    layer.markers.markUsed(markersUsed);
}
