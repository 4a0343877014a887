# Runs fill-story on one fixture and compares its output with the expected file, byte for byte.
# -DFILL_STORY= -DSTORY= [-DANSWERS=] -DEXPECTED= -DOUTPUT=
# With -DUSAGE=ON instead: wrong arguments must exit with 2.
if(USAGE)
    foreach(args IN ITEMS "" "a;b;c")
        execute_process(COMMAND "${FILL_STORY}" ${args}
            RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
        if(NOT status EQUAL 2)
            message(FATAL_ERROR "fill-story with '${args}' exited with ${status}, not 2")
        endif()
    endforeach()
    return()
endif()
set(args "${STORY}")
if(DEFINED ANSWERS AND NOT ANSWERS STREQUAL "")
    list(APPEND args "${ANSWERS}")
endif()
execute_process(COMMAND "${FILL_STORY}" ${args}
    OUTPUT_FILE "${OUTPUT}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "fill-story exited with ${status}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}" "${EXPECTED}"
    RESULT_VARIABLE differs)
if(differs)
    file(READ "${OUTPUT}" got)
    file(READ "${EXPECTED}" want)
    message(FATAL_ERROR "output differs from ${EXPECTED}\n--- got:\n${got}\n--- expected:\n${want}")
endif()
