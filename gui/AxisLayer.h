// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QFont;
class QPainter;
struct ChartLayout;

// Draws a chart's two axes around its plot area: the grid at the labelled ticks, the axis lines along
// the left and bottom edges, short ticks outside them and the labels beside those. It only draws; which
// ticks there are and where they go is the layout's.
class AxisLayer
{
public:
    static void paint(QPainter* painter, const ChartLayout& layout, const QFont& font);
};
