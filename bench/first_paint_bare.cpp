// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FirstPaint.h"

#include <QFrame>
#include <QMainWindow>

// The yardstick for start-up: the least a window of the program's size costs, a main window with two
// plain frames where the charts stand, shown and painted once.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setObjectName(QStringLiteral("bare"));
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    (new QFrame(central))->setGeometry(240, 8, 641, 249);
    (new QFrame(central))->setGeometry(240, 273, 641, 256);
    window.resize(898, 590);
    QuitAfterFirstPaint quit(QStringLiteral("bare"));
    window.show();
    return application.exec();
}
