// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/HistoryLayer.h"

#include "gui/ChartSeries.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Pixels far outside the plot are pulled in to this distance: the rasteriser works in fixed point and
// a line towards such a point keeps its direction across the plot for any practical zoom.
constexpr double FarAway = 1 << 22;

// Markers whose centre lies this far outside the plot, in device pixels, can still reach into it. A marker
// picture is never drawn smaller than at one device pixel to the logical one.
int markerReach(qreal scale)
{
    return static_cast<int>(std::ceil(ChartSeries::MarkerReach * std::max<qreal>(scale, 1)));
}

int toPixel(double position)
{
    if (std::isnan(position))
        return static_cast<int>(-FarAway);
    return static_cast<int>(std::floor(std::clamp(position, -FarAway, FarAway)));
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
    layers_.push_back({series, index, std::move(stamp), {}, 0, {}, {}, {}});
    invalidate();
}

void HistoryLayer::invalidate()
{
    valid_ = false;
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
            scale_, area_.size(), x_, y_};
}

QPoint HistoryLayer::pixelOf(const Mapping& mapping, std::int64_t step, double value)
{
    const double x = positionOf(mapping.x, mapping.area.width(), static_cast<double>(step)) * mapping.scale;
    const double y =
        (mapping.area.height() - positionOf(mapping.y, mapping.area.height(), value)) * mapping.scale;
    return {toPixel(x), toPixel(y)};
}

void HistoryLayer::drawNewest()
{
    const Mapping mapping = currentMapping();
    if (!valid_ || mapping != drawn_) {
        invalidate();
        return;
    }
    QRect dirty;
    for (Layer& layer : layers_) {
        const std::vector<double>& values = history_.values[layer.index];
        if (values.empty())
            continue;
        const QPoint to = pixelOf(mapping, history_.lastStep(), values.back());
        if (values.size() > 1) {
            QPainter lines(&layer.lines.image);
            lines.setPen(linePen(layer.series, mapping.scale));
            lines.drawLine(layer.newest, to);
            layer.lines.markUsed(segmentArea(layer.newest, to));
            dirty |= segmentArea(layer.newest, to);
        }
        const QImage& marker = markerOf(layer, mapping.scale);
        QPainter(&layer.markers.image).drawImage(markerCorner(marker, to), marker);
        layer.markers.markUsed(markerArea(marker, to));
        dirty |= markerArea(marker, to);
        layer.newest = to;
    }
    // The images count device pixels, the chart logical ones.
    const QRectF logical(dirty.x() / mapping.scale, dirty.y() / mapping.scale, dirty.width() / mapping.scale,
                         dirty.height() / mapping.scale);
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
        layer.lines.paintOn(painter, mapping.scale);
        layer.markers.paintOn(painter, mapping.scale);
    }
    painter->restore();
}

void HistoryLayer::redraw(const Mapping& mapping)
{
    drawn_ = mapping;
    valid_ = mapping.size.width() > 0 && mapping.size.height() > 0;
    for (Layer& layer : layers_) {
        layer.lines.prepare(mapping.size);
        layer.markers.prepare(mapping.size);
        if (valid_)
            redraw(layer, mapping);
    }
}

void HistoryLayer::redraw(Layer& layer, const Mapping& mapping)
{
    const std::vector<double>& values = history_.values[layer.index];
    if (values.empty())
        return;
    layer.newest = pixelOf(mapping, history_.lastStep(), values.back());

    // Only the samples in view count, with one more on either side for the lines leaving the plot.
    const double first = static_cast<double>(history_.firstStep);
    const double last = static_cast<double>(history_.lastStep());
    const double width = mapping.area.width();
    const double from = std::clamp(std::floor(valueAt(mapping.x, width, 0)) - 1, first, last);
    const double to = std::clamp(std::ceil(valueAt(mapping.x, width, width)) + 1, first, last);
    if (from > to)
        return;
    const std::size_t begin = static_cast<std::size_t>(from - first);
    const std::size_t end = static_cast<std::size_t>(to - first) + 1;

    const QImage& marker = markerOf(layer, mapping.scale);
    const int reach = markerReach(mapping.scale);
    const int rows = mapping.size.height() + 2 * reach;
    lastInRow_.assign(rows, 0);
    rowColumn_.assign(rows, std::size_t(-1));
    touchedRows_.clear();

    QPainter markers(&layer.markers.image);
    QRect markersUsed;
    std::vector<QPoint>& path = path_;
    path.clear();

    // The column being gathered: indices of its first, top, bottom and last samples.
    std::size_t columnSerial = 0;
    int columnX = 0;
    std::size_t firstIndex = 0, topIndex = 0, bottomIndex = 0, lastIndex = 0;
    int top = 0, bottom = 0;

    const auto pointAt = [&](std::size_t index) {
        return pixelOf(mapping, history_.firstStep + static_cast<std::int64_t>(index), values[index]);
    };
    const auto addToPath = [&](std::size_t index) {
        const QPoint point = pointAt(index);
        if (path.empty() || path.back() != point)
            path.push_back(point);
    };
    const auto finishColumn = [&] {
        std::size_t order[4] = {firstIndex, std::min(topIndex, bottomIndex), std::max(topIndex, bottomIndex),
                                lastIndex};
        for (std::size_t index : order)
            addToPath(index);
        if (touchedRows_.empty())
            return;
        // Where markers overlap, the later one lies on top: so they go down in the order of their samples.
        std::sort(touchedRows_.begin(), touchedRows_.end(),
                  [&](int a, int b) { return lastInRow_[a] < lastInRow_[b]; });
        for (int row : touchedRows_)
            markers.drawImage(markerCorner(marker, QPoint(columnX, row - reach)), marker);
        markersUsed |= QRect(markerCorner(marker, QPoint(columnX, top)),
                             QSize(marker.width(), bottom - top + marker.height()));
        touchedRows_.clear();
    };

    for (std::size_t index = begin; index < end; ++index) {
        const QPoint point = pointAt(index);
        if (index == begin || point.x() != columnX) {
            if (index != begin)
                finishColumn();
            ++columnSerial;
            columnX = point.x();
            firstIndex = topIndex = bottomIndex = lastIndex = index;
            top = bottom = point.y();
        } else {
            lastIndex = index;
            if (point.y() < top) {
                top = point.y();
                topIndex = index;
            } else if (point.y() > bottom) {
                bottom = point.y();
                bottomIndex = index;
            }
        }
        const int row = point.y() + reach;
        if (row >= 0 && row < rows && columnX >= -reach && columnX < mapping.size.width() + reach) {
            if (rowColumn_[row] != columnSerial) {
                rowColumn_[row] = columnSerial;
                touchedRows_.push_back(row);
            }
            lastInRow_[row] = index;
        }
    }
    finishColumn();

    // Segment by segment, as drawNewest draws them: a polyline ends its segments differently.
    std::vector<QLine>& segments = segments_;
    segments.clear();
    QRect linesUsed;
    for (std::size_t i = 1; i < path.size(); ++i) {
        segments.emplace_back(path[i - 1], path[i]);
        linesUsed |= segmentArea(path[i - 1], path[i]);
    }
    QPainter lines(&layer.lines.image);
    lines.setPen(linePen(layer.series, mapping.scale));
    lines.drawLines(segments.data(), static_cast<int>(segments.size()));
    layer.lines.markUsed(linesUsed);
    layer.markers.markUsed(markersUsed);
}
