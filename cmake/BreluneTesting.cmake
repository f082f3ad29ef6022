# Helpers that register tests with CTest. Every test executable links the
# sandbox support library: before any test runs it points HOME, XDG_* and
# BRELUNE_PROGRAM_DIR at a fresh temporary folder, so no test touches the
# real home, desktop or trash of the machine.
include(GoogleTest)

# brelune_add_gtest(NAME SOURCES ... LIBS ... [LABELS ...] [TIMEOUT s])
function(brelune_add_gtest name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} brelune_testsupport GTest::gtest)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}"
               ENVIRONMENT "BRELUNE_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# brelune_add_qtest(NAME SOURCES ... LIBS ... [LABELS ...]): one QTest
# executable per widget class, run offscreen.
function(brelune_add_qtest name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} brelune_qtestsupport Qt6::Test Qt6::Widgets)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "widget;${T_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BRELUNE_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# brelune_add_script_test(NAME COMMAND ... [LABELS ...]): a shell-driven test
# (interop with zip tools, the real program under Xvfb). Exit code 77 means
# skipped, for instance when no virtual X server is installed.
function(brelune_add_script_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "COMMAND;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  add_test(NAME ${name} COMMAND ${T_COMMAND})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}"
    SKIP_RETURN_CODE 77
    ENVIRONMENT "BRELUNE_BUILD_DIR=${CMAKE_BINARY_DIR};BRELUNE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
