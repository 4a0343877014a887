# Formats the manual page the way lintian does and fails on any warning.
set(ENV{LC_ALL} C.UTF-8)
set(ENV{MANROFFSEQ} "")
set(ENV{MANWIDTH} 80)
execute_process(COMMAND ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${PAGE}
    OUTPUT_VARIABLE page ERROR_VARIABLE warnings RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "" OR page STREQUAL "")
    message(FATAL_ERROR "man ${PAGE}: exit ${result}\n${warnings}")
endif()
