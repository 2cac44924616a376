// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPalette>

// The palettes the windows are tried in: the light one of Qt's own style, as the forms were drawn for,
// and a dark one as a dark desktop theme hands to Qt programs (the colours of the widely used dark
// Fusion scheme).
QPalette lightPalette();
QPalette darkPalette();
