# Cross build for 64-bit Windows with Debian's mingw-w64, static runtime so
# the executables run under Wine or on Windows without extra DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOLVANE_MINGW_TRIPLET x86_64-w64-mingw32)

# The posix thread model gives std::thread and std::mutex; fall back to the
# default compiler when only that one is installed.
find_program(TOLVANE_MINGW_CXX NAMES ${TOLVANE_MINGW_TRIPLET}-g++-posix ${TOLVANE_MINGW_TRIPLET}-g++
             REQUIRED)
find_program(TOLVANE_MINGW_CC NAMES ${TOLVANE_MINGW_TRIPLET}-gcc-posix ${TOLVANE_MINGW_TRIPLET}-gcc)
find_program(TOLVANE_MINGW_RC NAMES ${TOLVANE_MINGW_TRIPLET}-windres)
set(CMAKE_CXX_COMPILER ${TOLVANE_MINGW_CXX})
if(TOLVANE_MINGW_CC)
  set(CMAKE_C_COMPILER ${TOLVANE_MINGW_CC})
endif()
if(TOLVANE_MINGW_RC)
  set(CMAKE_RC_COMPILER ${TOLVANE_MINGW_RC})
endif()

# The prefixes a project names (an installed Tolvane, say) are Windows
# roots too, so that find_package looks in them as on any other build.
set(CMAKE_FIND_ROOT_PATH /usr/${TOLVANE_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# nlohmann_json is header-only, but the host's package points at
# /usr/include, which must not reach a Windows compile (glibc headers would
# shadow mingw's). Stage just its headers and its package files in a prefix
# of their own and let find_package look there.
get_property(_tolvane_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT _tolvane_in_try_compile AND EXISTS /usr/include/nlohmann
   AND EXISTS /usr/share/cmake/nlohmann_json)
  set(_tolvane_stage ${CMAKE_BINARY_DIR}/host-header-only)
  file(MAKE_DIRECTORY ${_tolvane_stage}/include ${_tolvane_stage}/share/cmake)
  if(NOT EXISTS ${_tolvane_stage}/include/nlohmann)
    file(CREATE_LINK /usr/include/nlohmann ${_tolvane_stage}/include/nlohmann SYMBOLIC)
  endif()
  if(NOT EXISTS ${_tolvane_stage}/share/cmake/nlohmann_json)
    file(CREATE_LINK /usr/share/cmake/nlohmann_json ${_tolvane_stage}/share/cmake/nlohmann_json
         SYMBOLIC)
  endif()
  set(nlohmann_json_DIR ${_tolvane_stage}/share/cmake/nlohmann_json CACHE PATH
      "nlohmann_json package staged for the Windows build")
endif()

# Nothing built here runs on the build machine: test discovery waits for
# ctest, which runs the executables through Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
