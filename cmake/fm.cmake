# Helpers shared by every module's CMakeLists.txt.

include(GNUInstallDirs)

# The kit's libraries and its CMake package go into the standard library folder, the
# multiarch one where the platform has it (lib/x86_64-linux-gnu), whatever the prefix.
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT CMAKE_INSTALL_LIBDIR MATCHES "${CMAKE_LIBRARY_ARCHITECTURE}$")
  set(FM_KIT_LIBDIR ${CMAKE_INSTALL_LIBDIR}/${CMAKE_LIBRARY_ARCHITECTURE})
else()
  set(FM_KIT_LIBDIR ${CMAKE_INSTALL_LIBDIR})
endif()

# The game's own folders; every other library is the kit or the engine layer, installed
# with its headers as the CMake package Reef (see cmake/install.cmake).
set(FM_GAME_FOLDERS game_state main_screen game_windows scenes)

# fm_library(NAME DEPS...) : a static library from every .cpp in the current folder
# (recursively); headers are included as "folder/file.h" from src/.
function(fm_library name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(includes $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/src>
               $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/reef>)
  if(NOT srcs)
    # A header-only module (or one whose sources are still to come).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${includes})
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${includes})
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
  fm_export_kit_library(${name})
endfunction()

# Installs a kit or engine library, with the headers of its folder, into the Reef package.
function(fm_export_kit_library name)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" top ${rel})
  if(rel MATCHES "^\\.\\." OR top IN_LIST FM_GAME_FOLDERS)
    return()
  endif()
  add_library(Reef::${name} ALIAS ${name})
  # Installed files carry the package's prefix (libreef_events.a, not libevents.a).
  get_target_property(kind ${name} TYPE)
  if(NOT kind STREQUAL "INTERFACE_LIBRARY" AND NOT name MATCHES "^reef_")
    set_target_properties(${name} PROPERTIES OUTPUT_NAME reef_${name})
  endif()
  install(TARGETS ${name} EXPORT ReefTargets
    ARCHIVE DESTINATION ${FM_KIT_LIBDIR} COMPONENT dev
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/reef)
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/reef/${rel}
    COMPONENT dev FILES_MATCHING PATTERN "*.h")
endfunction()

# fm_tests(NAME DEPS...) : one GoogleTest executable from every .cpp in the current
# test folder, registered with CTest.
function(fm_tests name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  # The checkout is compiled in (a second ENVIRONMENT entry would not survive discovery).
  target_compile_definitions(${name} PRIVATE FM_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    FM_TEST_CONTENT_DIR="${FM_CONTENT_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "FM_CONTENT_DIR=${FM_CONTENT_DIR}")
endfunction()

# fm_bench(NAME SOURCES... DEPS ...) : a Google Benchmark executable.
function(fm_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT FM_BENCH)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark)
endfunction()
