# Checks the names CTest lists (cmake -DBUILD_DIR=... -P TestNames.cmake): every
# case of a parameterised test is named, and no name carries a printed value,
# whose bytes (heap addresses among them) would change from build to build and
# break -R filters, --rerun-failed and test history.
execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" -N WORKING_DIRECTORY "${BUILD_DIR}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed (${status})")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" entries "${listing}")
set(bad "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "Test +#[0-9]+: " "" name "${entry}")
  if(name MATCHES "/[0-9]+$" OR name MATCHES "[ #]")
    string(APPEND bad "\n  ${name}")
  endif()
endforeach()
list(LENGTH entries count)
if(count EQUAL 0)
  message(FATAL_ERROR "ctest -N listed no tests")
endif()
if(bad)
  message(FATAL_ERROR "test names that are an index or carry a printed value:${bad}")
endif()
