// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ModalWatcher.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

// The timer starts here and is never stopped, so from construction on the active modal window is
// checked every 5 ms whenever the event loop runs, including the nested loop a modal exec() runs;
// a test needs no call to arm it.
ModalWatcher::ModalWatcher()
{
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalWatcher::poll);
    timer_.start();
}

QList<SeenBox> ModalWatcher::take()
{
    // The record is emptied as it is returned, so each box reaches exactly one caller.
    return std::exchange(seen_, {});
}

QList<SeenBox> ModalWatcher::boxesDuring(const std::function<void()>& action)
{
    // Boxes seen before the action are dropped, so the result holds only those seen while it ran.
    take();
    action();
    return take();
}

void ModalWatcher::verifyNoneUnexpected()
{
    const QList<SeenBox> unexpected = take();
    QVERIFY2(unexpected.isEmpty(),
             qPrintable(QStringLiteral("unexpected error box: ") + unexpected.value(0).text.left(200)));
}

void ModalWatcher::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // Message boxes are checked before the handler, so onModalWindow never receives one; done(Ok)
    // closes the box whatever buttons it has.
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen_.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
        box->done(QMessageBox::Ok);
    } else if (onModalWindow) {
        // Called again on each tick while the same window stays modal, so a handler that leaves it
        // open is called repeatedly.
        onModalWindow(modal);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}
