# A Windows program built against the installed package, as another project
# would: its dialog comes from its own resource script naming the spinner.
cmake_minimum_required(VERSION 3.25)
project(TolvaneWin32Consumer LANGUAGES CXX RC)
set(CMAKE_CXX_STANDARD 20)

find_package(Tolvane 0.1 REQUIRED)

# Through tolvane.dll, which registers the class when it is loaded.
# (Linking the import library only matters once a function of it is called.)
add_executable(consumer-dll WIN32 main.cpp dialog.rc)
target_link_libraries(consumer-dll PRIVATE Tolvane::spinner_dll)
add_custom_command(TARGET consumer-dll POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Tolvane::spinner_dll>
          $<TARGET_FILE_DIR:consumer-dll>)

# Through the static library, registering the class itself.
add_executable(consumer-static WIN32 main.cpp dialog.rc)
target_compile_definitions(consumer-static PRIVATE CONSUMER_REGISTERS_CLASS)
target_link_libraries(consumer-static PRIVATE Tolvane::spinner_window)
