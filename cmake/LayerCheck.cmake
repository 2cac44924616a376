# The layers depend one way: app/ on gui/ on model/. Configuring fails where a file reaches the other
# way: model/ including Qt or a folder above it, gui/ including app/. Files are read again whenever one
# of them changes, so a build after such an edit stops at the configure step.
function(tolvane_check_layers)
    set(rules
        "model|^[ \t]*#[ \t]*include[ \t]*[<\"](Q|gui/|app/)"
        "gui|^[ \t]*#[ \t]*include[ \t]*\"app/")
    set(faults)
    foreach(rule IN LISTS rules)
        string(FIND "${rule}" "|" bar)
        string(SUBSTRING "${rule}" 0 ${bar} folder)
        math(EXPR from "${bar} + 1")
        string(SUBSTRING "${rule}" ${from} -1 pattern)
        file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        foreach(source IN LISTS sources)
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
            file(STRINGS ${source} lines REGEX "${pattern}")
            foreach(line IN LISTS lines)
                file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${source})
                list(APPEND faults "${name}: ${line}")
            endforeach()
        endforeach()
    endforeach()
    if(faults)
        list(JOIN faults "\n  " listed)
        message(FATAL_ERROR "These includes run against the layers (app -> gui -> model):\n  ${listed}")
    endif()
endfunction()
