# Generates the calendar tables for 1900-2100 anew and fails unless they are
# byte for byte the checked-in calendar/DateCnTables.h.
execute_process(COMMAND ${GENERATOR} 1900 2100 ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_calendar_tables failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${EXPECTED} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${OUT} differs from ${EXPECTED}: run `ninja calendar_tables` and review the change")
endif()
message(STATUS "the generated tables are the checked-in ones")
