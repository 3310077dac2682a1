# The layering of the source tree, held by the compiler and checked when the
# build is configured.
#
# Each library folder publishes only its own headers: clock_publish_headers()
# gives its target an include root of its own, under the build folder, that
# holds links to the headers of that folder alone (not of folders below it).
# A target sees the include roots of what it links and nothing else, so an
# #include of a header of a library it does not link (up the layers, or
# sideways) is not found by the compiler, which names the file and the line.
#
# What the compiler cannot see is checked by clock_layering() at configure
# time: that each library links only libraries below it, and that each
# library compiles only sources of its own folder.

# Publishes the headers of the current folder (or of its `subfolder`) as the
# include root of `target`, under the names <folder>/<header>.h by which the
# tree includes them.
function(clock_publish_headers target)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 1)
    set(dir ${dir}/${ARGV1})
  endif()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# The include root of the tests' and benchmarks' own shared headers
# (tests/...), for the folders that call it; no library sees it.
function(clock_leaf_headers)
  set(root ${CMAKE_BINARY_DIR}/include/leaves)
  if(NOT EXISTS ${root}/tests)
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tests ${root}/tests SYMBOLIC)
  endif()
  include_directories(${root})
endfunction()

#   clock_layering(FOLDERS <folder> <target> [<folder> <target> ...])
#
# FOLDERS lists each library folder with its target, from the bottom layer
# up. Fails the configuration when a library links one listed after it, or
# compiles a source of another folder. Call it after every target is defined.
function(clock_layering)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "" "FOLDERS")
  set(below)
  set(folders)
  set(pairs ${ARG_FOLDERS})
  while(pairs)
    list(POP_FRONT pairs folder target)
    list(APPEND folders ${folder})
  endwhile()
  set(pairs ${ARG_FOLDERS})
  while(pairs)
    list(POP_FRONT pairs folder target)
    get_target_property(libs ${target} LINK_LIBRARIES)
    set(listed ${ARG_FOLDERS})
    foreach(lib IN LISTS libs)
      if(lib IN_LIST listed AND NOT lib IN_LIST below)
        message(FATAL_ERROR "Layering: ${target} (${folder}/) links ${lib}, which is not below it")
      endif()
    endforeach()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
      file(RELATIVE_PATH generated ${CMAKE_BINARY_DIR} ${path})
      if(NOT generated MATCHES "^\\.\\./")
        continue()  # made by the build
      endif()
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
      get_filename_component(dir ${relative} DIRECTORY)
      # The source's owner: the deepest listed folder that holds it.
      set(owner "")
      foreach(f IN LISTS folders)
        string(LENGTH "${f}" n)
        string(LENGTH "${owner}" o)
        if((dir STREQUAL f OR dir MATCHES "^${f}/") AND n GREATER o)
          set(owner ${f})
        endif()
      endforeach()
      if(NOT owner STREQUAL folder)
        message(FATAL_ERROR "Layering: ${target} (${folder}/) compiles ${relative}, a source of another folder")
      endif()
    endforeach()
    list(APPEND below ${target})
  endwhile()
endfunction()
