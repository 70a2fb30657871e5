# cmake -P script: installs the build into a scratch prefix, then
# - loads the .ui through the installed plugin alone, found as Designer finds
#   it: in the designer/ folder of a QT_PLUGIN_PATH entry;
# - builds and runs a program made as the README says: its CMake snippet,
#   its uic snippet and the same .ui, against find_package(Tolvane).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ScratchInstall.cmake)

scratch_install()

set(plugins ${prefix}/${PLUGIN_ROOT})
file(GLOB installed ${plugins}/designer/*tolvane*)
if(NOT installed)
  message(FATAL_ERROR "no Designer plugin under ${plugins}/designer")
endif()
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{QT_PLUGIN_PATH} ${plugins})
set(ENV{TOLVANE_INSTALLED_PLUGIN_ONLY} 1)
run("load through the installed plugin" ${TEST_PROGRAM} --gtest_filter=UiLoader.*)
unset(ENV{QT_PLUGIN_PATH})

set(app ${WORK_DIR}/app)
file(COPY ${CONSUMER_DIR}/main.cpp ${UI_FILE} ${UIC_SNIPPET} DESTINATION ${app})
file(READ ${CMAKE_SNIPPET} snippet)
get_filename_component(uic_snippet ${UIC_SNIPPET} NAME)
file(WRITE ${app}/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.25)\nproject(DesignerConsumer LANGUAGES CXX)\n"
  "${snippet}"
  "target_sources(app PRIVATE ${uic_snippet})\n")
run("configure the README's program" ${CMAKE_COMMAND} -S ${app} -B ${app}/build
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" -DCMAKE_BUILD_TYPE=Release)
run("build the README's program" ${CMAKE_COMMAND} --build ${app}/build)
run("run the README's program" ${app}/build/app)
