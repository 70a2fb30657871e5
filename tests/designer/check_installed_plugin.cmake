# cmake -P script: installs the build into a scratch prefix, then loads the
# .ui through the installed plugin alone, found as Designer finds it: in the
# designer/ folder of a QT_PLUGIN_PATH entry.
function(run step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${step} failed (${status}):\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${PREFIX})
run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
set(plugins ${PREFIX}/${PLUGIN_ROOT})
file(GLOB installed ${plugins}/designer/*tolvane*)
if(NOT installed)
  message(FATAL_ERROR "no Designer plugin under ${plugins}/designer")
endif()
set(ENV{QT_PLUGIN_PATH} ${plugins})
set(ENV{TOLVANE_INSTALLED_PLUGIN_ONLY} 1)
set(ENV{QT_QPA_PLATFORM} offscreen)
run("load through the installed plugin" ${TEST_PROGRAM} --gtest_filter=UiLoader.*)
