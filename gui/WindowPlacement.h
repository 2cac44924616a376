// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the program's windows open, all worked out one way. A window is centred, its frame and title bar
// counted, on its owner's frame (a dialog over the main window), or, where no owner is on screen (the main
// window itself), on the primary screen. Either way it is kept inside the available geometry of that
// screen, the part the desktop's panels and docks leave free: centred on the whole screen a window can
// open under a panel, and centred on the virtual desktop it can straddle two screens or sit in the gap
// beside a smaller one. A window larger than that area starts at its top left corner, so that its title
// bar, the handle to move it by, stays in reach.

// The top left corner of a frame of size `frame` centred on `over` and kept inside `area`. Where the room
// to spare is odd, the odd pixel goes to the right and below: the frame's centre is at most half a pixel
// left of and above that of `over`.
QPoint centredFrameCorner(QSize frame, QRect over, QRect area);

// Centres a top-level window that is about to be shown (see above). Call it before each showing: the owner
// may have moved since the last. Before the window is framed its frame is taken to be like its owner's.
void centreWindow(QWidget* window);

// Until the desktop has framed a window, its frame is a guess. This waits for the window's first showing,
// when the frame is known: the desktop maps a window only once it has framed it. It places the window
// again if the guess was wrong, and has the widget take the frame as it is (QWidget::frameGeometry() may
// have been left with the frame halfway through framing, or none); then it goes.
class FramedPlacement : public QObject
{
public:
    FramedPlacement(QWidget* window, QMargins assumed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QMargins assumed_;
};
