// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/Myexceloperation.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

// The members of an export settings record as values Qt Test can compare and print, so that a test
// names the member that differs. The variant shows as "empty" or "Null", texts as their bytes.
using ExcelOpFields = QList<std::pair<QString, QVariant>>;

// Every member, in declaration order.
ExcelOpFields fieldsOf(const ExcelOp& record);

// One line per member whose values differ: "name: actual != expected". Empty when the two agree.
QStringList differences(const ExcelOpFields& actual, const ExcelOpFields& expected);

// The names of the members whose values differ, in declaration order.
QStringList changedMembers(const ExcelOp& before, const ExcelOp& after);

// A record whose every member differs from `reference`'s: switches flipped, numbers negative (so neither
// empty nor any starting value, and each its own), texts naming their member. The variant stays empty.
// Written into a record, or reset over it, it shows each member that was touched.
ExcelOp awayFrom(const ExcelOp& reference);
