# README snippets compiled as written. A C++ block in README.md preceded by
# the line `<!-- snippet: NAME -->` becomes OUTPUT: its #include lines at the
# top, the rest as the body of `void ReadmeSnippet_NAME()` (NAME with '-' as
# '_'), for a test to compile and call.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY
  CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)

function(tolvane_readme_snippet name output)
  file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
  set(marker "<!-- snippet: ${name} -->\n```cpp\n")
  string(FIND "${readme}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README.md has no C++ snippet marked ${name}")
  endif()
  string(LENGTH "${marker}" skip)
  math(EXPR at "${at} + ${skip}")
  string(SUBSTRING "${readme}" ${at} -1 rest)
  string(FIND "${rest}" "```" end)
  string(SUBSTRING "${rest}" 0 ${end} code)
  string(REGEX MATCHALL "#include [^\n]*\n" includes "${code}")
  string(REGEX REPLACE "#include [^\n]*\n" "" body "${code}")
  string(REPLACE ";" "" includes "${includes}")
  string(MAKE_C_IDENTIFIER "${name}" function)
  set(source "// Written from README.md by CMake; edit the README instead.\n${includes}\nvoid ReadmeSnippet_${function}() {\n${body}}\n")
  # Rewritten only when it changed, so a README edit elsewhere rebuilds nothing.
  if(EXISTS ${output})
    file(READ ${output} old)
  endif()
  if(NOT "${old}" STREQUAL "${source}")
    file(WRITE ${output} "${source}")
  endif()
endfunction()
