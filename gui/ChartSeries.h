#pragma once

#include <QColor>
#include <QString>

// What a chart knows of one of its series beside its values: its name (`lnsrsSeries1` ...), the title
// the legend shows, the colour of its line and symbol, and the marker at each of its points, which
// reaches `markerReach` pixels to each side of the point.
struct ChartSeries
{
    enum class Marker
    {
        Circle,
        DiagonalCross,
    };

    QString name;
    QString title;
    QColor color;
    Marker marker = Marker::Circle;
    int markerReach = 0;
};
