// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ProgramWindows.h"

#include "gui/About.h"
#include "gui/DonationForm.h"
#include "gui/ExportOptions.h"
#include "gui/Unit1.h"

const QStringList ProgramWindows::names{"main", "about", "donation", "export"};

ProgramWindows::ProgramWindows() : main_(std::make_unique<TForm1>()) {}

ProgramWindows::~ProgramWindows() = default;

QWidget* ProgramWindows::window(const QString& name)
{
    // The previous dialog is destroyed on every call, even for "main" or an unknown name, so at
    // most one dialog exists and a pointer returned earlier dangles after the next call.
    dialog_.reset();
    if (name == "main")
        return main_.get();
    if (name == "about")
        dialog_ = std::make_unique<TAboutBox>(main_.get());
    else if (name == "donation")
        dialog_ = std::make_unique<TDonationBox>(main_.get());
    else if (name == "export")
        dialog_ = std::make_unique<TExportOptionForm>(main_.get());
    // For a name that matched nothing, dialog_ was just reset, so this is null.
    return dialog_.get();
}
