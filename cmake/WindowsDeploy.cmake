# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Tolvane for Windows: one folder that runs where it is unpacked. tolvane.exe sits beside the Qt DLLs it
# links, the compiler's runtime DLLs and Qt's plugins in their own folders (platforms/, styles/), where
# Qt looks for them next to the program. The build lays out its bin/ folder the same way, so the tests
# run under Wine as the shipped program does, with the offscreen platform and fonts of their own.
#
# Included by the top-level CMakeLists.txt once Qt is found, before any target is defined.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# The compiler's runtime: Qt's DLLs link it as DLLs, so the program does too (one C++ runtime per
# process) and ships them.
set(TOLVANE_WINDOWS_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        # The compiler names only its own libraries; the threads library lives with the system headers.
        find_file(path_${dll} ${dll} PATHS /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH REQUIRED)
        set(path ${path_${dll}})
    endif()
    list(APPEND TOLVANE_WINDOWS_RUNTIME_DLLS ${path})
endforeach()

function(tolvane_qt_file out target)
    get_target_property(location ${target} IMPORTED_LOCATION_RELEASE)
    if(NOT location)
        get_target_property(location ${target} IMPORTED_LOCATION)
    endif()
    if(NOT location OR NOT EXISTS "${location}")
        message(FATAL_ERROR "Qt for Windows has no file for ${target}")
    endif()
    set(${out} ${location} PARENT_SCOPE)
endfunction()

# What the program needs at run time, relative to its folder; the tests need Qt Test and the offscreen
# platform on top.
set(shipped_dlls)
foreach(module Core Gui Widgets)
    tolvane_qt_file(dll Qt6::${module})
    list(APPEND shipped_dlls ${dll})
endforeach()
tolvane_qt_file(windows_platform Qt6::QWindowsIntegrationPlugin)
tolvane_qt_file(vista_style Qt6::QWindowsVistaStylePlugin)

set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
file(MAKE_DIRECTORY ${bin}/platforms ${bin}/styles)
file(COPY ${shipped_dlls} ${TOLVANE_WINDOWS_RUNTIME_DLLS} DESTINATION ${bin})
file(COPY ${windows_platform} DESTINATION ${bin}/platforms)
file(COPY ${vista_style} DESTINATION ${bin}/styles)
if(BUILD_TESTING)
    find_package(Qt6 REQUIRED COMPONENTS Test)
    tolvane_qt_file(test_dll Qt6::Test)
    tolvane_qt_file(offscreen_platform Qt6::QOffscreenIntegrationPlugin)
    file(COPY ${test_dll} DESTINATION ${bin})
    file(COPY ${offscreen_platform} DESTINATION ${bin}/platforms)
    # Qt's offscreen platform on Windows reads fonts from one folder (QT_QPA_FONTDIR) rather than from
    # the system: the same faces the Linux suite runs with.
    set(TOLVANE_WINDOWS_FONT_DIR ${PROJECT_BINARY_DIR}/fonts)
    file(MAKE_DIRECTORY ${TOLVANE_WINDOWS_FONT_DIR})
    file(GLOB fonts /usr/share/fonts/truetype/wqy/*.ttc /usr/share/fonts/truetype/liberation/*.ttf
        /usr/share/fonts/truetype/dejavu/*.ttf)
    if(NOT fonts)
        message(WARNING "No fonts for the tests under Wine: install fonts-wqy-microhei, fonts-liberation "
            "and fonts-dejavu-core")
    endif()
    file(COPY ${fonts} DESTINATION ${TOLVANE_WINDOWS_FONT_DIR})
endif()

function(tolvane_deploy_windows target)
    install(TARGETS ${target} RUNTIME DESTINATION .)
    install(FILES ${shipped_dlls} ${TOLVANE_WINDOWS_RUNTIME_DLLS} DESTINATION .)
    install(FILES ${windows_platform} DESTINATION platforms)
    install(FILES ${vista_style} DESTINATION styles)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

    # The portable zip and the installer: cmake --build <dir> --target windows_packages.
    find_program(TOLVANE_MAKENSIS makensis)
    set(name tolvane-${PROJECT_VERSION}-windows-x64)
    add_custom_target(windows_packages
        COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DNAME=${name}
            -DSETUP=tolvane-${PROJECT_VERSION}-setup.exe -DVERSION=${PROJECT_VERSION}
            -DSCRIPT=${PROJECT_SOURCE_DIR}/resources/windows/tolvane.nsi
            -DICON=${PROJECT_SOURCE_DIR}/resources/tolvane.ico -DMAKENSIS=${TOLVANE_MAKENSIS}
            -P ${PROJECT_SOURCE_DIR}/cmake/WindowsPackages.cmake
        DEPENDS ${target}
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        COMMENT "Packaging ${name}.zip and tolvane-${PROJECT_VERSION}-setup.exe"
        VERBATIM)
endfunction()
