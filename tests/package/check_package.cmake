# cmake -P script: install, configure the consumer, build it, run it.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ScratchInstall.cmake)

scratch_install()
run("configure consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/build
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" -DCMAKE_BUILD_TYPE=Release)
run("build consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run("run consumer" ${WORK_DIR}/build/tolvane-consumer)
run("run headless consumer" ${WORK_DIR}/build/tolvane-headless-consumer)
