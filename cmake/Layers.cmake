# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The layers depend one way: app/ on gui/ on chart/ (the charts' core) on model/, and neither of the last
# two on Qt at all. The compiler holds them to it. Sources name a header by its folder ("gui/Unit1.h"),
# and a folder is found only through its layer's target: each target's include path holds a folder of its
# own in the build tree with a link to its source folder in it, never the source tree's root. So a model
# file that includes a window, or a window that includes the application object, fails to compile ("No
# such file or directory"), as does a Qt header in the model or the charts' core, which link no Qt.
# tests/layers proves each of these.
function(tolvane_layer target folder)
    set(root ${PROJECT_BINARY_DIR}/layers/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()
