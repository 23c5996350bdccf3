# The floors of the tree. A floor is one static library or a few, each built
# from its folders; a library links only the ones below it, and this check
# refuses, at configure time, a source whose include names a folder it may not
# use: an include that runs upwards does not build, even one of a header-only
# type that the linker would never see. Libraries of one floor are stacked the
# same way, so their folders include each other in one direction only.
#
# quorvel_floor(<target> ROOT <dir under src/> FOLDERS <folder>...
#               [EXCLUDE <folder>...] USES <include prefix>...
#               [FORBIDS <include prefix>...] [LINKS <target>...])
#
# FOLDERS are relative to ROOT and taken with their subfolders but for EXCLUDE
# ones (another library's, which this one includes only if USES names it). An
# include "a/b/C.h" is checked against the prefixes of USES ("core/",
# "app/design/", …) and the library's own folders. FORBIDS names prefixes
# refused even though a broader USES allows them.
function(quorvel_floor target)
  cmake_parse_arguments(FLOOR "" "ROOT" "FOLDERS;EXCLUDE;FILES;USES;FORBIDS;LINKS" ${ARGN})
  set(sources "")
  set(own "")
  foreach(folder IN LISTS FLOOR_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${FLOOR_ROOT}/${folder}/*.cpp
         ${PROJECT_SOURCE_DIR}/src/${FLOOR_ROOT}/${folder}/*.h)
    list(APPEND sources ${found})
    list(APPEND own "${FLOOR_ROOT}/${folder}/")
  endforeach()
  foreach(folder IN LISTS FLOOR_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${FLOOR_ROOT}/${folder}/")
    if(NOT "${FLOOR_ROOT}/${folder}/" IN_LIST FLOOR_USES)
      list(APPEND FLOOR_FORBIDS "${FLOOR_ROOT}/${folder}/")
    endif()
  endforeach()
  foreach(file IN LISTS FLOOR_FILES)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/src/${FLOOR_ROOT}/${file})
  endforeach()
  set(allowed ${own} ${FLOOR_USES})
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "^#include \"([^\"]+)\"" _ "${line}")
      set(path ${CMAKE_MATCH_1})
      # Only the tree's own headers are checked: they all name a floor folder.
      if(NOT path MATCHES "^(core|app)/")
        continue()
      endif()
      set(ok FALSE)
      foreach(prefix IN LISTS allowed)
        string(FIND "${path}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok TRUE)
        endif()
      endforeach()
      foreach(prefix IN LISTS FLOOR_FORBIDS)
        string(FIND "${path}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok FALSE)
        endif()
      endforeach()
      if(NOT ok)
        file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${source})
        message(FATAL_ERROR "${shown}: #include \"${path}\" is not open to ${target} (it may include: ${allowed}; never: ${FLOOR_FORBIDS})")
      endif()
    endforeach()
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${FLOOR_LINKS})
endfunction()
