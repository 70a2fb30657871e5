# README snippets compiled as written. With tolvane_readme_snippet, a C++
# block in README.md preceded by the line `<!-- snippet: NAME -->` becomes
# OUTPUT: its #include lines at the top, the rest as the body of
# `void ReadmeSnippet_NAME()` (NAME with '-' as '_'), for a test to compile
# and call. tolvane_readme_block hands out any marked block as it stands.
# Also included by cmake -P scripts, which read the blocks as they run.
set(TOLVANE_README ${CMAKE_CURRENT_LIST_DIR}/../README.md)
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY
    CMAKE_CONFIGURE_DEPENDS ${TOLVANE_README})
endif()

# The text of the block of the given fence language (cpp, cmake, ...) marked
# <!-- snippet: NAME --> in README.md, into the variable out.
function(tolvane_readme_block name language out)
  file(READ ${TOLVANE_README} readme)
  set(marker "<!-- snippet: ${name} -->\n```${language}\n")
  string(FIND "${readme}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "README.md has no ${language} snippet marked ${name}")
  endif()
  string(LENGTH "${marker}" skip)
  math(EXPR at "${at} + ${skip}")
  string(SUBSTRING "${readme}" ${at} -1 rest)
  string(FIND "${rest}" "```" end)
  string(SUBSTRING "${rest}" 0 ${end} code)
  set(${out} "${code}" PARENT_SCOPE)
endfunction()

# Writes content to output unless it already holds it, so a README edit
# elsewhere rebuilds nothing.
function(tolvane_write_if_changed output content)
  if(EXISTS ${output})
    file(READ ${output} old)
  endif()
  if(NOT "${old}" STREQUAL "${content}")
    file(WRITE ${output} "${content}")
  endif()
endfunction()

function(tolvane_readme_snippet name output)
  tolvane_readme_block(${name} cpp code)
  string(REGEX MATCHALL "#include [^\n]*\n" includes "${code}")
  string(REGEX REPLACE "#include [^\n]*\n" "" body "${code}")
  string(REPLACE ";" "" includes "${includes}")
  string(MAKE_C_IDENTIFIER "${name}" function)
  tolvane_write_if_changed(${output} "// Written from README.md by CMake; edit the README instead.\n${includes}\nvoid ReadmeSnippet_${function}() {\n${body}}\n")
  # Its own unit where test files are batched, so its #include lines are
  # shown to be enough.
  set_source_files_properties(${output} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
