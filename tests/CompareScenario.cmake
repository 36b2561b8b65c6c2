# Runs a scenario whose failing lines are part of the test (scene files that must be refused) and
# compares everything it prints with the .expected file beside it. Paths are made relative to the
# source folder first, so the expected text is the same on every machine.
execute_process(COMMAND ${GAME} --scenario ${SCENARIO}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(REPLACE "${SOURCE_DIR}/" "" out "${out}")
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "scenario output differs from ${EXPECTED} (exit ${rc})\n--- got:\n${out}--- expected:\n${expected}--- stderr:\n${err}")
endif()
