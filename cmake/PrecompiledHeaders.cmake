# Precompiled headers. Most of a file's compile time goes into reading Qt's and
# GoogleTest's headers, so the headers most files include are compiled once per
# kind of target, in a small host target, and every target of that kind reuses
# them. A target gets the kind of the most Qt it compiles against: a logic
# library that sees only Qt Core gets no Widgets header through it, and its
# include root still decides what it may include.
#
# Clang only. Clang reads a precompiled header lazily and refuses one built with
# other flags or another value of a macro, so a header that does not fit stops
# the build instead of being read again as text. GCC loads the whole of its
# much larger files, which on a machine with costly page faults takes longer
# than reading the headers. The fuzz tree instruments only some targets and
# goes without.

set(KIT_PCH OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT KIT_FUZZ)
  set(KIT_PCH ON)
endif()

set(KIT_PCH_HEADERS_std
  <algorithm> <array> <chrono> <cstdint> <filesystem> <fstream> <functional> <map>
  <memory> <optional> <sstream> <string> <string_view> <thread> <utility> <vector>)
set(KIT_PCH_HEADERS_core ${KIT_PCH_HEADERS_std}
  <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QObject> <QtCore/QString>
  <QtCore/QStringList> <QtCore/QTimer>)
set(KIT_PCH_HEADERS_widgets ${KIT_PCH_HEADERS_core}
  <QtGui/QAction> <QtWidgets/QApplication> <QtWidgets/QCheckBox> <QtWidgets/QComboBox>
  <QtWidgets/QDialog> <QtWidgets/QGridLayout> <QtWidgets/QGroupBox> <QtWidgets/QHBoxLayout>
  <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QListWidget> <QtWidgets/QMainWindow>
  <QtWidgets/QPushButton> <QtWidgets/QRadioButton> <QtWidgets/QVBoxLayout> <QtWidgets/QWidget>)
set(KIT_PCH_HEADERS_gtest <gmock/gmock.h> <gtest/gtest.h>)
set(KIT_PCH_LINK_core Qt6::Core)
set(KIT_PCH_LINK_widgets Qt6::Widgets)

# kit_pch_host(<variable> <qt> <test>): names in <variable> the target that
# compiles the headers of a kind once, made on first use: <qt> is none, core or
# widgets; a test kind is compiled as the tests are (kit_add_gtest) and adds
# GoogleTest.
function(kit_pch_host variable qt test)
  set(host kit_pch_${qt})
  if(test)
    set(host kit_pch_test_${qt})
  endif()
  set(${variable} ${host} PARENT_SCOPE)
  if(TARGET ${host})
    return()
  endif()
  set(empty ${CMAKE_BINARY_DIR}/pch/empty.cpp)
  file(CONFIGURE OUTPUT ${empty} CONTENT "")
  add_library(${host} OBJECT ${empty})
  set(headers ${KIT_PCH_HEADERS_${qt}})
  if(qt STREQUAL "none")
    set(headers ${KIT_PCH_HEADERS_std})
  endif()
  target_link_libraries(${host} PRIVATE ${KIT_PCH_LINK_${qt}})
  if(test)
    kit_test_compile_options(${host})
    target_link_libraries(${host} PRIVATE GTest::gmock)
    list(APPEND headers ${KIT_PCH_HEADERS_gtest})
  endif()
  target_precompile_headers(${host} PRIVATE ${headers})
endfunction()

# kit_compile_closure(<variable> <target>): the libraries whose usage the
# target compiles with: those it links and, from them on, those they pass on.
# Link-only entries give no headers and are passed over.
function(kit_compile_closure variable target)
  get_target_property(queue ${target} LINK_LIBRARIES)
  set(seen "")
  while(queue)
    list(POP_FRONT queue item)
    if(item MATCHES "^[$]<" OR item IN_LIST seen OR NOT TARGET "${item}")
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND queue ${next})
    endif()
  endwhile()
  set(${variable} ${seen} PARENT_SCOPE)
endfunction()

# kit_use_precompiled_headers(<target>): lets a target that compiles against
# Qt, and every test, reuse the precompiled headers of its kind.
function(kit_use_precompiled_headers target)
  if(NOT KIT_PCH)
    return()
  endif()
  # A library that hides its symbols is compiled with other flags; it is one
  # of a few and goes without.
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  if(visibility)
    return()
  endif()
  get_target_property(test ${target} KIT_TEST)
  kit_compile_closure(closure ${target})
  set(qt none)
  if("Qt6::Widgets" IN_LIST closure)
    set(qt widgets)
  elseif("Qt6::Core" IN_LIST closure)
    set(qt core)
  endif()
  if(qt STREQUAL "none" AND NOT test)
    return()
  endif()
  kit_pch_host(host ${qt} "${test}")
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()
