// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/ModalForm.h"

namespace {

// Built on first call and empty until a test sets one.
std::function<void(QDialog*)>& hook()
{
    static std::function<void(QDialog*)> installed;
    return installed;
}

} // namespace

void setModalFormHookForTesting(std::function<void(QDialog*)> hook)
{
    ::hook() = std::move(hook);
}

void runModalFormHook(QDialog* form)
{
    // An empty hook is skipped, so outside tests forms run none.
    if (hook())
        hook()(form);
}
