# Link settings of the browser build's game module (icetag.js + icetag.wasm + icetag.data).
# The page (web/) starts it by hand (callMain) once stored progress is loaded from IndexedDB.
set(ICETAG_FONT_DIR /usr/share/fonts/truetype/dejavu)
target_link_options(icetag PRIVATE
  -fwasm-exceptions -mtail-call
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS']"
  # SDL's browser audio calls these from its JavaScript.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/web-library-funcs.json"
  -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${ICETAG_FONT_DIR}/DejaVuSans.ttf@${ICETAG_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${ICETAG_FONT_DIR}/DejaVuSans-Bold.ttf@${ICETAG_FONT_DIR}/DejaVuSans-Bold.ttf")
set_target_properties(icetag PROPERTIES SUFFIX ".js")
# Relink when the packed content changes.
file(GLOB_RECURSE ICETAG_PACKED_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET icetag APPEND PROPERTY LINK_DEPENDS ${ICETAG_PACKED_ASSETS})
