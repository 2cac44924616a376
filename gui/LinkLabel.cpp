// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/LinkLabel.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

class AccessibleLink : public QAccessibleWidget
{
public:
    explicit AccessibleLink(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? link()->spokenName() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            Q_EMIT link()->clicked();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    LinkLabel* link() const { return static_cast<LinkLabel*>(widget()); }
};

QAccessibleInterface* accessibleLink(const QString& className, QObject* object)
{
    if (className == QLatin1String("LinkLabel") && object && object->isWidgetType())
        return new AccessibleLink(static_cast<LinkLabel*>(object));
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(QWidget* parent) : TintedLabel(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(accessibleLink);
        return true;
    }();
    Q_UNUSED(accessible);

    // Moves arrive with no button held, so the look can follow the pointer.
    setMouseTracking(true);
    // The keyboard reaches it; a click opens it without taking the focus from where the user types.
    setFocusPolicy(Qt::TabFocus);
    showResting();
}

void LinkLabel::setRestingColor(const QColor& color)
{
    restingColor_ = color;
    showResting();
}

void LinkLabel::showHover()
{
    showLook(QColor(0, 0, 255), true);
}

void LinkLabel::showResting()
{
    showLook(restingColor_, false);
}

QString LinkLabel::spokenName() const
{
    const QString name = accessibleName();
    return name.isEmpty() ? text().trimmed() : name;
}

// The style is set whole, not toggled: italic or strike-out given to the label elsewhere never survive
// a change of look.
void LinkLabel::showLook(const QColor& color, bool underline)
{
    QFont look = font();
    look.setBold(true);
    look.setItalic(false);
    look.setUnderline(underline);
    look.setStrikeOut(false);
    setFont(look);
    setTint(color);
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT hovered();
    TintedLabel::mouseMoveEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event)
{
    Q_EMIT left();
    TintedLabel::leaveEvent(event);
}

// Taking the press keeps the release with this label, wherever the pointer goes in between.
void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        TintedLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    else
        TintedLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (modifiers == Qt::NoModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        // A key held down opens the page once, not once per repeat.
        if (!event->isAutoRepeat())
            Q_EMIT clicked();
        event->accept();
        return;
    }
    TintedLabel::keyPressEvent(event);
}

void LinkLabel::focusInEvent(QFocusEvent* event)
{
    update();
    TintedLabel::focusInEvent(event);
}

void LinkLabel::focusOutEvent(QFocusEvent* event)
{
    update();
    TintedLabel::focusOutEvent(event);
}

// A dotted frame round the caption, in the caption's own colour: it reads wherever the caption does,
// where the style's focus frame, drawn in the selection colour, all but vanishes on a dark window. The
// blanks that pad a caption out at its end are left outside it.
void LinkLabel::paintEvent(QPaintEvent* event)
{
    TintedLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QString caption = text();
    while (!caption.isEmpty() && caption.back().isSpace())
        caption.chop(1);
    const QRect around =
        style()->itemTextRect(fontMetrics(), contentsRect(), int(alignment()), isEnabled(), caption) & rect();
    QPainter painter(this);
    painter.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
    painter.drawRect(around.adjusted(0, 0, -1, -1));
}
