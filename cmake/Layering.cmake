# The layering of the source tree, checked on every build.
#
# Each folder of the tree is one library (or the program), and a file may
# include only headers of its own folder's library and of the libraries that
# library links, directly or through others. An include that points anywhere
# else (up the layers, or sideways into a library not linked) fails the
# build with the file, the line and the rule it breaks.
#
#   clock_layering(FOLDERS <folder> <target> [<folder> <target> ...]
#                  LEAVES <folder>...)
#
# FOLDERS pairs each library folder with its CMake target; the folders that
# may include anything are LEAVES (tests, benchmarks, tools), and nothing
# may include them. Call it after every target has been defined.

function(_clock_link_closure target known out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen OR NOT t IN_LIST known)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(libs ${t} LINK_LIBRARIES)
    if(libs)
      list(APPEND queue ${libs})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(clock_layering)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "" "FOLDERS;LEAVES")
  set(folders)
  set(targets)
  set(pairs ${ARG_FOLDERS})
  while(pairs)
    list(POP_FRONT pairs folder target)
    list(APPEND folders ${folder})
    list(APPEND targets ${target})
  endwhile()

  set(rules "# Written by cmake/Layering.cmake at configure time.\n")
  string(APPEND rules "set(LAYER_FOLDERS ${folders})\nset(LAYER_LEAVES ${ARG_LEAVES})\n")
  set(sources)
  foreach(folder target IN ZIP_LISTS folders targets)
    _clock_link_closure(${target} "${targets}" closure)
    set(allowed)
    foreach(f t IN ZIP_LISTS folders targets)
      if(t IN_LIST closure)
        list(APPEND allowed ${f})
      endif()
    endforeach()
    string(MAKE_C_IDENTIFIER "${folder}" id)
    string(APPEND rules "set(LAYER_TARGET_${id} ${target})\n")
    string(APPEND rules "set(LAYER_ALLOWED_${id} ${allowed})\n")
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(REMOVE_DUPLICATES sources)

  set(rules_file ${CMAKE_BINARY_DIR}/layering_rules.cmake)
  file(WRITE ${rules_file} "${rules}")
  set(script ${CMAKE_SOURCE_DIR}/cmake/CheckLayering.cmake)
  set(command ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
              -DRULES=${rules_file} -P ${script})
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/layering.stamp
    COMMAND ${command}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layering.stamp
    DEPENDS ${sources} ${rules_file} ${script}
    COMMENT "Checking that every #include points down the layers"
    VERBATIM)
  add_custom_target(layering ALL DEPENDS ${CMAKE_BINARY_DIR}/layering.stamp)
  # The same check as a test, so that a test run on a tree built with the
  # target switched off still reports it.
  if(CLOCK_BUILD_TESTS)
    add_test(NAME layering COMMAND ${command})
  endif()
endfunction()
