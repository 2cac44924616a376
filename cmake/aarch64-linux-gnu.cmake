# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# 64-bit ARM with Debian's cross compiler (g++-aarch64-linux-gnu). Libraries for the target, GMP among
# them, install beside the native ones as <package>:arm64 into /usr/lib/aarch64-linux-gnu, where this
# compiler looks. Test programs run under qemu's user-mode emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

find_program(TOLVANE_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TOLVANE_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
