#include "gui/ModalForm.h"

#include <QEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

std::function<void(QDialog*)>& hook()
{
    static std::function<void(QDialog*)> installed;
    return installed;
}

QMargins frameOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Qt's own centring guesses the title bar's height and moves the window by the frame's corner, which
// on X11 lands as the corner of what is inside the frame: the title bar is counted twice or not at all.
// Here the geometry inside the frame is set, which every platform takes as it is.
void place(QWidget* form, const QWidget* owner, QMargins frame)
{
    const QRect area = owner->frameGeometry();
    const QSize outer = form->size().grownBy(frame);
    QPoint corner =
        area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2);
    if (const QScreen* screen = owner->screen()) {
        const QRect available = screen->availableGeometry();
        corner = QPoint(std::max(corner.x(), available.left()), std::max(corner.y(), available.top()));
    }
    form->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), form->size()));
}

// Waits for the form's first showing on screen, when the desktop has framed it and its frame is known.
class FramedPlacement : public QObject
{
public:
    FramedPlacement(QWidget* form, const QWidget* owner, QMargins assumed)
        : QObject(form), form_(form), owner_(owner), assumed_(assumed)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && form_->windowHandle()->isExposed()) {
            const QMargins frame = frameOf(form_);
            if (frame != assumed_)
                place(form_, owner_, frame);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* form_;
    const QWidget* owner_;
    QMargins assumed_;
};

} // namespace

void setModalFormHookForTesting(std::function<void(QDialog*)> hook)
{
    ::hook() = std::move(hook);
}

void runModalFormHook(QDialog* form)
{
    if (hook())
        hook()(form);
}

void centreOnOwnerFrame(QWidget* form)
{
    const QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    form->winId(); // the platform window, which knows the frame once there is one
    QMargins frame = frameOf(form);
    if (frame.isNull())
        frame = frameOf(owner);
    place(form, owner, frame);
    form->windowHandle()->installEventFilter(new FramedPlacement(form, owner, frame));
}
