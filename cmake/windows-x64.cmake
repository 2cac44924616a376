# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole program for 64-bit Windows with Debian's MinGW-w64 cross compilers (posix threads, as Qt
# needs std::thread). Unlike the numeric-core build beside it, this one links the compiler's runtime
# as DLLs: Qt's own DLLs already do, and one program must not carry two C++ runtimes. The same file
# builds Qt's base module itself (.ci/windows-qt), so both sides agree on compiler and flags.
#
# TOLVANE_WINDOWS_QT names an installed Qt for Windows; its files are searched like the compiler's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOLVANE_WINDOWS_QT)
if(TOLVANE_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH ${TOLVANE_WINDOWS_QT})
    list(APPEND CMAKE_PREFIX_PATH ${TOLVANE_WINDOWS_QT})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs run under Wine, each build in a prefix of its own (made once, cmake/EmulatorSetup.cmake).
# They find Qt's DLLs and the compiler's runtime beside them, as the shipped program does.
find_program(TOLVANE_WINE64 NAMES wine64 PATHS /usr/lib/wine REQUIRED)
find_program(TOLVANE_WINESERVER64 NAMES wineserver64 wineserver PATHS /usr/lib/wine REQUIRED)
set(TOLVANE_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
# WineRun.sh passes the tests' QT_... settings on, which Wine itself keeps from Windows programs.
set(CMAKE_CROSSCOMPILING_EMULATOR env TOLVANE_DEFAULT_WINEPREFIX=${TOLVANE_WINEPREFIX} WINEDEBUG=-all
    sh ${CMAKE_CURRENT_LIST_DIR}/WineRun.sh ${TOLVANE_WINE64})
