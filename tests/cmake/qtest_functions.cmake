# Run after a QTest program is built (cmake -P): writes CTEST_FILE with one ctest entry per test
# function the program lists with -functions, named TARGET.function. Inputs: TARGET, EXECUTABLE,
# CTEST_FILE, TIMEOUT.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${EXECUTABLE}" -functions
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} -functions failed (${status}):\n${errors}")
endif()

set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\\(\\)$")
    continue()
  endif()
  set(name "${TARGET}.${CMAKE_MATCH_1}")
  string(APPEND script
    "add_test([==[${name}]==] [==[${EXECUTABLE}]==] [==[${CMAKE_MATCH_1}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen"
    " TIMEOUT ${TIMEOUT})\n")
endforeach()
if(script STREQUAL "")
  message(FATAL_ERROR "${EXECUTABLE} -functions listed no test function")
endif()
file(WRITE "${CTEST_FILE}" "${script}")
