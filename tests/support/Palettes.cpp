// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/Palettes.h"

#include <QApplication>
#include <QStyle>

QPalette lightPalette()
{
    // The light palette is whatever the current application style gives as its standard palette.
    return QApplication::style()->standardPalette();
}

QPalette darkPalette()
{
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(Qt::white);
    const QColor disabledText(127, 127, 127);
    // QPalette's nine-colour constructor takes window text, button, light, dark, mid, text, bright
    // text, base and window in that order: buttons share the window grey, and light, dark and mid
    // are shades of it at 150%, 150% and 120%.
    QPalette dark(text, window, window.lighter(150), window.darker(150), window.darker(120), text, Qt::white,
                  base, window);
    dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, disabledText);
    // Replaces the white bright text the constructor set.
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    dark.setColor(QPalette::LinkVisited, QColor(170, 120, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Shadow, QColor(20, 20, 20));
    // Only these three roles and Highlight get their own disabled colour; every other disabled
    // role keeps what the constructor gave it.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, disabledText);
    dark.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return dark;
}
