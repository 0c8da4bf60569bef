# The browser build (emcmake): the C libraries come from tools/web/build-deps.sh in
# FM_WEB_PREFIX, fmt and nlohmann_json are the system's headers (fmt header-only), and the
# imported targets carry the names the native build gets from pkg-config.
set(FM_WEB_PREFIX "" CACHE PATH "Where tools/web/build-deps.sh put the browser libraries")
if(NOT EXISTS ${FM_WEB_PREFIX}/.done)
  message(FATAL_ERROR "no browser libraries in '${FM_WEB_PREFIX}': run tools/web/build-deps.sh")
endif()

# Headers that libc++ 13 lacks (<coroutine>) and the system's header-only libraries, kept
# apart from /usr/include so none of the host's C library headers leak in.
set(fm_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${fm_web_include})
foreach(dir fmt nlohmann)
  if(NOT EXISTS ${fm_web_include}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${fm_web_include}/${dir} SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/tools/web/compat ${fm_web_include})
# Debian's clang 14 resumes a handle returned by await_suspend only with tail calls.
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)

# emcc's JavaScript steps need Debian's node modules, which a node from elsewhere does not
# look in.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

function(fm_web_lib name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
    "${FM_WEB_PREFIX}/include/SDL2;${FM_WEB_PREFIX}/include")
  set(libs)
  foreach(l ${ARGN})
    list(APPEND libs ${FM_WEB_PREFIX}/lib/lib${l}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()
fm_web_lib(PkgConfig::SDL2 SDL2)
fm_web_lib(PkgConfig::SDL2_TTF SDL2_ttf freetype)
fm_web_lib(PkgConfig::SDL2_IMAGE SDL2_image)
fm_web_lib(PkgConfig::SDL2_MIXER SDL2_mixer)
fm_web_lib(PkgConfig::SQLITE3 sqlite3)
fm_web_lib(PkgConfig::FONTCONFIG)  # the browser build ships its font; no lookup
add_library(fmt::fmt INTERFACE IMPORTED GLOBAL)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The page's program: fishmerge.js + .wasm + .data (the content and fonts staged by
# tools/web/prepare_content.py in FM_WEB_STAGE, mounted at / in the page's file system).
set(FM_WEB_STAGE "" CACHE PATH "The prepared content and fonts the page preloads")
function(fm_web_app target)
  set(exports "['_main','_fm_node_json','_fm_save_text','_fm_suspend','_fm_picked_file']")
  # Audio starts only with these (given in a file: a "$" does not survive the shell).
  file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json
    "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=${exports}"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','addRunDependency','removeRunDependency']"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json
    --pre-js ${CMAKE_SOURCE_DIR}/tools/web/pre.js
    --preload-file ${FM_WEB_STAGE}@/)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/tools/web/pre.js ${FM_WEB_STAGE}/.stamp)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
