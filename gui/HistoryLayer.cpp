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
    layers_.push_back({series, index, std::move(stamp), {}, 0, true, {}, {}, {}});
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
    const SeriesValues& values = history_.values[layer.index];
    if (values.empty())
        return;
    layer.newest = pixelOf(mapping, history_.lastStep(), values.back());

    const QImage& marker = markerOf(layer, mapping.grid.scale);
    reduction_.reduce(values, history_.firstStep, mapping.grid, mapping.size.width(), mapping.size.height(),
                      markerReach(mapping.grid.scale), !layer.markerCrisp);

    QPainter markers(&layer.markers.image);
    QRect markersUsed;
    for (const PlotPoint& point : reduction_.markers()) {
        const QPoint centre(point.x, point.y);
        markers.drawImage(markerCorner(marker, centre), marker);
        markersUsed |= markerArea(marker, centre);
    }

    // Segment by segment, as drawNewest draws them: a polyline ends its segments differently.
    const std::vector<PlotPoint>& path = reduction_.path();
    std::vector<QLine>& segments = segments_;
    segments.clear();
    QRect linesUsed;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const QPoint from(path[i - 1].x, path[i - 1].y);
        const QPoint to(path[i].x, path[i].y);
        segments.emplace_back(from, to);
        linesUsed |= segmentArea(from, to);
    }
    QPainter lines(&layer.lines.image);
    lines.setPen(linePen(layer.series, mapping.grid.scale));
    lines.drawLines(segments.data(), static_cast<int>(segments.size()));
    layer.lines.markUsed(linesUsed);
    layer.markers.markUsed(markersUsed);
}
