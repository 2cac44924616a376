#include "gui/CupChart.h"

#include "gui/AxisLayer.h"
#include "gui/ChartDescription.h"
#include "gui/FieldText.h"
#include "gui/FontStandIns.h"
#include "gui/ThrottledDescription.h"

#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>
#include <cmath>

namespace {

const QColor Panel(234, 234, 234);

// Room kept between the data and the plot's edges, so that the widest marker (the cross reaches 4 pixels
// from its centre) is drawn whole.
constexpr double MarkerReach = 5;

// A dragged rectangle smaller than this, in pixels, is a click, not a zoom.
constexpr int LeastZoom = 3;

QFont chartFont()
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
    QImage image = markerCanvas(7, scale);
    QPainter painter(&image);
    painter.scale(image.width() / 7.0, image.height() / 7.0);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill);
    painter.drawEllipse(QRect(0, 0, 6, 6));
    return image;
}

// A diagonal cross 9 pixels across in 1-pixel black strokes.
QImage crossMarker(qreal scale)
{
    QImage image = markerCanvas(9, scale);
    QPainter painter(&image);
    painter.scale(image.width() / 9.0, image.height() / 9.0);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(0, 0, 8, 8);
    painter.drawLine(0, 8, 8, 0);
    return image;
}

void setTextItemsFont(QGraphicsItem* item, const QFont& font)
{
    if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item))
        text->setFont(font);
    const auto children = item->childItems();
    for (QGraphicsItem* child : children)
        setTextItemsFont(child, font);
}

QLinearGradient verticalGradient(std::initializer_list<std::pair<qreal, QColor>> stops)
{
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    for (const auto& [at, color] : stops)
        gradient.setColorAt(at, color);
    return gradient;
}

QList<AxisLayer::Tick> placed(const std::vector<AxisTick>& ticks, const std::function<qreal(double)>& at)
{
    QList<AxisLayer::Tick> result;
    result.reserve(static_cast<qsizetype>(ticks.size()));
    for (const AxisTick& tick : ticks)
        result.append({at(tick.value), QString::fromStdU16String(tick.label)});
    return result;
}

} // namespace

CupChart::CupChart(QChartView* view, const QString& title, const QString& redName, const QString& baijiuName)
    : QObject(view), view_(view), chart_(view->chart()), axes_(new AxisLayer(chart_, chartFont())),
      layer_(new HistoryLayer(chart_, history_)), plots_(view->accessibleDescription().toStdU16String())
{
    // A flat panel: grey above, fading to white towards the bottom edge, square and without shadow.
    chart_->setBackgroundRoundness(0);
    chart_->setDropShadowEnabled(false);
    chart_->setBackgroundPen(Qt::NoPen);
    chart_->setBackgroundBrush(verticalGradient({{0, Panel}, {0.5, Panel}, {1, Qt::white}}));
    chart_->setPlotAreaBackgroundVisible(true);
    chart_->setPlotAreaBackgroundPen(Qt::NoPen);
    chart_->setPlotAreaBackgroundBrush(verticalGradient({{0, Panel}, {1, Qt::white}}));
    // The font before the text: the title is laid out as soon as either is set.
    chart_->setTitleFont(chartFont());
    chart_->setTitle(title);
    chart_->setTitleBrush(Qt::black);
    chart_->layout()->setContentsMargins(0, 0, 0, 0);

    QLegend* legend = chart_->legend();
    legend->setAlignment(Qt::AlignRight);
    legend->setFont(chartFont());
    legend->setLabelColor(Qt::black);
    legend->setMarkerShape(QLegend::MarkerShapeRectangle);
    legend->setBackgroundVisible(true);
    legend->setBrush(Qt::white);
    legend->setPen(QPen(Qt::black, 1));
    // The legend lies over the plot, which keeps its full width; so it is placed by hand.
    legend->detachFromChart();
    auto* shadow = new QGraphicsDropShadowEffect(legend);
    shadow->setBlurRadius(0);
    shadow->setOffset(3, 3);
    shadow->setColor(Qt::black);
    legend->setGraphicsEffect(shadow);

    const QString names[2] = {redName, baijiuName};
    const QString titles[2] = {QStringLiteral("红"), QStringLiteral("白")};
    for (int which : {Red, Baijiu}) {
        auto* series = new QLineSeries(chart_);
        series->setObjectName(names[which]);
        series->setName(titles[which]);
        chart_->addSeries(series);
        series_[which] = series;
        layer_->addSeries(series, static_cast<std::size_t>(which), [this, which](qreal scale) {
            return which == Red ? circleMarker(series_[Red]->color(), scale) : crossMarker(scale);
        });
    }
    setColors(Qt::red, Qt::blue);
    // The grid under the history, the history under the legend: Qt Charts stacks its plot background at 0
    // and the legend at 5.
    axes_->setZValue(1);
    layer_->setZValue(4.5);

    // Qt's own rubber band would zoom the axes behind this class's back; every gesture is handled here.
    view_->setRubberBand(QChartView::NoRubberBand);
    viewport_ = view_->viewport();
    viewport_->installEventFilter(this);
    band_ = new QRubberBand(QRubberBand::Rectangle, view_->viewport());
    band_->hide();
    // The view sizes its chart to itself; the plot follows. Laying the chart out never resizes it.
    connect(chart_, &QGraphicsWidget::geometryChanged, this, &CupChart::relayout);
    relayout();
    // Only now: the empty chart of the set-up is never described, its first sample follows at once.
    spoken_ = new ThrottledDescription(view);
}

CupChart::~CupChart() = default;

void CupChart::setColors(const QColor& red, const QColor& baijiu)
{
    series_[Red]->setColor(red);
    series_[Baijiu]->setColor(baijiu);
    layer_->invalidate();
}

QXYSeries* CupChart::series(Series which) const
{
    return series_[which];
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
                                 MarkerReach),
                   followedRange(y, lowest_, highest_, false, MarkerReach)};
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
    return {{0, 1, MarkerReach}, {0, 100, MarkerReach}};
}

// One pass from the ranges to the picture. The plot's height does not depend on any label, so the value
// axis is scaled first; its widest label sets the plot's left edge, and with that its width, which scales
// the step axis. Nothing drawn here feeds back into a range.
void CupChart::relayout()
{
    const View view = shownView();
    const QFont& font = axes_->font();
    const QFontMetricsF metrics(font);
    const char16_t separator = decimalSeparatorOf(view_);
    const qreal labelsRoom = AxisLayer::TickLength + AxisLayer::LabelGap;

    // The left margin stays as it was for this first layout: the height does not depend on it, and where
    // the labels keep their width the second layout below has nothing to do.
    QMargins margins = chart_->margins();
    margins.setTop(0);
    margins.setRight(8);
    margins.setBottom(qCeil(labelsRoom + metrics.height()) + 2);
    chart_->setMargins(margins);
    chart_->layout()->activate();
    const qreal height = chart_->plotArea().height();
    const std::vector<AxisTick> left = axisTicks(
        view.y, height, false, {separator, [&](const std::u16string&) { return metrics.height(); }, 8});
    qreal widest = 0;
    for (const AxisTick& tick : left)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdU16String(tick.label)));

    margins.setLeft(qCeil(widest + labelsRoom) + 4);
    chart_->setMargins(margins);
    chart_->layout()->activate();
    const QRectF plot = chart_->plotArea();
    const std::vector<AxisTick> bottom = axisTicks(
        view.x, plot.width(), true, {separator, [&](const std::u16string& text) {
                                         return metrics.horizontalAdvance(QString::fromStdU16String(text));
                                     }});

    axes_->setTicks(
        plot, placed(bottom, [&](double value) { return positionOf(view.x, plot.width(), value); }),
        placed(left, [&](double value) { return plot.height() - positionOf(view.y, plot.height(), value); }));
    layer_->setView(plot, view.x, view.y);
    placeLegend(plot);
    plot_ = plot;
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
    spoken_->set(
        QString::fromStdU16String(chartDescription(plots_, newest, view, decimalSeparatorOf(view_))));
}

void CupChart::placeLegend(const QRectF& plot)
{
    QLegend* legend = chart_->legend();
    if (legendSize_.isEmpty()) {
        // The legend's own size hint leaves out the second entry when it stands detached; its entries,
        // laid out once in ample room, tell the height they need, with as much room below as above.
        // A new entry lays its text out once in the application's font before taking the legend's;
        // handing it the legend's font first spares loading a face that is never drawn.
        setTextItemsFont(legend, legend->font());
        legend->setGeometry(QRectF(0, 0, 400, 400));
        const QRectF entries = legend->childrenBoundingRect();
        legendSize_ = QSizeF(legend->effectiveSizeHint(Qt::PreferredSize).width(),
                             entries.bottom() + entries.top() + 1);
    }
    legend->setGeometry(QRectF(QPointF(plot.right() - legendSize_.width() - 8, plot.top() + 8), legendSize_));
}

bool CupChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return mouseEvent(event);
    default:
        return false;
    }
}

// The gestures, as one small state: no drag, a zoom being dragged (left button) or a scroll (right
// button). A second button pressed during a drag is ignored until the drag ends.
bool CupChart::mouseEvent(QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    // The plot in the viewport's coordinates: the chart fills the view's scene from its origin.
    const QRectF plot = view_->mapFromScene(chart_->mapToScene(plot_)).boundingRect();
    const Qt::MouseButton owner = drag_ == Drag::Zoom ? Qt::LeftButton : Qt::RightButton;

    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (mouse->button() != Qt::LeftButton)
            return true;
        drag_ = Drag::None;
        band_->hide();
        if (user_) {
            user_.reset();
            relayout();
        }
        return true;
    case QEvent::MouseButtonPress:
        if (drag_ != Drag::None)
            return true;
        if (mouse->button() == Qt::LeftButton && plot.contains(at)) {
            drag_ = Drag::Zoom;
            band_->setGeometry(QRect(at, QSize()));
            band_->show();
        } else if (mouse->button() == Qt::RightButton) {
            drag_ = Drag::Scroll;
        }
        dragFrom_ = at;
        return true;
    case QEvent::MouseMove:
        if (drag_ == Drag::Zoom) {
            band_->setGeometry(QRect(dragFrom_, at).normalized().intersected(plot.toAlignedRect()));
        } else if (drag_ == Drag::Scroll && at != dragFrom_) {
            // The picture follows the mouse: dragging right shows earlier steps, dragging down higher values.
            const View from = shownView();
            user_ = View{scrolledRange(from.x, plot_.width(), dragFrom_.x() - at.x(), true),
                         scrolledRange(from.y, plot_.height(), at.y() - dragFrom_.y(), false)};
            dragFrom_ = at;
            relayout();
        }
        return drag_ != Drag::None;
    case QEvent::MouseButtonRelease: {
        if (drag_ == Drag::None || mouse->button() != owner)
            return drag_ != Drag::None;
        const Drag ended = drag_;
        drag_ = Drag::None;
        band_->hide();
        const QRect picked = QRect(dragFrom_, at).normalized().intersected(plot.toAlignedRect());
        if (ended == Drag::Zoom && picked.width() >= LeastZoom && picked.height() >= LeastZoom) {
            const View from = shownView();
            const qreal left = picked.left() - plot.left(), right = picked.right() + 1 - plot.left();
            const qreal top = picked.top() - plot.top(), bottom = picked.bottom() + 1 - plot.top();
            user_ = View{
                zoomedRange(from.x, plot_.width(), left, right, true),
                zoomedRange(from.y, plot_.height(), plot_.height() - bottom, plot_.height() - top, false)};
            relayout();
        }
        return true;
    }
    default:
        return false;
    }
}
