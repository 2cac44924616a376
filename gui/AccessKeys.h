// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

class QMenuBar;

// The menu gives its entries access keys by itself, as the desktop underlines them and Alt with the
// letter chooses them. Captions that carry a marker ("&File") keep it; every other caption, in order,
// is marked at its first letter or digit whose key no entry before it at the same level has taken, and
// stays unmarked when there is none. Only the keys of the keyboard count, A to Z and 0 to 9: a Chinese
// character cannot be typed with Alt. "&&" is an ampersand that is shown, not a marker.
QStringList withAccessKeys(const QStringList& captions);

// Marks the captions of the bar's entries and of every menu under it, each level on its own.
void assignAccessKeys(QMenuBar* bar);
