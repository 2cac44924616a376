// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/ErrorReport.h"
#include "gui/TintedLabel.h"

#include <QColor>

// A label that reads as a web link. It only reports what is done to it: every mouse move over it,
// the mouse leaving it, and a left click released on it or Enter or Space while it has the focus. Its
// form's handlers decide what follows, and show the look through showHover() and showResting(). At
// rest it is bold and in its resting colour (black unless the form says otherwise); hovered it is blue,
// bold and underlined. Either colour gives way to a readable one on a dark window (TintedLabel).
//
// Tab reaches it (a click opens it without taking the focus), and while it has the focus a frame is
// drawn round its caption. A screen reader hears a link that can be pressed, named by its caption without the
// blanks that pad it out, or by its accessible name where the form gives one.
class LinkLabel : public TintedLabel
{
    Q_OBJECT
    Q_PROPERTY(QColor restingColor READ restingColor WRITE setRestingColor)

public:
    explicit LinkLabel(QWidget* parent = nullptr);

    QColor restingColor() const { return restingColor_; }
    // Shows the resting look in the new colour.
    void setRestingColor(const QColor& color);

    void showHover();
    void showResting();

    // What a screen reader calls the link.
    QString spokenName() const;

Q_SIGNALS:
    void hovered();
    void left();
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showLook(const QColor& color, bool underline);

    QColor restingColor_ = Qt::black;
};

// Connects a link's three events to its form's handlers, each run under the program's error report.
template <typename Form>
void connectLink(LinkLabel* link, Form* form, void (Form::*click)(), void (Form::*move)(),
                 void (Form::*leave)())
{
    connectHandler(link, &LinkLabel::clicked, form, click);
    connectHandler(link, &LinkLabel::hovered, form, move);
    connectHandler(link, &LinkLabel::left, form, leave);
}
