// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/MainWindowDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Object names of the form's line edits, in the order the header gives for fieldTexts(),
// setFieldTexts() and volumes().
const QStringList MainWindowDriver::fieldOrder{"edt1", "edt4", "edt6", "edt5", "edt7"};

void MainWindowDriver::open()
{
    // Assigning a new form destroys one left by an earlier open(). On failure QVERIFY returns from
    // open() only; the calling test function carries on unless it checks
    // QTest::currentTestFailed().
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void MainWindowDriver::close()
{
    form_.reset();
}

QLineEdit* MainWindowDriver::field(const QString& name) const
{
    return form_->findChild<QLineEdit*>(name);
}

QPushButton* MainWindowDriver::button(const QString& name) const
{
    return form_->findChild<QPushButton*>(name);
}

void MainWindowDriver::click(const QString& name) const
{
    QTest::mouseClick(button(name), Qt::LeftButton);
}

QStringList MainWindowDriver::fieldTexts() const
{
    QStringList texts;
    // findChild() gives null for an unknown name, so each name here must exist on the form, and
    // open() must have run.
    for (const QString& name : fieldOrder)
        texts << field(name)->text();
    return texts;
}

void MainWindowDriver::setFieldTexts(const QStringList& texts) const
{
    // texts needs at least as many entries as fieldOrder; any extra ones are ignored.
    for (qsizetype i = 0; i < fieldOrder.size(); ++i)
        field(fieldOrder[i])->setText(texts[i]);
}

QList<double> MainWindowDriver::volumes() const
{
    const MixState& state = form_->mixState();
    return {state.baijiuInBaijiuCup, state.redInBaijiuCup, state.baijiuInRedCup, state.redInRedCup};
}
