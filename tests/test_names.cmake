# Fails when a test's name is too long to read on one line of ctest's
# report: a parameterised test that prints its parameter's bytes, or a name
# that runs on. Run as: cmake -DCTEST=... -DBUILD_DIR=... -DLIMIT=... -P test_names.cmake
execute_process(COMMAND ${CTEST} -N WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N failed: ${result}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(too_long "")
foreach(line IN LISTS lines)
  if(line MATCHES "Test +#[0-9]+: (.*)$")
    set(name "${CMAKE_MATCH_1}")
    string(LENGTH "${name}" length)
    if(length GREATER LIMIT)
      string(SUBSTRING "${name}" 0 100 start)
      list(APPEND too_long "${length} characters: ${start}")
    endif()
  endif()
endforeach()
if(too_long)
  string(REPLACE ";" "\n  " shown "${too_long}")
  message(FATAL_ERROR "test names longer than ${LIMIT} characters:\n  ${shown}")
endif()
