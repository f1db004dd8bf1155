# The game as a web page: orvane.html (from web/shell.html), orvane.js, orvane.wasm and
# orvane.data (the content folder, fonts included, mounted at /content).
set_target_properties(orvane PROPERTIES SUFFIX ".html")
# A response file keeps the '$' of the library function names away from every shell on the way.
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.rsp
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
target_link_options(orvane PRIVATE
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/content@/content"
  "@${CMAKE_BINARY_DIR}/web-library-funcs.rsp"
  -sUSE_PTHREADS=1
  -sPTHREAD_POOL_SIZE=4            # the store's checkpoint and the analytics writer start at once
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=256MB
  -sMINIFY_HTML=0                  # Debian's emscripten has no HTML minifier
  -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,ccall
  -sEXPORTED_FUNCTIONS=_main,_orvane_page_hidden,_orvane_page_shown,_orvane_probe,_orvane_probe_saved_text
  -lidbfs.js)
set_property(TARGET orvane APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
# The data file is packed at link time: a changed content file links the page again.
file(GLOB_RECURSE ORVANE_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET orvane APPEND PROPERTY LINK_DEPENDS ${ORVANE_CONTENT_FILES})
# Function names in the wasm, for a browser profiler's samples (tools/web-measure.mjs --profile).
option(ORVANE_WEB_PROFILING "Keep function names in the page's wasm" OFF)
if(ORVANE_WEB_PROFILING)
  target_link_options(orvane PRIVATE --profiling-funcs)
endif()
