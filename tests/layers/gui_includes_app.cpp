// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows must not reach up into the application object: this must not compile.
#include "app/Application.h"
