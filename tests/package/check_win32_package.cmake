# cmake -P script: install the Windows build, cross-build the consumer
# against it with the same toolchain, run both of its programs under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ScratchInstall.cmake)

scratch_install()
# The program as the README writes it: its CMakeLists.txt and its dialog
# template, with the consumer's main.cpp; the consumer adds the DLL's twin.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ReadmeSnippets.cmake)
set(app ${WORK_DIR}/app)
tolvane_readme_block(win32-cmake cmake lists)
tolvane_readme_block(win32-rc rc template)
file(READ ${CONSUMER_DIR}/dll_program.cmake dll_program)
file(WRITE ${app}/CMakeLists.txt "${lists}\n${dll_program}")
file(WRITE ${app}/app.rc "${template}")
file(COPY ${CONSUMER_DIR}/main.cpp DESTINATION ${app})

run("configure consumer" ${CMAKE_COMMAND} -S ${app} -B ${WORK_DIR}/build
    -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release)
run("build consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
foreach(program app consumer-dll)
  run("run ${program}" wine ${WORK_DIR}/build/${program}.exe)
endforeach()
