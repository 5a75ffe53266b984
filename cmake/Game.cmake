# Shared build rules: warnings, floating-point contract, sanitizers, and the
# helpers that each folder's CMakeLists.txt calls.

function(game_apply_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off)
  if(GAME_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12's optimiser reports out-of-bounds and overlapping copies inside
    # the standard library that cannot happen; keep them visible, not fatal.
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-error=array-bounds
                                             -Wno-error=restrict -Wno-error=stringop-overflow>)
  endif()
  if(GAME_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(GAME_FUZZ)
    # Everything the fuzz targets link is instrumented for coverage; optimised
    # a little so each run gets through more inputs, asserts kept.
    target_compile_options(${target} PRIVATE -O1 -fsanitize=fuzzer-no-link,address,undefined
                                              -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# game_library(<name> [DEPS <targets...>] [SOURCES <files...>])
# Without SOURCES every .cpp in the calling folder is compiled. The folder's
# parent of the repository root is the include root, so code includes
# "engine/scene/SceneObject.h".
function(game_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    game_apply_options(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# game_executable(<name> [DEPS ...] [SOURCES ...])
function(game_executable name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  if(GAME_MIMALLOC)
    # Linked as a shared library ahead of libc, it takes over malloc and free.
    target_link_libraries(${name} PRIVATE mimalloc)
  endif()
  game_apply_options(${name})
endfunction()

# game_test(<name> [SERIAL] [LABEL unit|integration|peer] [DEPS ...] [SOURCES ...])
# One GoogleTest binary; each test case becomes a CTest test with the label.
# SERIAL runs its cases alone, for long end-to-end runs that other tests' load can starve.
function(game_test name)
  cmake_parse_arguments(ARG "SERIAL" "LABEL" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  game_executable(${name} DEPS ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main SOURCES ${ARG_SOURCES})
  target_compile_definitions(${name} PRIVATE GAME_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             GAME_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${ARG_LABEL} RUN_SERIAL ${serial}
                       WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# game_bench(<name> [DEPS ...] [SOURCES ...]): a Google Benchmark program, not a test.
function(game_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  game_executable(${name} DEPS ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main SOURCES ${ARG_SOURCES})
endfunction()

# game_fuzz(<name> [DEPS ...] [SOURCES ...]): a libFuzzer target, fuzz_<name>,
# run with its seed corpus fuzz/corpus/<name>/ by scripts/fuzz.sh.
function(game_fuzz name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  game_executable(fuzz_${name} DEPS ${ARG_DEPS} SOURCES ${ARG_SOURCES})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(fuzz_${name} PRIVATE GAME_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# Adds every folder below the given roots that holds a CMakeLists.txt, in a
# stable order. Target links may name targets defined later, so order is free.
function(game_add_leaf_folders)
  foreach(root ${ARGN})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${root})
      file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
      list(SORT lists)
      foreach(list_file ${lists})
        get_filename_component(dir ${list_file} DIRECTORY)
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
        string(FIND "${rel}" "node_modules" in_node)
        if(in_node EQUAL -1)
          add_subdirectory(${dir} ${PROJECT_BINARY_DIR}/${rel})
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
