# Included by the cmake -P scripts that test an installed build.

# Runs a command; when it fails, stops with the step's name and its output.
function(run step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${step} failed (${status}):\n${out}")
  endif()
endfunction()

# Empties WORK_DIR and installs BUILD_DIR into ${prefix} = WORK_DIR/prefix.
macro(scratch_install)
  set(prefix ${WORK_DIR}/prefix)
  file(REMOVE_RECURSE ${WORK_DIR})
  run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
endmacro()
