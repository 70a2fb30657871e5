# cmake -P script: install the Windows build, cross-build the consumer
# against it with the same toolchain, run both of its programs under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ScratchInstall.cmake)

scratch_install()
# The toolchain searches packages only under the mingw root: name ours.
run("configure consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/build
    -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DTolvane_DIR=${prefix}/lib/cmake/Tolvane
    -DCMAKE_BUILD_TYPE=Release)
run("build consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
foreach(program consumer-dll consumer-static)
  run("run ${program}" wine ${WORK_DIR}/build/${program}.exe)
endforeach()
