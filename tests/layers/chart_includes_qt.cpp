// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The charts' core is plain C++ and links no Qt, so the cross builds take it: this must not compile.
#include <QObject>
