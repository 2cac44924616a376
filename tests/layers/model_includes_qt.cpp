// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The model is plain C++ and links no Qt: this must not compile.
#include <QObject>
