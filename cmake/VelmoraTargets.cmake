# Warning flags for our own targets (not for third-party code). Warnings
# stop the build only with VELMORA_WERROR (CI and scripts/test.sh): a user's
# build with another compiler or library version must not fail on a new warning.
function(velmora_warnings target)
  # g++ 12 reports false -Wrestrict warnings on std::string at -O3 (GCC bug 105329).
  set(flags -Wall -Wextra)
  if(VELMORA_WERROR)
    list(APPEND flags -Werror)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND flags -Wno-restrict)
    # g++ 12 also reports a false -Wstringop-overread in optimised builds on the memcmp
    # inside std::vector<unsigned char>'s comparison (a std::set of byte keys), a bound it
    # cannot prove; later versions do not. The debug build never sees it.
    if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      list(APPEND flags $<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overread>)
    endif()
  endif()
  target_compile_options(${target} PRIVATE ${flags})
endfunction()

# One GoogleTest executable per feature folder under a test tree:
# every .cpp of the folder (recursively) becomes part of it.
# Each test runs with a temporary HOME inside the build folder, so nothing
# can reach the real ~/.velmora even when a test forgets to set its own.
# Tests of the suite ChildProcessOnly are helpers that a test runs as its
# own child process (for instance as an unprivileged user): they are not
# registered as tests of their own. A variable VELMORA_FIXTURES_<target>
# names CTest fixtures that every test of that executable requires.
function(velmora_test_folders root prefix)
  set(options)
  set(multi LIBS)
  cmake_parse_arguments(ARG "${options}" "" "${multi}" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${root}/*")
  foreach(child IN LISTS children)
    if(NOT IS_DIRECTORY "${child}")
      continue()
    endif()
    get_filename_component(feature "${child}" NAME)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${child}/*.cpp")
    if(NOT sources)
      continue()
    endif()
    set(target "${prefix}${feature}Tests")
    velmora_unity_sources(${target} sources ${sources})
    add_executable(${target} ${sources})
    velmora_warnings(${target})
    velmora_reuse_precompiled(${target} VelmoraTestSupport)
    target_link_libraries(${target} PRIVATE VelmoraTestSupport ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    set(home "${CMAKE_BINARY_DIR}/test-home/${target}")
    file(MAKE_DIRECTORY "${home}")
    set(fixtures)
    if(DEFINED VELMORA_FIXTURES_${target})
      set(fixtures FIXTURES_REQUIRED "${VELMORA_FIXTURES_${target}}")
    endif()
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "-ChildProcessOnly.*"
      # One variable only: the property list is flattened on its way to the
      # tests, so a second "A=B" entry would swallow the TIMEOUT after it.
      PROPERTIES ENVIRONMENT "HOME=${home}"
                 TIMEOUT 600
                 ${fixtures})
  endforeach()
endfunction()

# Precompiled headers. The standard library headers and fmt are what nearly
# every source of the core, the command-line programs and the tests includes
# (as the build's dependency records count them); each target that shares its
# flags with another reuses that target's one precompiled header. Headers only
# a few sources include stay out: loading a larger precompiled header costs the
# others more than those few save (nlohmann/json, included by one core source
# in eight, goes only into the MCP library's, where most sources include it).
set(VELMORA_PCH_STANDARD
  <algorithm> <array> <chrono> <cstdint> <filesystem> <functional> <map> <memory>
  <optional> <set> <sstream> <string> <string_view> <system_error> <unordered_map>
  <utility> <vector>)

# The Qt headers that most sources of the application and of its tests include
# (most of them through the application's own headers).
set(VELMORA_PCH_QT
  <QObject> <QPointer> <QString> <QVariant> <QVariantList> <QVariantMap> <QtQml/qqmlregistration.h>)

# Gives the target a precompiled header of these headers (without
# VELMORA_PRECOMPILED_HEADERS, nothing).
function(velmora_precompile target)
  if(VELMORA_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# Lets the target use another target's precompiled header: both must be built
# with the same compile options and definitions that the headers read.
function(velmora_reuse_precompiled target from)
  if(VELMORA_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# The targets of the current folder that compile sources (not interface
# libraries or custom targets), into out_var.
function(velmora_compiled_targets out_var)
  get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  set(compiled)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      list(APPEND compiled ${target})
    endif()
  endforeach()
  set(${out_var} ${compiled} PARENT_SCOPE)
endfunction()

# The C++ that Qt's tools generate for the targets of the current folder
# (moc's mocs_compilation.cpp, the QML type registrations, the compiled QML
# cache and its loader, the resources, the QML plugins' classes and init
# files: every .cpp of a target that lies in the build folder) compiles in the
# sanitized build without the sanitizers and unoptimized. It is not our code,
# and instrumenting and optimizing it cost about a seventh of that build; our
# own sources keep both (Build.SanitizedOwnCode holds that). Call it at the
# end of a folder's CMakeLists.txt, once its targets have all their sources.
# Without VELMORA_SANITIZE, nothing.
function(velmora_plain_generated_code)
  if(NOT VELMORA_SANITIZE)
    return()
  endif()
  velmora_compiled_targets(targets)
  set(generated)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.cpp$" OR NOT IS_ABSOLUTE "${source}")
        continue()
      endif()
      cmake_path(IS_PREFIX CMAKE_CURRENT_BINARY_DIR "${source}" NORMALIZE in_build)
      # (A batch of our sources, velmora_unity_sources, is ours.)
      get_source_file_property(unit "${source}" VELMORA_UNITY_UNIT)
      if(in_build AND NOT unit)
        list(APPEND generated "${source}")
      endif()
    endforeach()
    # moc's file joins the target only when the build system is generated.
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
      if(NOT autogen_dir)
        set(autogen_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen")
      endif()
      list(APPEND generated "${autogen_dir}/mocs_compilation.cpp")
    endif()
  endforeach()
  if(generated)
    # Line tables stay (-g1 of the build type): a sanitizer's stack through
    # this code still names its functions.
    set_property(SOURCE ${generated} APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize=all -O0)
    # A target's precompiled header holds the sanitized, optimized build's
    # macros (__OPTIMIZE__, __SANITIZE_ADDRESS__), so it could not be used here.
    set_property(SOURCE ${generated} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# Sources in batches (VELMORA_UNITY_BUILD, which scripts/test.sh and
# scripts/scan.sh turn on): a generated source includes up to
# VELMORA_UNITY_BATCH sources of one folder of a target, so the headers and
# templates they share compile once a batch rather than once a source. A batch
# never spans two folders: a source added to one folder changes that folder's
# batches only, and the file-local helpers that must not share a name are those
# of one folder. Each batch is named after its target and folder, and names its
# sources by their paths relative to its own folder: no checkout or build
# folder enters the compile's input, and ccache serves one checkout's objects
# to another. The sources stay in the target as header-only files, which
# AUTOMOC still reads (their .moc includes). The sources of one batch share
# one translation unit, so their file-local helpers need names of their own; a
# source marked SKIP_UNITY_BUILD_INCLUSION compiles on its own. (The core, the
# command-line and MCP libraries and programs, the desktop application's
# libraries, the GoogleTest programs, the application's Qt Test program and
# the QML views' fakes and worlds use it.)
# velmora_unity_sources(<target> <output variable> <sources>...): the
# sources to build the target from.
option(VELMORA_UNITY_BUILD "Compile the libraries' and test programs' sources in batches" OFF)
set(VELMORA_UNITY_BATCH 16 CACHE STRING "Sources of one folder in one batch (VELMORA_UNITY_BUILD)")
function(velmora_unity_sources target out_var)
  if(NOT VELMORA_UNITY_BUILD)
    set(${out_var} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  set(kept)
  set(batched)
  set(folders)
  foreach(source IN LISTS ARGN)
    get_filename_component(source "${source}" ABSOLUTE)
    get_source_file_property(skip "${source}" SKIP_UNITY_BUILD_INCLUSION)
    if(source MATCHES "\\.cpp$" AND NOT skip)
      list(APPEND batched "${source}")
      get_filename_component(parent "${source}" DIRECTORY)
      list(APPEND folders "${parent}")
    else()
      list(APPEND kept "${source}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  # The batches are named by their folders' paths below the folder that holds them all.
  set(root)
  foreach(parent IN LISTS folders)
    if(NOT root)
      set(root "${parent}")
    endif()
    cmake_path(IS_PREFIX root "${parent}" NORMALIZE inside)
    while(NOT inside)
      cmake_path(GET root PARENT_PATH root)
      cmake_path(IS_PREFIX root "${parent}" NORMALIZE inside)
    endwhile()
  endforeach()
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/unity")
  set(units)
  foreach(parent IN LISTS folders)
    file(RELATIVE_PATH name "${root}" "${parent}")
    string(REPLACE "/" "_" name "${name}")
    if(name)
      set(name "${target}_${name}")
    else()
      set(name "${target}")
    endif()
    set(members)
    foreach(source IN LISTS batched)
      get_filename_component(source_parent "${source}" DIRECTORY)
      if(source_parent STREQUAL parent)
        list(APPEND members "${source}")
      endif()
    endforeach()
    set(text)
    set(count 0)
    set(index 0)
    list(LENGTH members total)
    foreach(source IN LISTS members)
      file(RELATIVE_PATH relative "${folder}" "${source}")
      string(APPEND text "#include \"${relative}\"\n")
      math(EXPR count "${count} + 1")
      math(EXPR left "${count} % ${VELMORA_UNITY_BATCH}")
      if(left EQUAL 0 OR count EQUAL total)
        set(unit "${folder}/${name}_${index}.cpp")
        # Written only when it changes, so a configure rebuilds nothing else.
        file(CONFIGURE OUTPUT "${unit}"
          CONTENT "// Generated by CMake: one batch of ${target}'s sources.\n${text}" @ONLY)
        list(APPEND units "${unit}")
        math(EXPR index "${index} + 1")
        set(text)
      endif()
    endforeach()
  endforeach()
  if(units)
    set_source_files_properties(${batched} PROPERTIES HEADER_FILE_ONLY ON)
    set_source_files_properties(${units} PROPERTIES SKIP_AUTOGEN ON VELMORA_UNITY_UNIT ON)
    # g++ takes a fixture in an included source's anonymous namespace for one
    # in a header, which other translation units would see differently.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      set_source_files_properties(${units} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    endif()
  endif()
  set(${out_var} ${units} ${batched} ${kept} PARENT_SCOPE)
endfunction()

# The compiled QML cache in batches (VELMORA_UNITY_BUILD): qmlcachegen writes
# one C++ file per QML file, each in a namespace of its own, and nearly all
# of a file's compile is reading the Qt headers it includes. Up to
# VELMORA_QML_CACHE_BATCH of one target's files compile as one translation
# unit instead. The batches lie beside the files, under .rcc/qmlcache/, and
# name them by relative paths, as velmora_unity_sources' batches do; they are
# Qt's generated code to velmora_plain_generated_code. The files stay in the
# target, header-only, so qmlcachegen still writes them before the batches
# compile. Call it where velmora_plain_generated_code is called, before it.
set(VELMORA_QML_CACHE_BATCH 24 CACHE STRING "Compiled QML files of one target in one batch (VELMORA_UNITY_BUILD)")
function(velmora_qml_cache_batches)
  if(NOT VELMORA_UNITY_BUILD)
    return()
  endif()
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/.rcc/qmlcache")
  velmora_compiled_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    set(members)
    foreach(source IN LISTS sources)
      # The per-file outputs (X_qml.cpp, X_js.cpp, X_mjs.cpp); the module's
      # loader compiles on its own.
      if(IS_ABSOLUTE "${source}" AND source MATCHES "/\\.rcc/qmlcache/${target}_[^/]*/.*_(qml|js|mjs)\\.cpp$")
        list(APPEND members "${source}")
      endif()
    endforeach()
    list(LENGTH members total)
    if(total LESS 2)
      continue()
    endif()
    set(units)
    set(text)
    set(count 0)
    set(index 0)
    foreach(source IN LISTS members)
      file(RELATIVE_PATH relative "${folder}" "${source}")
      string(APPEND text "#include \"${relative}\"\n")
      math(EXPR count "${count} + 1")
      math(EXPR left "${count} % ${VELMORA_QML_CACHE_BATCH}")
      if(left EQUAL 0 OR count EQUAL total)
        set(unit "${folder}/${target}_batch_${index}.cpp")
        file(CONFIGURE OUTPUT "${unit}"
          CONTENT "// Generated by CMake: one batch of ${target}'s compiled QML.\n${text}" @ONLY)
        list(APPEND units "${unit}")
        math(EXPR index "${index} + 1")
        set(text)
      endif()
    endforeach()
    set_source_files_properties(${members} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    set_source_files_properties(${units} TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE ${units})
  endforeach()
endfunction()
