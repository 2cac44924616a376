# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a Wine prefix and returns once Wine's server has stopped, so that programs started next find it
# finished. Run as cmake -DWINE=<wine64> -DWINESERVER=<wineserver64> -DPREFIX=<folder> [-DDECIMAL=<symbol>]
# -P WinePrefix.cmake.
foreach(variable WINE WINESERVER PREFIX)
    if(NOT ${variable})
        message(FATAL_ERROR "WinePrefix.cmake needs -D${variable}=...")
    endif()
endforeach()

set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{WINEDEBUG} -all)
# No Mono or Gecko: the tests need neither, and Wine would ask to download them.
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")

string(TIMESTAMP start "%s")
execute_process(COMMAND ${WINE} wineboot --init RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "wineboot --init failed in ${PREFIX}: ${status}")
endif()
# -DDECIMAL=<symbol>: the user's own decimal symbol, as set in Control Panel's regional settings.
if(DECIMAL)
    execute_process(COMMAND ${WINE} reg add "HKCU\\Control Panel\\International" /v sDecimal /t REG_SZ
        /d ${DECIMAL} /f RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "setting the decimal symbol in ${PREFIX} failed: ${status}")
    endif()
endif()
execute_process(COMMAND ${WINESERVER} -w RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "waiting for Wine's server of ${PREFIX} failed: ${status}")
endif()
if(NOT EXISTS ${PREFIX}/system.reg OR NOT EXISTS ${PREFIX}/drive_c/windows)
    message(FATAL_ERROR "wineboot left no prefix in ${PREFIX}")
endif()
string(TIMESTAMP end "%s")
math(EXPR seconds "${end} - ${start}")
message(STATUS "Wine prefix ${PREFIX} ready in ${seconds} s")
