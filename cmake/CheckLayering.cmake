# Script of the layering check (see Layering.cmake): reads every #include of
# the library folders and fails on one that the including folder's library
# does not link.
#
#   cmake -DSOURCE_DIR=<tree> -DRULES=<layering_rules.cmake> [-DFILES=<f;...>]
#         -P CheckLayering.cmake
#
# FILES limits the check to some files (absolute paths); by default every .h
# and .cpp of every folder named in the rules is read.
cmake_minimum_required(VERSION 3.25)
include(${RULES})

# The folder that owns a path relative to the tree: the longest folder of the
# rules that holds it, or "" when none does.
function(owner_of relative out)
  set(best "")
  foreach(folder IN LISTS LAYER_FOLDERS LAYER_LEAVES)
    string(LENGTH "${folder}" n)
    string(LENGTH "${best}" b)
    if(relative MATCHES "^${folder}/" AND n GREATER b)
      set(best ${folder})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

if(NOT FILES)
  set(FILES)
  foreach(folder IN LISTS LAYER_FOLDERS)
    file(GLOB_RECURSE found ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND FILES ${found})
  endforeach()
  list(REMOVE_DUPLICATES FILES)
endif()

set(faults)
foreach(file IN LISTS FILES)
  file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
  owner_of(${rel} folder)
  if(folder STREQUAL "" OR folder IN_LIST LAYER_LEAVES)
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${folder}" id)
  set(allowed ${LAYER_ALLOWED_${id}})
  get_filename_component(dir ${file} DIRECTORY)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
      continue()
    endif()
    set(quote ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    # As the compiler looks: a quoted name beside the file first, then from
    # the root of the tree (every library's include folder).
    set(target "")
    if(quote STREQUAL "\"" AND EXISTS ${dir}/${name})
      set(target ${dir}/${name})
    elseif(EXISTS ${SOURCE_DIR}/${name})
      set(target ${SOURCE_DIR}/${name})
    else()
      continue()  # a system or generated header
    endif()
    get_filename_component(target ${target} REALPATH)
    file(RELATIVE_PATH included ${SOURCE_DIR} ${target})
    if(included MATCHES "^\\.\\./")
      continue()
    endif()
    owner_of(${included} to)
    if(NOT to IN_LIST allowed)
      if(to STREQUAL "")
        set(why "which belongs to no library")
      elseif(to IN_LIST LAYER_LEAVES)
        set(why "which is in ${to}/, which no library may include")
      else()
        set(why "of ${to}/, which ${LAYER_TARGET_${id}} does not link")
      endif()
      list(APPEND faults "${rel}: #include ${quote}${name}: ${included}, ${why}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults n)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "layering: ${n} include(s) point up or across the layers:\n  ${text}\n"
                      "A library includes only its own headers and those of the libraries it links.")
endif()
list(LENGTH FILES n)
message(STATUS "layering: ${n} files, every #include points down the layers")
