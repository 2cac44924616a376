// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/CupChart.h"

#include "gui/AxisLayer.h"
#include "gui/ChartDescription.h"
#include "gui/FieldText.h"
#include "gui/FontStandIns.h"
#include "gui/LegendFrame.h"
#include "gui/ThrottledDescription.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>
#include <cmath>

namespace {

const QColor Panel(234, 234, 234);

// A dragged rectangle smaller than this, in pixels, is a click, not a zoom.
constexpr int LeastZoom = 3;

QFont verdanaOrItsStandIn()
{
    return FontStandIns::resolve(QFont(QStringLiteral("Verdana"), 8));
}

// A marker picture `side` logical pixels square for a screen with `scale` device pixels to the logical
// one, to be drawn on in logical pixels.
QImage markerCanvas(int side, qreal scale)
{
    const int pixels = std::max(side, qRound(side * scale));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A filled circle 7 pixels across with a 1-pixel black rim. Drawn without smoothing: every pixel is
// either the marker's or untouched, so drawing it twice in one place changes nothing.
QImage circleMarker(const QColor& fill, qreal scale)
{
    constexpr int Half = ChartSeries::CircleHalfSize;
    QImage image = markerCanvas(2 * Half + 1, scale);
    QPainter painter(&image);
    painter.scale(image.width() / (2 * Half + 1.0), image.height() / (2 * Half + 1.0));
    painter.setPen(QPen(Qt::black, ChartSeries::MarkerPen));
    painter.setBrush(fill);
    painter.drawEllipse(QRect(0, 0, 2 * Half, 2 * Half));
    return image;
}

// A diagonal cross 9 pixels across in 1-pixel black strokes.
QImage crossMarker(qreal scale)
{
    constexpr int Half = ChartSeries::CrossHalfSize;
    QImage image = markerCanvas(2 * Half + 1, scale);
    QPainter painter(&image);
    painter.scale(image.width() / (2 * Half + 1.0), image.height() / (2 * Half + 1.0));
    painter.setPen(QPen(Qt::black, ChartSeries::MarkerPen));
    painter.drawLine(0, 0, 2 * Half, 2 * Half);
    painter.drawLine(0, 2 * Half, 2 * Half, 0);
    return image;
}

QLinearGradient verticalGradient(std::initializer_list<std::pair<qreal, QColor>> stops)
{
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    for (const auto& [at, color] : stops)
        gradient.setColorAt(at, color);
    return gradient;
}

QRectF toQt(const ChartRect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

// Where a line of text `advance` wide starts on its baseline, centred in its box.
QPointF textOrigin(const ChartRect& box, qreal advance, qreal ascent)
{
    return {box.x + (box.width - advance) / 2, box.y + ChartLayout::TextMargin + ascent};
}

} // namespace

CupChart::CupChart(QWidget* parent)
    : QWidget(parent), font_(verdanaOrItsStandIn()),
      layer_(std::make_unique<HistoryLayer>(history_,
                                            [this](const QRectF& area) { update(area.toAlignedRect()); })),
      legendScene_(std::make_unique<QGraphicsScene>()), legendFrame_(new LegendFrame)
{
    // Every pixel is the chart's own: the panel is opaque, and nothing of the window shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The right button scrolls; it opens no menu, here or in the window behind.
    setContextMenuPolicy(Qt::PreventContextMenu);
    series_[Red] = {QString(), QStringLiteral("红"), Qt::red, ChartSeries::Marker::Circle};
    series_[Baijiu] = {QString(), QStringLiteral("白"), Qt::blue, ChartSeries::Marker::DiagonalCross};
    for (int which : {Red, Baijiu}) {
        layer_->addSeries(&series_[which], static_cast<std::size_t>(which), [this, which](qreal scale) {
            return series_[which].marker == ChartSeries::Marker::Circle
                       ? circleMarker(series_[which].color, scale)
                       : crossMarker(scale);
        });
    }
    titleText_.setDocumentMargin(ChartLayout::TextMargin);
    titleText_.setDefaultFont(font_);
    legendScene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    legendScene_->addItem(legendFrame_);
    band_ = new QRubberBand(QRubberBand::Rectangle, this);
    band_->hide();
    relayout();
}

CupChart::~CupChart() = default;

void CupChart::setUp(const QString& title, const QString& redName, const QString& baijiuName)
{
    title_ = title;
    titleText_.setPlainText(title_);
    series_[Red].name = redName;
    series_[Baijiu].name = baijiuName;
    // What the form says the chart plots, which the data and the view follow in what a screen reader is
    // told.
    plots_ = accessibleDescription().toStdU16String();
    relayout();
    // Only from now on: the empty chart of the set-up is never described, its first sample follows at once.
    if (!spoken_)
        spoken_ = new ThrottledDescription(this);
}

void CupChart::setColors(const QColor& red, const QColor& baijiu)
{
    series_[Red].color = red;
    series_[Baijiu].color = baijiu;
    layer_->invalidate();
    update();
}

QRectF CupChart::plotArea() const
{
    return toQt(layout_.plot);
}

QRectF CupChart::legendArea() const
{
    return toQt(layout_.legend);
}

void CupChart::append(std::int64_t step, double red, double baijiu)
{
    if (history_.size() == 0) {
        history_.firstStep = step;
        lowest_ = highest_ = red;
    }
    history_.values[Red].push_back(red);
    history_.values[Baijiu].push_back(baijiu);
    lowest_ = std::min({lowest_, red, baijiu});
    highest_ = std::max({highest_, red, baijiu});

    const std::optional<AxisRange> x = followed_ ? std::optional(followed_->x) : std::nullopt;
    const std::optional<AxisRange> y = followed_ ? std::optional(followed_->y) : std::nullopt;
    const View now{followedRange(x, static_cast<double>(history_.firstStep), static_cast<double>(step), true,
                                 ChartSeries::MarkerReach),
                   followedRange(y, lowest_, highest_, false, ChartSeries::MarkerReach)};
    const bool moved = followed_ != now;
    followed_ = now;
    if (moved && !user_)
        relayout();
    layer_->drawNewest();
    describe();
}

void CupChart::clear()
{
    history_.values[Red].clear();
    history_.values[Baijiu].clear();
    history_.firstStep = 0;
    followed_.reset();
    // Starting over brings the view back to the data.
    user_.reset();
    layer_->invalidate();
    relayout();
}

CupChart::View CupChart::shownView() const
{
    if (user_)
        return *user_;
    if (followed_)
        return *followed_;
    // Nothing to show yet: the first step and the cups' starting volumes.
    return {{0, 1, ChartSeries::MarkerReach}, {0, 100, ChartSeries::MarkerReach}};
}

// One pass from the ranges and the size to the picture; nothing drawn feeds back into a range.
void CupChart::relayout()
{
    const View view = shownView();
    const QFontMetricsF metrics(font_);
    ChartLayoutInput input;
    input.width = width();
    input.height = height();
    input.x = view.x;
    input.y = view.y;
    input.decimalSeparator = decimalSeparatorOf(this);
    input.text = {[&](const std::u16string& text) {
                      return metrics.horizontalAdvance(QString::fromStdU16String(text));
                  },
                  metrics.height()};
    input.title = title_.toStdU16String();
    input.legend = {series_[Red].title.toStdU16String(), series_[Baijiu].title.toStdU16String()};
    layout_ = layOutChart(input);
    layer_->setView(plotArea(), view.x, view.y);
    update();
    describe();
}

void CupChart::describe()
{
    if (!spoken_)
        return;
    std::optional<ChartSample> newest;
    if (history_.size() > 0)
        newest =
            ChartSample{history_.lastStep(), history_.values[Red].back(), history_.values[Baijiu].back()};
    std::optional<ChartView> view;
    if (user_)
        view = ChartView{user_->x.low, user_->x.high, user_->y.low, user_->y.high};
    spoken_->set(QString::fromStdU16String(chartDescription(plots_, newest, view, decimalSeparatorOf(this))));
}

void CupChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void CupChart::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The labels take the regional decimal separator.
    if (event->type() == QEvent::LocaleChange)
        relayout();
}

void CupChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // A flat panel: grey above, fading to white towards the bottom edge; the plot from grey at its top.
    painter.setPen(Qt::NoPen);
    painter.setBrush(verticalGradient({{0, Panel}, {0.5, Panel}, {1, Qt::white}}));
    painter.drawRect(QRectF(rect()));
    painter.setBrush(verticalGradient({{0, Panel}, {1, Qt::white}}));
    painter.drawRect(plotArea());

    // The title is laid out as a text document, as before: a document places its line's glyphs on the
    // pixels where the face's hinting puts the stems, at every scale, where drawing the text from the box's
    // margin would blur them across two pixels.
    painter.save();
    painter.translate(layout_.title.x, layout_.title.y);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    titleText_.documentLayout()->draw(&painter, context);
    painter.restore();

    // The grid under the history, the history under the legend.
    AxisLayer::paint(&painter, layout_, font_);
    layer_->paint(&painter);
    paintLegend(painter);
}

void CupChart::paintLegend(QPainter& painter)
{
    const QRectF box = legendArea();
    if (box.isEmpty())
        return;
    painter.save();
    legendFrame_->setBox(box);
    const QRectF frame = legendFrame_->paintedArea();
    legendScene_->render(&painter, frame, frame);

    const QFontMetricsF metrics(font_);
    painter.setFont(font_);
    for (std::size_t i = 0; i < layout_.entries.size() && i < series_.size(); ++i) {
        const LegendEntry& entry = layout_.entries[i];
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(series_[i].color);
        painter.drawRect(toQt(entry.symbol));
        // A pixel below its box's margin, so that the line's middle stands level with the symbol's.
        painter.drawText(
            textOrigin(entry.text, metrics.horizontalAdvance(series_[i].title), metrics.ascent() + 1),
            series_[i].title);
    }
    painter.restore();
}

// The gestures, as one small state: no drag, a zoom being dragged (left button) or a scroll (right
// button). A second button pressed during a drag is ignored until the drag ends.
void CupChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    drag_ = Drag::None;
    band_->hide();
    if (user_) {
        user_.reset();
        relayout();
    }
}

void CupChart::mousePressEvent(QMouseEvent* event)
{
    if (drag_ != Drag::None)
        return;
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && plotArea().contains(at)) {
        drag_ = Drag::Zoom;
        band_->setGeometry(QRect(at, QSize()));
        band_->show();
    } else if (event->button() == Qt::RightButton) {
        drag_ = Drag::Scroll;
    }
    dragFrom_ = at;
}

void CupChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QRectF plot = plotArea();
    if (drag_ == Drag::Zoom) {
        band_->setGeometry(QRect(dragFrom_, at).normalized().intersected(plot.toAlignedRect()));
    } else if (drag_ == Drag::Scroll && at != dragFrom_) {
        // The picture follows the mouse: dragging right shows earlier steps, dragging down higher values.
        const View from = shownView();
        user_ = View{scrolledRange(from.x, plot.width(), dragFrom_.x() - at.x(), true),
                     scrolledRange(from.y, plot.height(), at.y() - dragFrom_.y(), false)};
        dragFrom_ = at;
        relayout();
    }
}

void CupChart::mouseReleaseEvent(QMouseEvent* event)
{
    const Qt::MouseButton owner = drag_ == Drag::Zoom ? Qt::LeftButton : Qt::RightButton;
    if (drag_ == Drag::None || event->button() != owner)
        return;
    const QPoint at = event->position().toPoint();
    const QRectF plot = plotArea();
    const Drag ended = drag_;
    drag_ = Drag::None;
    band_->hide();
    const QRect picked = QRect(dragFrom_, at).normalized().intersected(plot.toAlignedRect());
    if (ended == Drag::Zoom && picked.width() >= LeastZoom && picked.height() >= LeastZoom) {
        const View from = shownView();
        const qreal left = picked.left() - plot.left(), right = picked.right() + 1 - plot.left();
        const qreal top = picked.top() - plot.top(), bottom = picked.bottom() + 1 - plot.top();
        user_ = View{zoomedRange(from.x, plot.width(), left, right, true),
                     zoomedRange(from.y, plot.height(), plot.height() - bottom, plot.height() - top, false)};
        relayout();
    }
}
