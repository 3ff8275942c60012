# Helpers shared by every component's CMakeLists.txt.

set(ORV_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)
set(ORV_SANITIZE_FLAGS)
if(ORVANE_SANITIZE)
  set(ORV_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${ORV_SANITIZE_FLAGS})
  add_link_options(${ORV_SANITIZE_FLAGS})
  # With the sanitizers GCC reports uninitialised reads inside the standard
  # library's <regex> that are not there; they stay warnings. Clang knows no
  # such warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND ORV_WARNINGS -Wno-error=maybe-uninitialized)
  endif()
endif()

# Adds every direct subfolder of DIR that holds a CMakeLists.txt.
function(orv_add_components dir)
  file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${dir}/${child} ${CMAKE_BINARY_DIR}/${dir}/${child})
    endif()
  endforeach()
endfunction()

# orv_library(NAME SOURCES a.cpp ... DEPS lib ... [PUBLIC_DEPS ...] [UNGROUPED | APART]
#             [ALONE a.cpp ...])
# A static library of our own code; headers are included as "platform/exec/exec.h" etc.
# With ORVANE_UNITY_BUILD its files are compiled in groups (so their
# file-local names must differ), unless UNGROUPED. APART: its files declare
# message ids, keys and helpers under file-local names that other files of it
# use too, so groups are formed that keep such files apart (orv_unity_groups_apart).
# ALONE: files (in this folder) kept out of the groups. A program that needs
# one file of a group links the whole group: every definition of its files,
# which may meet a test's stand-in of the same name, and every reference,
# which a test that links only some of the library may not satisfy. Files
# that would do either in some test are compiled alone.
function(orv_library name)
  cmake_parse_arguments(ARG "UNGROUPED;APART" "" "SOURCES;DEPS;PUBLIC_DEPS;ALONE" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE ${ORV_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  if(ORVANE_UNITY_BUILD AND NOT ARG_UNGROUPED)
    list(TRANSFORM ARG_ALONE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    foreach(file ${ARG_ALONE})
      if(NOT file IN_LIST ARG_SOURCES)
        message(FATAL_ERROR "${name}: ALONE names ${file}, which is none of its sources")
      endif()
    endforeach()
    set_source_files_properties(${ARG_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    if(ARG_APART)
      set(grouped ${ARG_SOURCES})
      list(REMOVE_ITEM grouped ${ARG_ALONE})
      orv_unity_groups_apart(${name} ${grouped})
    else()
      # Sixteen files a group took a tenth less compiler time than CMake's eight.
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    endif()
    # GCC takes the grouped files for headers (see orv_test_code_options).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# orv_unity_groups_apart(TARGET a.cpp ...)
# Compiles TARGET's files in groups of at most sixteen in which no name that
# one file declares (orv_top_level_names) is declared by another file or by a
# project header another file includes: such names are often file-local
# ("constexpr LONG MSG_DATE = 269;" here, 255 there), and in one group they
# would be redefined or ambiguous. Each file, in the given order, joins the
# first group that has room and meets none of its names, or else starts a
# group. A clash the scan misses fails the grouped build; such names are
# shared where they are copies or renamed where they differ.
function(orv_unity_groups_apart target)
  set(group_size 16)
  set(groups)
  foreach(source ${ARGN})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE file)
    orv_top_level_names(${file} own)
    orv_included_names(${file} included)
    set(chosen)
    foreach(group ${groups})
      list(LENGTH ${group}_files count)
      if(chosen OR NOT count LESS group_size)
        continue()
      endif()
      set(chosen ${group})
      foreach(name ${own})
        if(name IN_LIST ${group}_own OR name IN_LIST ${group}_included)
          set(chosen)
          break()
        endif()
      endforeach()
      foreach(name ${included})
        if(name IN_LIST ${group}_own)
          set(chosen)
          break()
        endif()
      endforeach()
    endforeach()
    if(NOT chosen)
      list(LENGTH groups count)
      set(chosen ${target}_${count})
      list(APPEND groups ${chosen})
    endif()
    list(APPEND ${chosen}_files ${source})
    list(APPEND ${chosen}_own ${own})
    list(APPEND ${chosen}_included ${included})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  foreach(group ${groups})
    set_source_files_properties(${${group}_files} PROPERTIES UNITY_GROUP ${group})
  endforeach()
endfunction()

# orv_included_names(FILE OUT)
# The names declared by the project headers FILE includes itself (not those
# they include); each header is read once a configure run.
function(orv_included_names file out)
  file(STRINGS ${file} includes REGEX "^#include \"[^\"]+\"")
  set(names)
  foreach(include ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${include}")
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${header})
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "ORV_NAMES_${header}" key)
    get_property(known GLOBAL PROPERTY ${key} SET)
    if(NOT known)
      orv_top_level_names(${CMAKE_SOURCE_DIR}/${header} declared)
      set_property(GLOBAL PROPERTY ${key} "${declared}")
    endif()
    get_property(declared GLOBAL PROPERTY ${key})
    list(APPEND names ${declared})
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# orv_top_level_names(FILE OUT)
# The names FILE declares that could meet the same name of another file in a
# group, as our style writes them: functions, types and aliases defined from
# the first column, constants ("constexpr UWORD SHIFT = ..., kLimit = 8;"),
# the enumerators of an enum's first line and of lines of ids only below it
# ("    ID_OK, ID_CANCEL };"), and numbered ids anywhere ("ID_OK = 12").
# It takes a few more names than needed (public ones, locals), which costs at
# most a group.
function(orv_top_level_names file out)
  set(name "[A-Za-z_][A-Za-z0-9_]*")
  set(function "^[A-Za-z][A-Za-z0-9_:<>,*& ]* [*&]*(${name})\\(")
  set(type "^(struct|class|union|enum class|enum struct|using) (${name})( *=|[^;]*$)")
  set(constant "^(static )?(constexpr|const) ")
  set(assigned "(${name}) *(\\[[A-Za-z0-9_ ]*\\])? *(=[^=]|{)")
  set(id "[A-Z][A-Z0-9_]*( = [0-9]+)?")
  set(enum "^(enum | +(${id}, )*${id},? *}?;?$)")
  set(listed "(${name}) *[=,}]")
  set(enumerator "([A-Z][A-Z0-9_]*[A-Z0-9]) *= *[-0-9]")
  # Only lines from the first column, lines that begin with an id and
  # numbered ids can declare one of these names.
  file(STRINGS ${file} lines REGEX "^[A-Za-z]|^ +[A-Z][A-Z0-9_]*[ ,]|[A-Z0-9] *= *[-0-9]")
  set(names)
  foreach(line IN LISTS lines)
    if(line MATCHES "${function}")
      set(defined ${CMAKE_MATCH_1})
      if(NOT line MATCHES ";$")
        list(APPEND names ${defined})
      endif()
    elseif(line MATCHES "${type}")
      list(APPEND names ${CMAKE_MATCH_2})
    endif()
    set(pattern "${enumerator}")
    if(line MATCHES "${constant}")
      set(pattern "${assigned}")
    elseif(line MATCHES "${enum}")
      set(pattern "${listed}")
    endif()
    string(REGEX MATCHALL "${pattern}" found "${line}")
    foreach(declared ${found})
      string(REGEX MATCH "^${name}" declared "${declared}")
      list(APPEND names ${declared})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# orv_test(NAME SOURCES a.cpp ... LIBS lib ... [LABELS ...])
# A GoogleTest executable registered with CTest; runs headless.
function(orv_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE ${ORV_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} orv_test_guard GTest::gtest GTest::gtest_main Threads::Threads)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # gtest_discover_tests loses all but the first item of an ENVIRONMENT list,
  # so the test's environment is given by running it through env(1).
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "/usr/bin/env;QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy;ORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR};ORVANE_BUILD_DIR=${CMAKE_BINARY_DIR};ORVANE_DRAWER=${ORVANE_DRAWER}")
  set(props TIMEOUT ${ARG_TIMEOUT})
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

include(GoogleTest)

# orv_test_fixture(NAME SOURCES a.cpp ... [LIBS lib ...] [DEFINITIONS D=v ...])
# Helper code that several test programs share, compiled once. An object
# library: each program that links it gets every object, as when it compiled
# the files itself, so link order and what the linker keeps stay as they were.
# LIBS give the outside headers it includes (GoogleTest, Qt); our own headers
# are found from the source root.
function(orv_test_fixture name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE ${ORV_WARNINGS})
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# orv_test_code_options(DIR)
# With ORVANE_UNOPTIMISED_TEST_CODE the files under tests/ of every target in
# DIR and below are compiled without optimisation. Test code runs once and
# briefly and calls the program's code, which keeps the build type's flags
# (program files a test compiles in itself too); at -O2 the test files cost
# about three times the compiler time. The fuzzers' harnesses keep their
# flags. A target of test files only gets the option as a whole, since
# options on single files keep them out of a unity build's groups; with
# ORVANE_UNITY_BUILD such a target is compiled in groups (so the helpers of
# its files need names of their own).
function(orv_test_code_options dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(test_files)
    set(program_files)
    foreach(source ${sources})
      if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(c|cc|cpp)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE file)
      string(FIND "${file}" "${CMAKE_SOURCE_DIR}/tests/" at)
      if(at EQUAL 0)
        list(APPEND test_files ${file})
      else()
        list(APPEND program_files ${file})
      endif()
    endforeach()
    if(test_files AND NOT program_files)
      if(ORVANE_UNOPTIMISED_TEST_CODE)
        set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS -O0)
      endif()
      if(ORVANE_UNITY_BUILD)
        set_property(TARGET ${target} PROPERTY UNITY_BUILD ON)
        # In a group GCC takes the test files for headers and warns of test
        # fixtures in anonymous namespaces, which are sound in files of their own.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
          set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS -Wno-subobject-linkage)
        endif()
      endif()
    elseif(ORVANE_UNOPTIMISED_TEST_CODE)
      foreach(file ${test_files})
        set_property(SOURCE ${file} TARGET_DIRECTORY ${target} PROPERTY COMPILE_OPTIONS -O0)
      endforeach()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    if(NOT subdir STREQUAL "${CMAKE_SOURCE_DIR}/tests/fuzz")
      orv_test_code_options(${subdir})
    endif()
  endforeach()
endfunction()

# orv_e2e_program(NAME SOURCES a.cpp ... LIBS lib ... [DEPENDS target ...] [OWN_MAIN])
# A test program that starts the built program from its drawer and drives
# it; building it builds the program and its commands first. OWN_MAIN: its
# sources hold main(), not GoogleTest's.
function(orv_e2e_program name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${ORV_WARNINGS})
  target_compile_definitions(${name} PRIVATE PROGRAM_PATH="$<TARGET_FILE:Orvane>"
                             TOOLS_DRAWER="${ORVANE_DRAWER}/Tools")
  set(gtest GTest::gtest GTest::gtest_main)
  if(ARG_OWN_MAIN)
    set(gtest GTest::gtest)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${gtest} Threads::Threads)
  add_dependencies(${name} Orvane platform_commands ${ARG_DEPENDS})
endfunction()

# orv_e2e_test(NAME PROGRAM target [FILTER gtest-filter] [SCREEN WxHxD] [NORESET]
#              [BUILD_DIR] TIMEOUT seconds [LABELS ...])
# One ctest case: PROGRAM (or the cases FILTER picks) on an X server of its
# own, started by the tests' wrapper (1280x800x24 unless SCREEN says). NORESET keeps the server from resetting
# when the last client leaves; BUILD_DIR tells the program where the build is.
function(orv_e2e_test name)
  cmake_parse_arguments(ARG "NORESET;BUILD_DIR" "PROGRAM;FILTER;SCREEN;TIMEOUT" "LABELS" ${ARGN})
  if(NOT ARG_SCREEN)
    set(ARG_SCREEN 1280x800x24)
  endif()
  set(server "-screen 0 ${ARG_SCREEN}")
  if(ARG_NORESET)
    string(APPEND server " -noreset")
  endif()
  set(filter)
  if(ARG_FILTER)
    set(filter --gtest_filter=${ARG_FILTER})
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS e2e)
  endif()
  set(environment QT_QPA_PLATFORM=xcb)
  if(ARG_BUILD_DIR)
    list(APPEND environment ORVANE_BUILD_DIR=${CMAKE_BINARY_DIR})
  endif()
  add_test(NAME ${name} COMMAND ${ORV_OWN_X_SERVER} -a -s "${server}" $<TARGET_FILE:${ARG_PROGRAM}> ${filter})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}"
                       ENVIRONMENT "${environment}")
endfunction()
