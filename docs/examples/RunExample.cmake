# Runs PROGRAM: it passes when it exits with 0 and its output matches the regular
# expression in the file EXPECTED.
execute_process(COMMAND ${PROGRAM} OUTPUT_VARIABLE output RESULT_VARIABLE code)
file(READ ${EXPECTED} expected)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${code}; it printed:\n${output}")
endif()
if(NOT output MATCHES "${expected}")
  message(FATAL_ERROR "${PROGRAM} printed:\n${output}\nwhich does not match:\n${expected}")
endif()
