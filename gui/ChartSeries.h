// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QString>

#include <algorithm>

// What a chart knows of one of its series beside its values: its name (`lnsrsSeries1` ...), the title
// the legend shows, the colour of its line and symbol, and the marker at each of its points.
struct ChartSeries
{
    enum class Marker
    {
        Circle,
        DiagonalCross,
    };

    // How many pixels a marker's shape reaches to each side of its point: the circle's rim passes 3
    // pixels from its centre, the cross's strokes end 4 pixels out on each diagonal.
    static constexpr int CircleHalfSize = 3;
    static constexpr int CrossHalfSize = 4;
    // The outline's and the strokes' pen, 1 pixel wide, centred on the shape's edge.
    static constexpr int MarkerPen = 1;
    // How far any marker reaches from its point, pen included: the room a plot keeps between its data and
    // its edges so that every marker is drawn whole, and how far outside the plot a point may lie and
    // still put part of its marker inside.
    static constexpr int MarkerReach = std::max(CircleHalfSize, CrossHalfSize) + MarkerPen;

    QString name;
    QString title;
    QColor color;
    Marker marker = Marker::Circle;
};
