# Helpers shared by every folder of the tree.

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
  # Tests declare no Qt objects of their own; moc would scan and compile for nothing.
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC OFF)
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

# kit_add_fuzzer(NAME <name> SOURCES ... [LIBS ...] CORPUS <folder>)
# The sources define LLVMFuzzerTestOneInput. The normal build links them with a
# replay driver and runs the seed corpus as a unit test; a KIT_FUZZ tree (clang)
# builds the real fuzzer <name>, listed in fuzzers.txt for the fuzz script.
function(kit_add_fuzzer)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  get_filename_component(corpus "${F_CORPUS}" ABSOLUTE)
  if(KIT_FUZZ)
    add_executable(${F_NAME} ${F_SOURCES})
    set_target_properties(${F_NAME} PROPERTIES AUTOMOC OFF)
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    add_dependencies(fuzzers ${F_NAME})
    set_property(GLOBAL APPEND PROPERTY KIT_FUZZER_LIST "$<TARGET_FILE:${F_NAME}> ${corpus}")
  else()
    add_executable(${F_NAME}_replay ${F_SOURCES})
    set_target_properties(${F_NAME}_replay PROPERTIES AUTOMOC OFF)
    target_link_libraries(${F_NAME}_replay PRIVATE ${F_LIBS} kit_fuzz_replay_main)
    add_test(NAME ${F_NAME}_replay COMMAND ${F_NAME}_replay ${corpus})
    set_tests_properties(${F_NAME}_replay PROPERTIES LABELS "unit;sanitize")
    kit_test_home(${F_NAME}_replay)
    add_dependencies(sanitize_tests ${F_NAME}_replay)
  endif()
endfunction()
