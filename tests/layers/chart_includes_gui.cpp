// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The charts' core must not reach up into the windows: this must not compile.
#include "gui/Unit1.h"
