# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# State an emulator makes on first use is made once, before any test starts. Wine builds its prefix (the
# registry, drive_c) the first time a program runs in it; two programs starting at once in a new prefix
# both set out to build it, and one of them fails. So under Wine one set-up test builds the prefix and
# waits for Wine's server to stop, and every test of the build requires it; after that the tests run in
# parallel in a finished prefix. qemu's user-mode emulation keeps no state between runs and needs none.
#
# A folder that adds tests calls tolvane_tests_need_emulator_setup() before its first add_test; at the end
# of the folder every test in it is tied to the set-up.
function(tolvane_add_emulator_setup)
    if(NOT CMAKE_CROSSCOMPILING OR NOT TOLVANE_WINE64)
        return()
    endif()
    add_test(NAME wine_prefix COMMAND ${CMAKE_COMMAND}
        -DWINE=${TOLVANE_WINE64} -DWINESERVER=${TOLVANE_WINESERVER64} -DPREFIX=${TOLVANE_WINEPREFIX}
        -P ${PROJECT_SOURCE_DIR}/cmake/WinePrefix.cmake)
    set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP emulator TIMEOUT 300)
    set_property(GLOBAL PROPERTY TOLVANE_EMULATOR_FIXTURE emulator)
endfunction()

# A second prefix whose Windows user has changed the regional settings' decimal symbol to a comma, as in
# Control Panel: a test that needs it names the fixture it returns in `fixture` and runs in that prefix
# (TOLVANE_WINEPREFIX in its environment, which WineRun.sh honours).
function(tolvane_add_decimal_comma_prefix fixture prefix)
    set(${fixture} "" PARENT_SCOPE)
    set(${prefix} "" PARENT_SCOPE)
    if(NOT CMAKE_CROSSCOMPILING OR NOT TOLVANE_WINE64)
        return()
    endif()
    set(folder ${TOLVANE_WINEPREFIX}-decimal-comma)
    add_test(NAME wine_prefix_decimal_comma COMMAND ${CMAKE_COMMAND}
        -DWINE=${TOLVANE_WINE64} -DWINESERVER=${TOLVANE_WINESERVER64} -DPREFIX=${folder} -DDECIMAL=,
        -P ${PROJECT_SOURCE_DIR}/cmake/WinePrefix.cmake)
    set_tests_properties(wine_prefix_decimal_comma PROPERTIES
        FIXTURES_SETUP emulator_decimal_comma TIMEOUT 300)
    set(${fixture} emulator_decimal_comma PARENT_SCOPE)
    set(${prefix} ${folder} PARENT_SCOPE)
endfunction()

function(tolvane_require_emulator_setup)
    get_property(fixture GLOBAL PROPERTY TOLVANE_EMULATOR_FIXTURE)
    get_directory_property(tests TESTS)
    list(REMOVE_ITEM tests wine_prefix wine_prefix_decimal_comma)
    if(fixture AND tests)
        set_property(TEST ${tests} APPEND PROPERTY FIXTURES_REQUIRED ${fixture})
    endif()
endfunction()

macro(tolvane_tests_need_emulator_setup)
    cmake_language(DEFER CALL tolvane_require_emulator_setup)
endmacro()
