# Builds the two probes of CMakeLists.txt: the downward include compiles, the
# upward one fails with the compiler's own error at its line.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target layering_probe_down
                RESULT_VARIABLE down OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT down EQUAL 0)
  message(FATAL_ERROR "A header of a library below did not compile:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target layering_probe_up
                RESULT_VARIABLE up OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(up EQUAL 0)
  message(FATAL_ERROR "A header of the scheduler compiled as a part of platform_widgets")
endif()
if(NOT out MATCHES "IncludeProbe\\.cpp:4:[0-9]+: fatal error: scheduler/Scheduler\\.h: No such file or directory")
  message(FATAL_ERROR "The upward include failed, but not at its line for want of the header:\n${out}")
endif()
message(STATUS "layering: the upward include fails at its line")
