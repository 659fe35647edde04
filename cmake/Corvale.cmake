# Helpers that give every module the same shape.
#
# Modules are static libraries. Component and record types register themselves
# with the type registry from static initialisers, so every program and test
# links each module it uses whole: a type that only a content file names must
# still be known. Modules link each other normally; the programs add the whole
# set of modules they need once, inside --whole-archive.

# corvale_module(<name> SOURCES ... [DEPS ...])
function(corvale_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL PROPERTY CORVALE_MODULE_${name} "${ARG_DEPS}")
endfunction()

# The modules among `items` and everything they depend on.
function(_corvale_module_closure out)
  set(result "")
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending item)
    get_property(known GLOBAL PROPERTY CORVALE_MODULE_${item} SET)
    if(known AND NOT item IN_LIST result)
      list(APPEND result ${item})
      get_property(deps GLOBAL PROPERTY CORVALE_MODULE_${item})
      list(APPEND pending ${deps})
    endif()
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(_corvale_link_whole target)
  _corvale_module_closure(modules ${ARGN})
  target_link_libraries(${target} PRIVATE ${ARGN})
  if(modules)
    set(files "")
    foreach(module IN LISTS modules)
      list(APPEND files "$<TARGET_FILE:${module}>")
    endforeach()
    target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files}
      "LINKER:--no-whole-archive")
  endif()
endfunction()

# corvale_test(<name> SOURCES ... [DEPS ...])
function(corvale_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _corvale_link_whole(${name} ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE CORVALE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "CORVALE_CONTENT=${PROJECT_SOURCE_DIR}/content")
endfunction()

# corvale_program(<name> SOURCES ... [DEPS ...])
function(corvale_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _corvale_link_whole(${name} ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE CORVALE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CORVALE_VERSION="${PROJECT_VERSION}")
endfunction()

# corvale_subsystem(<name> [EXCLUDE <subfolder> ...] DEPS ...)
# One game subsystem: every .cpp below the calling folder (minus excluded
# subfolders) is one static library.
function(corvale_subsystem name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
  endforeach()
  if(NOT sources)
    # An empty subsystem still gives its target, so others can name it.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  corvale_module(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# corvale_folder_tests(<prefix> DEPS ...)
# Every subfolder of the calling folder that holds *_test.cpp files becomes one
# test program <prefix>_<subfolder> (a folder's own files form <prefix>).
function(corvale_folder_tests prefix)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(groups "")
  foreach(test IN LISTS tests)
    get_filename_component(folder ${test} DIRECTORY)
    string(REPLACE "/" "_" group "${folder}")
    list(APPEND groups "${group}")
    list(APPEND sources_${group} ${CMAKE_CURRENT_SOURCE_DIR}/${test})
  endforeach()
  list(REMOVE_DUPLICATES groups)
  foreach(group IN LISTS groups)
    if(group STREQUAL "")
      set(target ${prefix})
    else()
      set(target ${prefix}_${group})
    endif()
    corvale_test(${target} SOURCES ${sources_${group}} DEPS ${ARG_DEPS})
  endforeach()
endfunction()
