// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/ThrottledDescription.h"

#include <QWidget>

ThrottledDescription::ThrottledDescription(QWidget* widget, std::chrono::milliseconds gap)
    : QObject(widget), widget_(widget)
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(gap);
    connect(&quiet_, &QTimer::timeout, this, &ThrottledDescription::publish);
}

void ThrottledDescription::set(const QString& description)
{
    pending_ = description;
    if (!quiet_.isActive())
        publish();
}

// Setting the widget's description tells the screen reader. A description that has not changed tells
// nothing and starts no gap.
void ThrottledDescription::publish()
{
    if (pending_ == widget_->accessibleDescription())
        return;
    widget_->setAccessibleDescription(pending_);
    quiet_.start();
}
