# The WebAssembly build (scripts/web.sh, docs/web-build.md): the same core,
# console, picture import, balance report and tools, compiled with
# emscripten. What a native build makes from the data (the skill files, the
# pictures, music and sounds) is taken from a native build, so both builds
# play on the very same files.

set(KESTRAVA_NATIVE_BUILD "" CACHE PATH "A native build of the game: its data folder is copied, and its programs are what the web build is compared with")
if(NOT KESTRAVA_NATIVE_BUILD OR NOT IS_DIRECTORY "${KESTRAVA_NATIVE_BUILD}/share/kestrava/Skill")
  message(FATAL_ERROR "KESTRAVA_NATIVE_BUILD must name a native build that has made the game's data (share/kestrava)")
endif()

# C++ exceptions are caught as on the desktop, but only the console and the
# monkey catch any (the console reports a refused command by one): they
# alone are compiled to catch them (kestrava_web_exceptions, at the end of
# the top-level CMakeLists.txt). The core catches none, and every call that
# may throw costs a trip through JavaScript in code compiled for catching:
# without it, the core plays about a third faster.
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
function(kestrava_web_exceptions)
  foreach(target kestrava_console_lib kestrava-console kestrava_monkey_lib kestrava-monkey)
    set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS -fexceptions)
  endforeach()
endfunction()

# Every program is one .js file for Node holding its WebAssembly, reading
# and writing the real file system through Node's, with its exit status,
# but those made with kestrava_web_memfs (in memory) or kestrava_web_page
# (for a browser). Those on Node's file system also have Node answer a
# missing file without building an error (node_stat.js).
set(kestrava_for_node $<NOT:$<BOOL:$<TARGET_PROPERTY:KESTRAVA_WEB_PAGE>>>)
set(kestrava_on_node_files $<AND:${kestrava_for_node},$<NOT:$<BOOL:$<TARGET_PROPERTY:KESTRAVA_WEB_MEMFS>>>>)
add_link_options($<${kestrava_for_node}:-sSINGLE_FILE=1> $<${kestrava_for_node}:-sEXIT_RUNTIME=1>
                 $<${kestrava_for_node}:-sENVIRONMENT=node>
                 $<${kestrava_on_node_files}:-sNODERAWFS=1>
                 $<${kestrava_on_node_files}:--post-js=${CMAKE_CURRENT_LIST_DIR}/node_stat.js>)

# The WebAssembly of a page: for browsers, its files in memory.
function(kestrava_web_page target)
  set_target_properties(${target} PROPERTIES KESTRAVA_WEB_PAGE ON)
  target_link_options(${target} PRIVATE -sENVIRONMENT=web)
  kestrava_web_memfs(${target})
endfunction()

# A program that keeps its files in emscripten's in-memory file system, as
# in a browser, with the fix of its rename (memfs_rename.js).
function(kestrava_web_memfs target)
  set_target_properties(${target} PROPERTIES KESTRAVA_WEB_MEMFS ON)
  target_link_options(${target} PRIVATE "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/cmake/memfs_rename.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/memfs_rename.js)
endfunction()

# The data folder beside bin/, as in a native build: programs find it from
# where their .js file is.
add_custom_target(kestrava_web_data ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KESTRAVA_NATIVE_BUILD}/share/kestrava ${KESTRAVA_DATA_OUT}
  COMMENT "Copying the game's data from ${KESTRAVA_NATIVE_BUILD}")
