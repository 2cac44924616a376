// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/WindowPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The window a window belongs with (its parent's), while that is on screen.
const QWidget* shownOwnerOf(const QWidget* window)
{
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return owner && owner->isVisible() ? owner : nullptr;
}

// The frame the desktop has drawn around a window: none until it has framed it.
QMargins frameMarginsOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// A window and its frame as the desktop has framed them, from the platform window. Not from
// QWidget::frameGeometry(): a widget takes its frame from the platform only when the platform window moves
// or is resized, and a busy desktop frames a new window after the last of those, or halfway through (a
// frame of 1 x 1 around the window), so that the widget's frame can stay none, or that stray one, until
// the window next moves.
QRect frameGeometryOf(const QWidget* window)
{
    return window->geometry().marginsAdded(frameMarginsOf(window));
}

// Brings the frame the widget keeps, which QWidget::frameGeometry() answers with, up to that of the
// platform window. Qt takes it afresh on each move of the platform window, and a move to where the window
// already is changes nothing else.
void takeFrameFromPlatform(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    QMoveEvent unmoved(handle->position(), handle->position());
    QCoreApplication::sendEvent(handle, &unmoved);
}

// Places `window`, taking its frame to be `frame`. The geometry inside the frame is set, which every
// platform takes as it is; a corner given to move() is the frame's, and is turned into the inside's with
// the frame known at the time, which on X11 before the window is framed is none: the title bar then
// lands below the corner instead of at it.
void placeCentred(QWidget* window, QMargins frame)
{
    const QWidget* owner = shownOwnerOf(window);
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QPoint corner =
        centredFrameCorner(window->size().grownBy(frame), owner ? frameGeometryOf(owner) : area, area);
    window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window->size()));
}

} // namespace

QPoint centredFrameCorner(QSize frame, QRect over, QRect area)
{
    const auto half = [](int spare) {
        return (spare < 0 ? spare - 1 : spare) / 2;
    };
    const auto along = [&](int overStart, int overLength, int areaStart, int areaLength, int length) {
        const int centred = overStart + half(overLength - length);
        return std::max(areaStart, std::min(centred, areaStart + areaLength - length));
    };
    return {along(over.x(), over.width(), area.x(), area.width(), frame.width()),
            along(over.y(), over.height(), area.y(), area.height(), frame.height())};
}

FramedPlacement::FramedPlacement(QWidget* window, QMargins assumed)
    : QObject(window), window_(window), assumed_(assumed)
{
    setObjectName(QStringLiteral("framedPlacement"));
    window->windowHandle()->installEventFilter(this);
}

bool FramedPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && window_->windowHandle()->isExposed()) {
        const QMargins frame = frameMarginsOf(window_);
        takeFrameFromPlatform(window_);
        if (frame != assumed_)
            placeCentred(window_, frame);
        watched->removeEventFilter(this);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}

void centreWindow(QWidget* window)
{
    window->winId(); // the platform window, which knows the frame once there is one
    QMargins frame = frameMarginsOf(window);
    if (const QWidget* owner = shownOwnerOf(window); frame.isNull() && owner)
        frame = frameMarginsOf(owner);
    placeCentred(window, frame);
    // A showing that never reached the screen leaves its wait behind; the new one takes its place.
    delete window->findChild<QObject*>(QStringLiteral("framedPlacement"), Qt::FindDirectChildrenOnly);
    new FramedPlacement(window, frame);
}
