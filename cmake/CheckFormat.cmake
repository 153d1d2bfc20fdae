# Checks that every C++ source of the tree is laid out as .clang-format says:
# clang-format --dry-run -Werror over src/, tests/ and tools/.
#
#   cmake -DKELVO_ROOT=<source tree> -DCLANG_FORMAT=<clang-format> -P CheckFormat.cmake
# Stops with an error naming the files to format (clang-format -i <file>).

if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format is not installed (scripts/install-deps.sh installs it)")
endif()
file(GLOB_RECURSE sources "${KELVO_ROOT}/src/*.h" "${KELVO_ROOT}/src/*.cpp" "${KELVO_ROOT}/tests/*.h"
     "${KELVO_ROOT}/tests/*.cpp" "${KELVO_ROOT}/tools/*.h" "${KELVO_ROOT}/tools/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "no sources under ${KELVO_ROOT}")
endif()
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run -Werror --style=file ${sources}
                WORKING_DIRECTORY "${KELVO_ROOT}"
                RESULT_VARIABLE result
                ERROR_VARIABLE report)
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error:" lines "${report}")
  set(files "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error:$" "" file "${line}")
    list(APPEND files "${file}")
  endforeach()
  list(REMOVE_DUPLICATES files)
  list(JOIN files "\n  " listed)
  message(FATAL_ERROR "not laid out as .clang-format says (clang-format -i <file>):\n  ${listed}")
endif()
