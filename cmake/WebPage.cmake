# The browser build's page: contrail.js, contrail.wasm and contrail.data (the game's data files and
# its font) next to our own index.html, in the build folder, ready for any static web server.

target_sources(contrail PRIVATE ${CMAKE_SOURCE_DIR}/src/app/WebRunner.cpp)
set(_web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS ${_web_font})
  message(FATAL_ERROR "${_web_font} is missing (Debian package fonts-dejavu-core)")
endif()
target_link_options(contrail PRIVATE
  -fexceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # htons and ntohs: emscripten 3.1.6's socket library needs them and does not pull them in itself.
  -sEXPORTED_FUNCTIONS=_main,_contrail_page_hidden,_contrail_input,_htons,_ntohs
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS
  # SDL's audio calls these from its JavaScript; the second resumes sound on the first tap or key.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${_web_font}@${_web_font}"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/README.md")
set_target_properties(contrail PROPERTIES SUFFIX ".js")
# The page's files are copied when the game links, so a change to them links it again.
set(_web_page_files index.html page.js page.css manifest.webmanifest)
set(_web_icons icons/icon-192.png icons/icon-512.png icons/apple-touch-icon.png)
list(TRANSFORM _web_page_files PREPEND ${CMAKE_SOURCE_DIR}/web/ OUTPUT_VARIABLE _web_page_paths)
list(TRANSFORM _web_icons PREPEND ${CMAKE_SOURCE_DIR}/web/ OUTPUT_VARIABLE _web_icon_paths)
set_property(TARGET contrail APPEND PROPERTY LINK_DEPENDS ${_web_page_paths} ${_web_icon_paths}
  ${CMAKE_SOURCE_DIR}/web/library-functions.json ${CMAKE_SOURCE_DIR}/web/service-worker.js
  ${CMAKE_SOURCE_DIR}/web/offline-files.py)
# The data files are packed into contrail.data when the game links, so a changed, new or removed
# one links it again.
file(GLOB_RECURSE _web_asset_paths CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET contrail APPEND PROPERTY LINK_DEPENDS ${_web_asset_paths})
# Then the service worker, with the hash of every file the page is made of (see service-worker.js).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(TARGET contrail POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_web_page_paths} $<TARGET_FILE_DIR:contrail>
  COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:contrail>/icons
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_web_icon_paths} $<TARGET_FILE_DIR:contrail>/icons
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/offline-files.py ${CMAKE_SOURCE_DIR}/web/service-worker.js
          $<TARGET_FILE_DIR:contrail>)
