// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/Unit1.h"
#include "model/MixState.h"

#include <QApplication>

#include <cstddef>
#include <optional>
#include <random>

// mallinfo2 is glibc's, from 2.33 on; elsewhere the heap is not measured.
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
#include <malloc.h>
#define TOLVANE_HEAP_IN_USE 1
#else
#define TOLVANE_HEAP_IN_USE 0
#endif

// Transfers both ways, chosen at random but kept so the baijiu cup holds between 50 and 150: the history
// wanders as a person's clicking might, and no cup runs dry.
class HistoryClicker
{
public:
    explicit HistoryClicker(TForm1& form) : form_(form) {}

    void transfer()
    {
        const MixState& state = form_.mixState();
        const double baijiuCup = state.baijiuInBaijiuCup + state.redInBaijiuCup;
        const bool intoRedCup = baijiuCup > 150 ? true : baijiuCup < 50 ? false : (random_() & 1) != 0;
        if (intoRedCup)
            form_.btn1Click();
        else
            form_.btn2Click();
    }

    // `steps` transfers; now and then the window gets to repaint, as it would between clicks.
    void fill(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            transfer();
            if (i % 4096 == 4095)
                QApplication::processEvents();
        }
        QApplication::processEvents();
    }

private:
    TForm1& form_;
    std::minstd_rand random_{20200318};
};

// Shown, laid out and painted once, as on the screen.
inline void showAndPaint(TForm1& form)
{
    form.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    form.repaint();
}

// What the heap holds now, in bytes, where the C library tells.
inline std::optional<std::size_t> heapInUse()
{
#if TOLVANE_HEAP_IN_USE
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    return std::nullopt;
#endif
}
