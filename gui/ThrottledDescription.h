// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class QWidget;

// Keeps a widget's accessible description up to date without flooding a screen reader: each change of
// the description tells it (an accessibility event of type DescriptionChanged), so a fast run of changes
// would have it read out text after text. The first change takes effect at once; those that follow
// within `gap` are held back, and when the gap has passed only the newest of them takes effect. So a
// listener hears at most one change per gap, and the description is never more than a gap behind.
class ThrottledDescription : public QObject
{
public:
    explicit ThrottledDescription(QWidget* widget,
                                  std::chrono::milliseconds gap = std::chrono::milliseconds(250));

    void set(const QString& description);

private:
    void publish();

    QWidget* widget_;
    QString pending_;
    QTimer quiet_;
};
