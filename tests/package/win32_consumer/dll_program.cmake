# Appended by check_win32_package.cmake to the README's CMakeLists.txt,
# whose program `app` links the static library and registers the class:
# the same program through tolvane.dll, which registers the class when it
# is loaded. (Linking the import library only matters once a function of it
# is called.)
add_executable(consumer-dll WIN32 main.cpp app.rc)
target_compile_definitions(consumer-dll PRIVATE CONSUMER_LOADS_DLL)
target_link_libraries(consumer-dll PRIVATE Tolvane::spinner_dll)
add_custom_command(TARGET consumer-dll POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Tolvane::spinner_dll>
          $<TARGET_FILE_DIR:consumer-dll>)
