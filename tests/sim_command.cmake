# Shared by the command tests of brimvale-sim, which run as cmake scripts with -DSIM=path/to/brimvale-sim.

# expect_run(code pattern ARGS...): runs brimvale-sim with ARGS and fails the test unless it exits with `code`
# and its output (standard output then standard error, stripped) matches the regular expression `pattern`.
# The standard output is left in `last_output` for further checks.
function(expect_run expected_code expected_output)
    execute_process(COMMAND ${SIM} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(STRIP "${out}${err}" output)
    if(NOT code EQUAL expected_code)
        message(FATAL_ERROR "brimvale-sim ${ARGN}: exit code ${code}, expected ${expected_code}\n${output}")
    endif()
    if(NOT output MATCHES "${expected_output}")
        message(FATAL_ERROR "brimvale-sim ${ARGN}: output\n${output}\ndoes not match\n${expected_output}")
    endif()
    set(last_output "${out}" PARENT_SCOPE)
endfunction()
