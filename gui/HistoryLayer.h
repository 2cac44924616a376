// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chart/AxisScale.h"
#include "chart/ColumnReduction.h"
#include "chart/PlotGrid.h"
#include "chart/SeriesValues.h"

#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRectF>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct ChartSeries;
class QPainter;

// A chart's whole history: for each of its two series one value per step, from `firstStep` on, with the
// summary index that lets a redraw pass over the samples between a pixel column's deciding ones. A sample
// is its value, 8 bytes a step, and about a byte of index; the step is where it stands in the list.
struct ChartHistory
{
    std::int64_t firstStep = 0;
    std::array<SeriesValues, 2> values;

    std::size_t size() const { return values[0].size(); }
    std::int64_t lastStep() const { return firstStep + static_cast<std::int64_t>(size()) - 1; }
};

// Draws the whole history of a chart's series over its plot area, so a long history costs a transfer
// no more than a short one. Laying out and painting every point on every change would cost a transfer
// the whole history; this layer keeps each series' lines and markers in two images of the plot's size
// instead: a new sample adds one line segment and one marker to them, and a repaint copies four images.
//
// The images are drawn again only when the axes' ranges or the plot area change. Then every pixel column
// keeps the points that decide its pixels: the first and last (the joins to the neighbouring columns),
// the top and bottom (the vertical extent of the line), and per pixel row the last marker put there.
// Lines and markers are drawn aliased and markers at whole pixels, so drawing that subset in order
// gives the same pixels as drawing every point. The history's summary index hands over that subset
// column by column without visiting the samples in between (see ColumnReduction), so a redraw costs
// about the plot's size, not the history's length. The markers are stamped from the last to the first,
// each writing only the pixels no later one covers, and each series is drawn on a thread of its own. A
// scroll's redraw takes over from the one before every column that only moved.
// The images of the view shown before are kept, so going back to it costs a swap.
class HistoryLayer
{
public:
    // `repaint` asks the chart to paint an area again, in the chart's coordinates.
    HistoryLayer(const ChartHistory& history, std::function<void(const QRectF&)> repaint);

    // Draws a series' marker for a screen with `scale` device pixels to the logical pixel.
    using MarkerStamp = std::function<QImage(qreal scale)>;

    // Series are drawn in the order they were added: a later one over an earlier one. The series gives
    // the line colour, the stamp the marker picture; the history's values at `index` give the points.
    void addSeries(const ChartSeries* series, std::size_t index, MarkerStamp stamp);

    // The history got one more sample.
    void drawNewest();

    // The history was cleared or a series' look changed: everything is drawn afresh at the next paint.
    void invalidate();

    // The plot area, in the chart's coordinates, and the ranges its two axes show.
    void setView(const QRectF& area, const AxisRange& x, const AxisRange& y);
    const QRectF& area() const { return area_; }

    // Paints onto the chart, drawing the images afresh first where the view or the screen changed.
    void paint(QPainter* painter);

private:
    // Where the layer's images stand: the plot's size in device pixels, the device pixels to the
    // logical one, and the axes' ranges. The images are drawn at the screen's own resolution, so lines
    // and markers stay sharp on a high-density screen.
    struct Mapping
    {
        QSize size;
        PlotGrid grid;
        bool operator==(const Mapping&) const = default;
    };

    // An image of the plot's size that knows where it has been drawn on: only that part is cleared and
    // copied to the screen, and the rest of its memory is never touched. A short history costs a few
    // pixels, not four plot-sized images.
    struct Sheet
    {
        QImage image;
        QRect used;

        void prepare(QSize size);
        void markUsed(const QRect& area) { used |= area.intersected(image.rect()); }
        void paintOn(QPainter* painter, qreal scale) const;
    };

    struct Layer
    {
        const ChartSeries* series = nullptr;
        std::size_t index = 0;
        MarkerStamp stamp;
        QImage marker; // the stamp's picture at markerScale, made once per look and scale
        qreal markerScale = 0;
        // Whether each of the picture's pixels is opaque or untouched, so that stamping it once in a
        // place looks the same as stamping it there many times.
        bool markerCrisp = true;
        Sheet lines;
        Sheet markers;
        // The pictures of the view shown before the present one, while they still show the whole history.
        Sheet keptLines;
        Sheet keptMarkers;
        QPoint newest; // the pixel of the series' last sample, where the next line segment starts

        // Kept from one redraw to the next: once grown to a plot's size, a redraw allocates nothing more.
        ColumnReduction reduction;
        std::vector<QLine> segments;
        std::vector<std::uint64_t> covered;
    };

    Mapping currentMapping() const;
    static const QImage& markerOf(Layer& layer, qreal scale);
    static QPoint pixelOf(const Mapping& mapping, std::int64_t step, double value);
    void redraw(const Mapping& mapping);
    // Draws one series afresh, touching nothing but the layer: series can be drawn side by side.
    void redraw(Layer& layer, const Mapping& mapping) const;

    QRectF boundingRect() const;
    void update(const QRectF& area) const;

    const ChartHistory& history_;
    std::function<void(const QRectF&)> repaint_;
    QRectF area_;
    AxisRange x_;
    AxisRange y_;
    qreal scale_ = 1; // of the device last painted on
    std::vector<Layer> layers_;
    Mapping drawn_;
    bool valid_ = false;
    // Where the kept pictures stand. A zoom followed by a restore, or a resize and back, returns to them
    // without drawing; a new sample or an invalidation makes them stale.
    Mapping kept_;
    bool keptValid_ = false;
};
