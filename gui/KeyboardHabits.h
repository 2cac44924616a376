// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// What the keyboard does in every window of the program, as on the desktop the forms were made for:
// - Enter and the keypad's Enter press the push button that has the focus, default or not (Space
//   already does); with the focus elsewhere they do what they did.
// - Alt with a letter or any other character is a command key, never text: a field, or a list that
//   jumps to what is typed, ignores it when no access key took it.
// Call it once the window's controls exist.
void followKeyboardHabits(QWidget* window);
