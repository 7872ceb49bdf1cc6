# quorbel_module(<folder> DEPS <libs...> [COMPUTES] [FUZZED] [E2E <test patterns...>] [COMPUTING_TESTS <sources...>])
# Builds every .cpp under <folder> (tests/ and all below it excepted) into the
# static library quorbelui_<folder>, and every .cpp under <folder>/tests into one
# test program, linked with the shared test support of testing/, registered
# with CTest and labelled with the module name (or LABEL when given). Tests
# matching an E2E pattern (GoogleTest's, "Suite.*") start browsers, daemons or
# the built programs: they are labelled <module>_e2e instead (`ctest -L web`
# still selects them; `ctest -LE e2e` leaves them out).
# COMPUTING_TESTS (paths below <folder>) are test sources whose own code runs
# at length, such as reference definitions over large random trees: they stay
# optimised where other test code is not (the sanitizer build).
# LAUNCHER is a program that starts the test program (listing its tests
# included), such as a wrapper that gives it a display.
# COMPUTES marks a module whose own code runs at length (rules over large
# trees, parsers, rasters): the sanitizer build keeps it optimised and compiles
# the other modules' libraries without optimisation
# (QUORBELUI_LIBRARY_OPTIMIZATION), which cuts their compile time by a third.
# FUZZED marks a module that holds code the fuzz programs reach (the readers
# of outside data and what they call): only these carry the fuzzer's coverage,
# which makes every program that links it larger and slower to start and to
# check for leaks at exit.

# Third-party headers that take longer to parse than most units take to
# compile: parsed once per library, and once for all test programs, which
# share the flags they are compiled with (QUORBELUI_PCH).
set(QUORBELUI_LIBRARY_PCH <simdjson.h>)
set(QUORBELUI_TEST_PCH <gtest/gtest.h> <gmock/gmock.h> <simdjson.h>)

add_subdirectory(${PROJECT_SOURCE_DIR}/testing ${PROJECT_BINARY_DIR}/testing)
# Text recognition's OpenMP threads spin while they wait: on a machine busy
# with other tests they make it ten times slower, so tests run it on one thread.
set(QUORBELUI_TEST_ENVIRONMENT OMP_THREAD_LIMIT=1)

# Removes the files below the folder from the list: by prefix rather than by
# regular expression, since the checkout's path may hold characters that a
# regular expression reads as operators.
function(quorbel_drop_files_below list_name folder)
  set(kept)
  foreach(file ${${list_name}})
    string(FIND "${file}" "${folder}/" at)
    if(NOT at EQUAL 0)
      list(APPEND kept "${file}")
    endif()
  endforeach()
  set(${list_name} ${kept} PARENT_SCOPE)
endfunction()

# Registers the tests of a program that match the GoogleTest filter as
# QUORBELUI_TEST_SHARDS CTest tests named <program>.<label>.<index>: each runs
# every Nth of them (GoogleTest's sharding) in one process. Each test of its
# own would start the program again, which in the sanitizer build costs more
# CPU than most tests do.
function(quorbel_add_test_shards test_exe label filter)
  math(EXPR last "${QUORBELUI_TEST_SHARDS} - 1")
  # An end-to-end test keeps browsers, daemons and programs busy beside its
  # own process: like each one registered alone, a share of them takes two of
  # CTest's slots, so that a loaded machine does not miss their deadlines.
  set(processors 1)
  if(label MATCHES "_e2e$")
    set(processors 2)
  endif()
  foreach(index RANGE ${last})
    set(test_name ${test_exe}.${label}.${index})
    add_test(NAME ${test_name} COMMAND ${test_exe} --gtest_filter=${filter})
    set_tests_properties(${test_name} PROPERTIES
      LABELS ${label}
      WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
      # A share holds many tests: bounded as a whole, not as one test is (the
      # share holding the web corpus verifies over a hundred real pages in the
      # instrumented build, which a loaded machine slows to twenty minutes).
      TIMEOUT 2400
      PROCESSORS ${processors}
      ENVIRONMENT "${QUORBELUI_TEST_ENVIRONMENT};GTEST_TOTAL_SHARDS=${QUORBELUI_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

function(quorbel_module folder)
  cmake_parse_arguments(ARG "COMPUTES;FUZZED" "LABEL;LAUNCHER" "DEPS;TEST_DEPS;E2E;COMPUTING_TESTS" ${ARGN})
  string(REPLACE "/" "_" name "${folder}")
  string(REPLACE "-" "_" name "${name}")
  set(lib quorbelui_${name})
  set(dir ${PROJECT_SOURCE_DIR}/${folder})
  set(label ${name})
  if(ARG_LABEL)
    set(label ${ARG_LABEL})
  endif()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  quorbel_drop_files_below(sources ${dir}/tests)
  if(NOT sources)
    return()
  endif()
  add_library(${lib} STATIC ${sources})
  target_include_directories(${lib} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:include/quorbelui>)
  if(QUORBELUI_UNITY)
    # A module's sources share most of their headers: compiled sixteen to a
    # unit, a module builds in 40% of the CPU time. Names private to a source
    # (unnamed namespaces, static functions) must therefore be unique within
    # its module; the texts of a rule live in a namespace named after it.
    set_target_properties(${lib} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUORBELUI_UNITY_BATCH})
  endif()
  if(QUORBELUI_LIBRARY_OPTIMIZATION AND NOT ARG_COMPUTES)
    target_compile_options(${lib} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${QUORBELUI_LIBRARY_OPTIMIZATION}>)
  endif()
  if(fuzz_programs AND ARG_FUZZED)
    # Coverage for the fuzzer in what the fuzz programs reach, not in the tests.
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(QUORBELUI_PCH)
    target_precompile_headers(${lib} PRIVATE ${QUORBELUI_LIBRARY_PCH})
  endif()
  target_link_libraries(${lib} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY QUORBELUI_LIBRARIES ${lib})

  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  # Each source in tests/programs/ is a program of its own that tests start as
  # a separate process: <build>/test-programs/<source name without .cpp>.
  file(GLOB test_programs CONFIGURE_DEPENDS ${dir}/tests/programs/*.cpp)
  list(FILTER tests EXCLUDE REGEX "^${dir}/tests/programs/")
  # A folder under tests/ with a CMakeLists.txt of its own is a separate
  # project (built by the test that uses it), not part of the test program.
  file(GLOB_RECURSE test_projects CONFIGURE_DEPENDS ${dir}/tests/*/CMakeLists.txt)
  foreach(test_project ${test_projects})
    get_filename_component(project_folder ${test_project} DIRECTORY)
    quorbel_drop_files_below(tests ${project_folder})
  endforeach()
  if(tests)
    set(test_exe ${name}_tests)
    add_executable(${test_exe} ${tests})
    target_compile_options(${test_exe} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${QUORBELUI_TEST_OPTIMIZATION}>)
    if(QUORBELUI_UNITY)
      # Test sources share most of their headers: compiled several to a unit, each
      # header is parsed and each template instantiated once per unit. Every
      # test source keeps its private names in
      # `namespace { namespace QUORBELUI_TEST_UNIT {`, which the unity build
      # names apart for each source, so that two sources may use one name.
      set_target_properties(${test_exe} PROPERTIES
        UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUORBELUI_UNITY_BATCH} UNITY_BUILD_UNIQUE_ID QUORBELUI_TEST_UNIT)
    endif()
    if(ARG_COMPUTING_TESTS AND QUORBELUI_TEST_OPTIMIZATION STREQUAL "-O0")
      list(TRANSFORM ARG_COMPUTING_TESTS PREPEND ${dir}/)
      # The test program's precompiled header is built without optimisation.
      set_source_files_properties(${ARG_COMPUTING_TESTS} PROPERTIES
        COMPILE_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-O1> SKIP_PRECOMPILE_HEADERS ON)
    endif()
    if(QUORBELUI_PCH)
      # The shared headers were compiled with POSIX threads on, as the GTK test programs are anyway.
      target_compile_options(${test_exe} PRIVATE -pthread)
      target_precompile_headers(${test_exe} REUSE_FROM quorbelui_test_pch)
    endif()
    target_link_libraries(${test_exe} PRIVATE ${lib} ${ARG_TEST_DEPS} quorbelui_testing quorbelui_testing_isolation GTest::gtest_main GTest::gmock)
    foreach(program ${test_programs})
      get_filename_component(program_name ${program} NAME_WE)
      add_executable(${name}_${program_name} ${program})
      target_link_libraries(${name}_${program_name} PRIVATE ${lib} ${ARG_TEST_DEPS})
      target_compile_options(${name}_${program_name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${QUORBELUI_TEST_OPTIMIZATION}>)
      set_target_properties(${name}_${program_name} PROPERTIES
        OUTPUT_NAME ${program_name}
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/test-programs)
      add_dependencies(${test_exe} ${name}_${program_name})
    endforeach()
    if(ARG_LAUNCHER)
      set_target_properties(${test_exe} PROPERTIES CROSSCOMPILING_EMULATOR ${ARG_LAUNCHER})
    endif()
    if(ARG_E2E)
      list(JOIN ARG_E2E ":" e2e_filter)
    endif()
    if(QUORBELUI_TEST_SHARDS GREATER 0 AND NOT ARG_LAUNCHER)
      if(ARG_E2E)
        quorbel_add_test_shards(${test_exe} ${label} "-${e2e_filter}")
        quorbel_add_test_shards(${test_exe} ${label}_e2e "${e2e_filter}")
      else()
        quorbel_add_test_shards(${test_exe} ${label} "*")
      endif()
    elseif(ARG_E2E)
      gtest_discover_tests(${test_exe}
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        TEST_FILTER "-${e2e_filter}"
        PROPERTIES LABELS ${label} ENVIRONMENT ${QUORBELUI_TEST_ENVIRONMENT}
        DISCOVERY_TIMEOUT 60)
      gtest_discover_tests(${test_exe}
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        TEST_FILTER "${e2e_filter}"
        TEST_LIST ${test_exe}_E2E
        # Bounded beyond the default: the web corpus verifies some 150 real pages, which a loaded machine slows
        # past five minutes.
        PROPERTIES LABELS ${label}_e2e ENVIRONMENT ${QUORBELUI_TEST_ENVIRONMENT} PROCESSORS 2 TIMEOUT 1200
        DISCOVERY_TIMEOUT 60)
    else()
      gtest_discover_tests(${test_exe}
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        PROPERTIES LABELS ${label} ENVIRONMENT ${QUORBELUI_TEST_ENVIRONMENT}
        DISCOVERY_TIMEOUT 60)
    endif()
  endif()
endfunction()
