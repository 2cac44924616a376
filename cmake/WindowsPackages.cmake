# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the two Windows packages from an installed copy of the build: the portable zip (a folder that
# runs where it is unpacked) and the installer. The installer's file list is written here from that
# same copy, once to install and once, in reverse, to remove, so the uninstaller removes exactly what
# was installed and nothing a person put beside it.
#
# cmake -DBUILD_DIR=... -DNAME=<zip's name> -DSETUP=<installer's name> -DVERSION=... -DSCRIPT=<.nsi>
#       -DICON=<.ico> -DMAKENSIS=<makensis> -P WindowsPackages.cmake
foreach(variable BUILD_DIR NAME SETUP VERSION SCRIPT ICON)
    if(NOT ${variable})
        message(FATAL_ERROR "WindowsPackages.cmake needs -D${variable}=...")
    endif()
endforeach()
if(NOT MAKENSIS)
    message(FATAL_ERROR "makensis is missing: install the nsis package")
endif()

set(out ${BUILD_DIR}/packages)
set(stage ${out}/${NAME})
file(REMOVE_RECURSE ${out})
file(MAKE_DIRECTORY ${out})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage} --strip
    COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${NAME}.zip --format=zip ${NAME}
    WORKING_DIRECTORY ${out} COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE files RELATIVE ${stage} ${stage}/*)
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${stage} ${stage}/*)
list(SORT files)
set(folders ${entries})
list(REMOVE_ITEM folders ${files})
set(install "")
set(last_folder "")
foreach(file IN LISTS files)
    get_filename_component(folder ${file} DIRECTORY)
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(REPLACE "/" "\\" windows_file "${file}")
    if(NOT folder STREQUAL last_folder OR install STREQUAL "")
        if(folder STREQUAL "")
            string(APPEND install "SetOutPath \"$INSTDIR\"\n")
        else()
            string(APPEND install "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
        endif()
        set(last_folder "${folder}")
    endif()
    string(APPEND install "File \"${stage}/${file}\"\n")
endforeach()
set(remove "")
list(REVERSE files)
foreach(file IN LISTS files)
    string(REPLACE "/" "\\" windows_file "${file}")
    string(APPEND remove "Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()
# Deepest folders first; RMDir without /r leaves a folder that still holds something of someone else's.
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(APPEND remove "RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
file(WRITE ${out}/install-files.nsh "${install}")
file(WRITE ${out}/remove-files.nsh "${remove}")

# The size "Apps & features" shows, in KiB.
set(bytes 0)
foreach(file IN LISTS files)
    file(SIZE ${stage}/${file} size)
    math(EXPR bytes "${bytes} + ${size}")
endforeach()
math(EXPR kib "(${bytes} + 1023) / 1024")

execute_process(COMMAND ${MAKENSIS} -V2 -NOCD
    -DVERSION=${VERSION} -DOUTFILE=${out}/${SETUP} -DICON=${ICON} -DSIZE_KIB=${kib}
    -DINSTALL_FILES=${out}/install-files.nsh -DREMOVE_FILES=${out}/remove-files.nsh
    -DLICENSE_FILE=${stage}/LICENSE.txt ${SCRIPT}
    WORKING_DIRECTORY ${out} COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Windows packages: ${out}/${NAME}.zip, ${out}/${SETUP}")
