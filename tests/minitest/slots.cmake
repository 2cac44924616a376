# SPDX-FileCopyrightText: 2026 Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What moc gives a Qt Test program, for the builds without Qt: the private slots of the test class in SOURCE,
# in the order they are declared, and the minitestRun() that the QTEST_APPLESS_MAIN stand-in calls.
#
#   cmake -DSOURCE=tst_unit.cpp -DOUTPUT=tst_unit.moc -P slots.cmake
#
# It reads declarations of the form "void name();" between "private Q_SLOTS:" and the next access
# specifier or the end of the class, which is how the model's tests declare them.

file(READ "${SOURCE}" text)

string(REGEX MATCHALL "class [A-Za-z_][A-Za-z0-9_]* *: *public QObject" classes "${text}")
list(LENGTH classes count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "${SOURCE}: expected one class derived from QObject, found ${count}")
endif()
string(REGEX REPLACE "class ([A-Za-z_][A-Za-z0-9_]*).*" "\\1" class "${classes}")

string(FIND "${text}" "private Q_SLOTS:" start)
if(start EQUAL -1)
    message(FATAL_ERROR "${SOURCE}: no \"private Q_SLOTS:\" section")
endif()
math(EXPR start "${start} + 16")
string(SUBSTRING "${text}" ${start} -1 section)
# The section ends at the class's closing brace or at the next access specifier.
string(REGEX MATCH "^([^}]|}[^;])*" section "${section}")
string(REGEX REPLACE "\n[ \t]*(public|protected|private)[^\n]*:.*" "" section "${section}")

# A semicolon would split CMake's list of matches, so it is matched as "@".
string(REPLACE ";" "@" section "${section}")
string(REGEX MATCHALL "void [A-Za-z_][A-Za-z0-9_]*\\(\\)@" declarations "${section}")
if(NOT declarations)
    message(FATAL_ERROR "${SOURCE}: no test functions declared as \"void name();\" among the private slots")
endif()

get_filename_component(source_name "${SOURCE}" NAME)
set(code "// Written by tests/minitest/slots.cmake from ${source_name}.\n")
string(APPEND code "int minitestRun(int argc, char** argv)\n{\n    ${class} test;\n")
string(APPEND code "    return minitest::run(\"${class}\", {\n")
foreach(declaration IN LISTS declarations)
    string(REGEX REPLACE "void ([A-Za-z0-9_]+).*" "\\1" name "${declaration}")
    string(APPEND code "        {\"${name}\", [&test] { test.${name}(); }},\n")
endforeach()
string(APPEND code "    }, argc, argv);\n}\n")

file(WRITE "${OUTPUT}" "${code}")
