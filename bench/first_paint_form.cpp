// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FirstPaint.h"
#include "gui/CupChart.h"
#include "gui/FontStandIns.h"
#include "ui_Unit1.h"

#include <QMainWindow>

// The floor under the program's start-up: its main window as Qt draws it from the form file, with the same
// captions, faces, chart titles and legend entries, and none of the window's own code: no history, no
// handlers, no access keys, no captions fitted to their labels.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    application.installEventFilter(new FontStandIns(&application));
    QMainWindow window;
    Ui::TForm1 ui;
    ui.setupUi(&window);
    ui.cht1->setUp(QString::fromUtf8("白酒杯"), QString(), QString());
    ui.cht2->setUp(QString::fromUtf8("红酒杯"), QString(), QString());
    QuitAfterFirstPaint quit(window.objectName());
    window.show();
    return application.exec();
}
