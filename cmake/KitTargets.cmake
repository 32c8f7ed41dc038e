# Helpers shared by every folder of the tree.

include(${CMAKE_CURRENT_LIST_DIR}/PrecompiledHeaders.cmake)

# kit_read_table(<file> <names variable> <prefix>): a table of lines that name
# a folder or file and then what it is given; # starts a comment. The names go
# to the list, each line's rest to <prefix>_<name>. A change of the table
# configures the build again.
function(kit_read_table file names_variable prefix)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  set(names "")
  file(STRINGS ${file} lines REGEX "^[^#]")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(POP_FRONT fields name)
    list(APPEND names ${name})
    set(${prefix}_${name} ${fields} PARENT_SCOPE)
  endforeach()
  set(${names_variable} ${names} PARENT_SCOPE)
endfunction()

# The layers (cmake/layers.txt): for each folder, the folders its code may
# include. KIT_LAYER_<folder> holds that list, KIT_LAYERS the folders.
set(KIT_LAYER_TABLE ${PROJECT_SOURCE_DIR}/cmake/layers.txt)
kit_read_table(${KIT_LAYER_TABLE} KIT_LAYERS KIT_LAYER)

# kit_layer_of(<variable> <folder>): the layer of a folder named from the top,
# the longest one in the table that holds it.
function(kit_layer_of variable folder)
  set(found "")
  foreach(layer IN LISTS KIT_LAYERS)
    string(LENGTH "${layer}" length)
    string(LENGTH "${found}" found_length)
    if((folder STREQUAL layer OR folder MATCHES "^${layer}/") AND length GREATER found_length)
      set(found ${layer})
    endif()
  endforeach()
  if(found STREQUAL "")
    message(FATAL_ERROR "cmake/layers.txt names no layer for ${folder}")
  endif()
  set(${variable} ${found} PARENT_SCOPE)
endfunction()

# kit_layer_root(<variable> <layer>): the include folder of a layer. It holds
# links to exactly the source folders the layer may know, so that an include
# of any other folder does not compile; * is the top folder itself.
function(kit_layer_root variable layer)
  if(KIT_LAYER_${layer} STREQUAL "*")
    set(${variable} ${PROJECT_SOURCE_DIR} PARENT_SCOPE)
    return()
  endif()
  # Named after what it holds, so that a root is never changed in place.
  string(REPLACE "/" "-" name "${layer}")
  string(MD5 hash "${layer} ${KIT_LAYER_${layer}}")
  string(SUBSTRING ${hash} 0 8 hash)
  set(layer_root ${CMAKE_BINARY_DIR}/layers/${name}-${hash})
  foreach(folder IN LISTS layer KIT_LAYER_${layer})
    if(NOT IS_SYMLINK "${layer_root}/${folder}")
      get_filename_component(parent "${layer_root}/${folder}" DIRECTORY)
      file(MAKE_DIRECTORY "${parent}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${layer_root}/${folder}" SYMBOLIC)
    endif()
  endforeach()
  set(${variable} ${layer_root} PARENT_SCOPE)
endfunction()

# kit_apply_layers(<folder>): gives every target of the folder and the folders
# below it the include root of its folder's layer and its precompiled headers,
# and makes it wait for the layer check. Called on the top folder once the
# whole tree is added.
function(kit_apply_layers directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${directory})
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      if(NOT layer_root)
        kit_layer_of(layer "${folder}")
        kit_layer_root(layer_root ${layer})
      endif()
      target_include_directories(${target} PRIVATE ${layer_root})
      add_dependencies(${target} layer_check)
      kit_use_precompiled_headers(${target})
    endif()
  endforeach()
  get_property(children DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    kit_apply_layers(${child})
  endforeach()
endfunction()

# kit_split_subsystem(<logic variable> <windows variable> [EXCLUDE <regex>]):
# the sources below the current folder, split by its windows.txt into logic
# and windows. A line of windows.txt names a folder (ending in /) or a header
# and its source (without suffix), from the current folder; every other file is
# logic. The layer check reads the same lists.
function(kit_split_subsystem logic_variable windows_variable)
  cmake_parse_arguments(S "" "EXCLUDE" "" ${ARGN})
  set(list_file ${CMAKE_CURRENT_SOURCE_DIR}/windows.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(STRINGS ${list_file} entries REGEX "^[^#]")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(S_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${S_EXCLUDE}")
  endif()
  set(logic "")
  set(windows "")
  foreach(source IN LISTS sources)
    string(REGEX REPLACE "[.][^./]+$" "" stem "${source}")
    set(window FALSE)
    foreach(entry IN LISTS entries)
      string(STRIP "${entry}" entry)
      if(entry STREQUAL stem OR (entry MATCHES "/$" AND source MATCHES "^${entry}"))
        set(window TRUE)
      endif()
    endforeach()
    if(window)
      list(APPEND windows ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    else()
      list(APPEND logic ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endif()
  endforeach()
  set(${logic_variable} ${logic} PARENT_SCOPE)
  set(${windows_variable} ${windows} PARENT_SCOPE)
endfunction()

# Adds every direct sub-folder that has a CMakeLists.txt, in name order.
function(kit_add_child_dirs)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# How many times slower than a quiet machine the tests may run: the
# environment's KIT_TEST_TIME_FACTOR at configure time, a positive number
# (default 1). It scales the tests' timeouts here; the tests read it again
# when they run to scale their waits (tests/support/TimeFactor.h).
set(KIT_TEST_TIME_FACTOR "$ENV{KIT_TEST_TIME_FACTOR}")
if(KIT_TEST_TIME_FACTOR STREQUAL "")
  set(KIT_TEST_TIME_FACTOR 1)
endif()
if(NOT KIT_TEST_TIME_FACTOR MATCHES "^([0-9]*)[.]?([0-9]*)$")
  message(FATAL_ERROR "KIT_TEST_TIME_FACTOR must be a positive number, not '${KIT_TEST_TIME_FACTOR}'")
endif()
# In thousandths, as CMake computes in whole numbers.
string(SUBSTRING "${CMAKE_MATCH_2}000" 0 3 thousandths)
math(EXPR KIT_TEST_TIME_PERMILLE "0${CMAKE_MATCH_1} * 1000 + ${thousandths}")
if(KIT_TEST_TIME_PERMILLE LESS_EQUAL 0)
  message(FATAL_ERROR "KIT_TEST_TIME_FACTOR must be a positive number, not '${KIT_TEST_TIME_FACTOR}'")
endif()

# kit_scaled_timeout(<variable> <seconds>): the seconds scaled by the factor,
# rounded up.
function(kit_scaled_timeout variable seconds)
  math(EXPR scaled "(${seconds} * ${KIT_TEST_TIME_PERMILLE} + 999) / 1000")
  set(${variable} ${scaled} PARENT_SCOPE)
endfunction()

# The demo installation that the demo_layout test lays out (demo/) and the
# tests marked DEMO copy.
set(KIT_TEST_DEMO ${CMAKE_BINARY_DIR}/test-demo)

# Gives a test its own home and settings folders in the build tree, so no test
# reads or writes the user's (Qt's file dialogs keep their history there).
function(kit_test_home test)
  set(home "${CMAKE_BINARY_DIR}/test-home/${test}")
  file(MAKE_DIRECTORY "${home}/.config")
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "HOME=${home}" "XDG_CONFIG_HOME=${home}/.config")
endfunction()

add_custom_target(sanitize_tests)
add_custom_target(fuzzers)
set_property(GLOBAL PROPERTY KIT_FUZZER_LIST "")

# kit_test_compile_options(<target>): how the tests' own code is compiled. The
# code under test is optimised in its libraries; the tests' is not, which saves
# a fifth of the time it takes to compile them. Position-independent as the Qt
# code is, so that every test can reuse one set of precompiled headers.
function(kit_test_compile_options target)
  target_compile_options(${target} PRIVATE -O0 -fPIC)
endfunction()

# kit_add_gtest(NAME <name> LABEL unit|gui|e2e SOURCES ... [LIBS ...]
#               [QT_MAIN] [OWN_MAIN] [SANITIZE] [XVFB] [DEMO] [TIMEOUT seconds])
# QT_MAIN runs the tests inside a QApplication; OWN_MAIN links no main at all
# (Qt Test's QTEST_MAIN). SANITIZE also runs the test in the sanitizer tree.
# XVFB runs it on a virtual X server of its own (DISPLAY is set). DEMO runs it
# after the demo_layout test and gives it the demo's folder as KIT_TEST_DEMO;
# it takes its own copy (tests/support/DemoRun.h). The timeout (default 300 s)
# is scaled by KIT_TEST_TIME_FACTOR.
function(kit_add_gtest)
  cmake_parse_arguments(T "QT_MAIN;OWN_MAIN;SANITIZE;XVFB;DEMO" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL MATCHES "^(unit|gui|e2e)$")
    message(FATAL_ERROR "kit_add_gtest(${T_NAME}): LABEL must be unit, gui or e2e")
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES KIT_TEST ON)
  kit_test_compile_options(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock Threads::Threads)
  if(T_QT_MAIN)
    target_link_libraries(${T_NAME} PRIVATE kit_qt_gtest_main)
  elseif(NOT T_OWN_MAIN)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
  endif()
  if(T_XVFB)
    add_test(NAME ${T_NAME} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${T_NAME}>)
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  endif()
  set(labels ${T_LABEL})
  if(T_SANITIZE)
    list(APPEND labels sanitize)
    add_dependencies(sanitize_tests ${T_NAME})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  kit_scaled_timeout(timeout ${T_TIMEOUT})
  set_tests_properties(${T_NAME} PROPERTIES
    LABELS "${labels}"
    TIMEOUT ${timeout}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KIT_BIN_DIR=${CMAKE_BINARY_DIR}/bin;KIT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(T_DEMO)
    add_dependencies(${T_NAME} demo-programs)
    set_property(TEST ${T_NAME} APPEND PROPERTY ENVIRONMENT "KIT_TEST_DEMO=${KIT_TEST_DEMO}")
    set_property(TEST ${T_NAME} PROPERTY FIXTURES_REQUIRED demo)
  endif()
  kit_test_home(${T_NAME})
endfunction()

# kit_add_refused_calls_test(<test> <world> [argument ...]): runs kit_add_gtest's
# <test> once more where a seccomp filter refuses some system calls
# (tests/support/RefusedCalls.cpp): <world> old-kernel (no close_range and
# pidfd_open) or no-user-attributes (no extended attributes), as
# <test>_old_kernel or <test>_no_user_attributes; the test's own arguments
# follow.
function(kit_add_refused_calls_test test world)
  string(REPLACE "-" "_" suffix "${world}")
  add_dependencies(${test} kit-refused-calls)
  add_test(NAME ${test}_${suffix} COMMAND $<TARGET_FILE:kit-refused-calls> ${world} $<TARGET_FILE:${test}> ${ARGN})
  foreach(property LABELS TIMEOUT ENVIRONMENT)
    get_test_property(${test} ${property} value)
    set_tests_properties(${test}_${suffix} PROPERTIES ${property} "${value}")
  endforeach()
endfunction()

# kit_add_fuzzer(NAME <name> SOURCES ... [LIBS ...] CORPUS <folder>)
# The sources define LLVMFuzzerTestOneInput. The normal build links them with a
# replay driver and runs the seed corpus as a unit test; a KIT_FUZZ tree (clang)
# builds the real fuzzer <name>, listed in fuzzers.txt for the fuzz script.
function(kit_add_fuzzer)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  get_filename_component(corpus "${F_CORPUS}" ABSOLUTE)
  if(KIT_FUZZ)
    add_executable(${F_NAME} ${F_SOURCES})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    add_dependencies(fuzzers ${F_NAME})
    set_property(GLOBAL APPEND PROPERTY KIT_FUZZER_LIST "$<TARGET_FILE:${F_NAME}> ${corpus}")
  else()
    add_executable(${F_NAME}_replay ${F_SOURCES})
    target_link_libraries(${F_NAME}_replay PRIVATE ${F_LIBS} kit_fuzz_replay_main)
    add_test(NAME ${F_NAME}_replay COMMAND ${F_NAME}_replay ${corpus})
    set_tests_properties(${F_NAME}_replay PROPERTIES LABELS "unit;sanitize")
    kit_test_home(${F_NAME}_replay)
    add_dependencies(sanitize_tests ${F_NAME}_replay)
  endif()
endfunction()
