// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    return application.Run();
}
