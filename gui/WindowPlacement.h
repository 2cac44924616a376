#pragma once

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <QWindow>

#include <algorithm>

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
inline QPoint centredFrameCorner(QSize frame, QRect over, QRect area)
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

// The window a window belongs with (its parent's), while that is on screen.
inline const QWidget* shownOwnerOf(const QWidget* window)
{
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return owner && owner->isVisible() ? owner : nullptr;
}

// The frame the desktop has drawn around a window: none until it has framed it.
inline QMargins frameMarginsOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Places `window`, taking its frame to be `frame`. The geometry inside the frame is set, which every
// platform takes as it is; a corner given to move() is the frame's, and is turned into the inside's with
// the frame known at the time, which on X11 before the window is framed is none: the title bar then
// lands below the corner instead of at it.
inline void placeCentred(QWidget* window, QMargins frame)
{
    const QWidget* owner = shownOwnerOf(window);
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QPoint corner =
        centredFrameCorner(window->size().grownBy(frame), owner ? owner->frameGeometry() : area, area);
    window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window->size()));
}

// Until the desktop has framed a window, its frame is a guess. This waits for the window's first showing,
// when the frame is known, and places the window again if the guess was wrong; then it goes.
class FramedPlacement : public QObject
{
public:
    FramedPlacement(QWidget* window, QMargins assumed) : QObject(window), window_(window), assumed_(assumed)
    {
        setObjectName(QStringLiteral("framedPlacement"));
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && window_->windowHandle()->isExposed()) {
            const QMargins frame = frameMarginsOf(window_);
            if (frame != assumed_)
                placeCentred(window_, frame);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    QMargins assumed_;
};

// Centres a top-level window that is about to be shown (see above). Call it before each showing: the owner
// may have moved since the last. Before the window is framed its frame is taken to be like its owner's.
inline void centreWindow(QWidget* window)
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
