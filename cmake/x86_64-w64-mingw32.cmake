# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Windows on x86-64 with Debian's MinGW-w64 cross compiler (g++-mingw-w64-x86-64-posix). There, as on
# Linux, long double is the x87 extended format. The programs are linked statically, so that Wine runs
# them without the compiler's DLLs; each build keeps its own Wine prefix inside the build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian's wine64 package keeps its loader out of the PATH.
find_program(TOLVANE_WINE64 NAMES wine64 PATHS /usr/lib/wine REQUIRED)
find_program(TOLVANE_WINESERVER64 NAMES wineserver64 wineserver PATHS /usr/lib/wine REQUIRED)
set(TOLVANE_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
# The tests require the prefix made first (cmake/EmulatorSetup.cmake).
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${TOLVANE_WINEPREFIX} WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml= ${TOLVANE_WINE64})
