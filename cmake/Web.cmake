# The web build (scripts/web-build configures it with Debian's emcmake): the same targets as the
# desktop's, on libraries built from Debian's sources by scripts/web-libs into GLYPHICA_WEB_SYSROOT.
set(GLYPHICA_WEB_SYSROOT "" CACHE PATH "The libraries built by scripts/web-libs (include/, lib/)")
if(NOT IS_DIRECTORY "${GLYPHICA_WEB_SYSROOT}/lib")
  message(FATAL_ERROR "GLYPHICA_WEB_SYSROOT must name the folder scripts/web-libs prints")
endif()

# Exceptions are caught (the JSON reader, the settings records), so every object is built for it.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# web-libs' libraries as the targets the desktop build finds with pkg-config and CMake's modules.
function(glyphica_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(archives ${ARGN})
  list(TRANSFORM archives PREPEND "${GLYPHICA_WEB_SYSROOT}/lib/lib")
  list(TRANSFORM archives APPEND ".a")
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                        "${GLYPHICA_WEB_SYSROOT}/include;${GLYPHICA_WEB_SYSROOT}/include/SDL2"
                        INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()
glyphica_web_library(PkgConfig::SDL2 SDL2_ttf SDL2_image freetype SDL2)
glyphica_web_library(PkgConfig::UTF8PROC utf8proc)
glyphica_web_library(PkgConfig::FREETYPE freetype)
glyphica_web_library(SQLite::SQLite3 sqlite3)
glyphica_web_library(OpenSSL::Crypto crypto)
glyphica_web_library(nlohmann_json::nlohmann_json)
# The browser has no threads here: the engine's locks are plain calls and nothing starts a thread.
add_library(Threads::Threads INTERFACE IMPORTED)
target_compile_definitions(PkgConfig::UTF8PROC INTERFACE UTF8PROC_STATIC)
# The desktop's sd-bus and libcurl have no place in a page.
add_library(PkgConfig::SYSTEMD INTERFACE IMPORTED)
add_library(CURL::libcurl INTERFACE IMPORTED)

# The desktop's forms of what src/platform/web/ and src/app/web/ do the browser's way.
set(GLYPHICA_DESKTOP_ONLY
    platform/CurlLibrary platform/HttpServiceCurl platform/DesktopAmplitudeClient platform/DesktopBrowser
    platform/DesktopNetworkReachability platform/DesktopNotifications platform/DesktopAppearanceSettings platform/SessionBus
    platform/SdBusLibrary platform/JsonLinesWriterFiles
    app/main app/DesktopFrontEnd app/RendererChoice app/IsolatedCall app/SdlModule app/SdlModuleEntry)
set(GLYPHICA_MAIN src/app/web/WebMain.cpp)
set(GLYPHICA_ASSETS_DIR /assets)

# The emscripten library functions called from JavaScript that the build cannot see calling
# them: SDL's own (the audio context resumed at the first touch, and callbacks), and the
# platform's EM_JS code (strings handed to C++). In a file: the names begin with a dollar
# sign, which the build would take for its own.
set(GLYPHICA_WEB_LIBRARY_FUNCTIONS "${CMAKE_SOURCE_DIR}/cmake/WebLibraryFunctions.json")

# The page's files in <build>/site: the program (glyphica.js, glyphica.wasm), the packed
# assets (glyphica.data), their sizes (files.json) and web/'s page, manifest, service worker
# and icon.
function(glyphica_web_page target)
  set(site "${CMAKE_BINARY_DIR}/site")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}" SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=0
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sMAX_WEBGL_VERSION=1
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${GLYPHICA_WEB_LIBRARY_FUNCTIONS}"
    -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets")
  file(GLOB page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} "${site}"
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -P "${CMAKE_SOURCE_DIR}/cmake/WebFiles.cmake"
    COMMENT "The page around the program")
  # The packed assets are part of the link: a changed asset links again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
endfunction()

# The floating-point std::to_chars and std::from_chars the web build's C++ library lacks.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/FloatCharconv.h")

# The web build's test programs: the floating-point text conversions above, checked under
# Node (tests/web/charconv.test.mjs), and the page's reading of web addresses, checked in
# chromium (tests/web/address.test.mjs) as one file a page takes as its script.
function(glyphica_web_test_programs)
  add_executable(web_charconv_test "${CMAKE_SOURCE_DIR}/tests/web/FloatCharconvTest.cpp")
  target_link_options(web_charconv_test PRIVATE -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1)
  add_executable(web_address_test "${CMAKE_SOURCE_DIR}/tests/web/WebAddressTest.cpp")
  target_include_directories(web_address_test PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(web_address_test PRIVATE glyphica_platform)
  target_link_options(web_address_test PRIVATE -sENVIRONMENT=web -sSINGLE_FILE=1
                      "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${GLYPHICA_WEB_LIBRARY_FUNCTIONS}")
endfunction()
