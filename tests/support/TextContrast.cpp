// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TextContrast.h"

#include "gui/TintedLabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

namespace {

// A word-wrapping label may place its lines anywhere in its contents, so it keeps the whole
// contents rectangle; otherwise the rectangle starts at the contents' top left and is as wide as
// the text without trailing whitespace, capped at the contents width.
QRect labelText(const QLabel* label)
{
    const QRect contents = label->contentsRect();
    if (label->wordWrap())
        return contents;
    QString visible = label->text();
    while (!visible.isEmpty() && visible.back().isSpace())
        visible.chop(1);
    // "Version: 1.0  " is measured as "Version: 1.0", so the blanks that pad a caption add no
    // width.
    const int width = std::min(contents.width(), label->fontMetrics().horizontalAdvance(visible));
    return QRect(contents.topLeft(), QSize(width, contents.height()));
}

// The option carries the button's state, font metrics and text, and the style's contents rectangle
// for that kind of button is the result; a button that is neither check box nor radio button is
// measured as a push button.
QRect buttonText(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(element, &option, button);
}

// The option is filled as a painted group box would fill it, frame and label both, so the style
// places the label rectangle according to the title's alignment.
QRect groupTitle(const QGroupBox* group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
}

// Inside the frame a field draws, and inside the line a focused field draws within it.
QRect fieldText(const QWidget* field)
{
    // The frame metric plus one pixel; for a frame of 1 a 100×20 line edit gives the rectangle at
    // (2,2) sized 96×16.
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field) + 1;
    if (const auto* combo = qobject_cast<const QComboBox*>(field)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.currentText = combo->currentText();
        option.editable = combo->isEditable();
        // A combo box's text lies in the style's edit field, trimmed one pixel sideways and by the
        // frame width top and bottom.
        return combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
            .adjusted(1, frame, -1, -frame);
    }
    return field->rect().adjusted(frame, frame, -frame, -frame);
}

} // namespace

// Every descendant of the window is examined, in findChildren order, and each rectangle is mapped
// into the window's coordinates; an empty rectangle is dropped rather than reported.
QList<TextArea> textAreas(QWidget* window)
{
    QList<TextArea> areas;
    const auto add = [&](QWidget* widget, const QString& name, QRect rect) {
        if (!rect.isEmpty())
            areas.append({name, QRect(widget->mapTo(window, rect.topLeft()), rect.size())});
    };
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // isVisibleTo skips a widget hidden itself or under a hidden ancestor even when the window
        // is not on screen.
        if (!widget->isVisibleTo(window) || !widget->isEnabled())
            continue;
        const QString name = widget->objectName();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label showing a pixmap is skipped even if it also has text.
            if (!label->text().isEmpty() && label->pixmap().isNull())
                add(widget, name, labelText(label));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!button->text().isEmpty())
                add(widget, name, buttonText(button));
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            add(widget, name, groupTitle(group));
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // An editable list's line is named after its list.
            if (!edit->text().isEmpty())
                add(widget, name.isEmpty() ? widget->parentWidget()->objectName() : name, fieldText(edit));
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // An editable combo box is skipped here because its QLineEdit child is reported in its
            // place.
            if (!combo->isEditable())
                add(widget, name, fieldText(combo));
        } else if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            // Each menu entry is named by its object name or, failing that, its text, with its
            // geometry inset by 2 pixels on each side.
            for (QAction* entry : bar->actions())
                add(widget, entry->objectName().isEmpty() ? entry->text() : entry->objectName(),
                    bar->actionGeometry(entry).adjusted(2, 2, -2, -2));
        }
    }
    return areas;
}

// The rectangle is clipped to the image first, so parts outside it are ignored; a rectangle wholly
// outside leaves no counts, an invalid background and text, and ratio 1.
DrawnContrast drawnContrast(const QImage& image, QRect rect)
{
    QHash<QRgb, int> counts;
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    DrawnContrast drawn;
    int most = 0;
    // QHash iteration order is arbitrary, so among colours with equal top counts which one becomes
    // the background is not fixed.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            drawn.background = QColor::fromRgb(it.key());
        }
    }
    // Starting at 1, the ratio of a colour with itself, means a single-colour rectangle yields
    // ratio 1 and leaves the text colour invalid.
    drawn.ratio = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrastRatio(QColor::fromRgb(it.key()), drawn.background);
        if (ratio > drawn.ratio) {
            drawn.ratio = ratio;
            drawn.text = QColor::fromRgb(it.key());
        }
    }
    return drawn;
}
