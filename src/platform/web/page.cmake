# The page: the game compiled to WebAssembly with its files preloaded, the page's own script, style
# and sound worklet, the game's faces cut to the characters it draws, its icon, and the licences, all
# in site/ of the build folder: a folder of static files any web host serves.

set(page ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/page)
set(site ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${site})

# A program of the page: the game, or a test's or benchmark's program run by the same page script.
# It waits inside its calls (for a tick, an answer, a decoded picture, a kept record) through
# Asyncify: the waits are the page's async calls (EM_ASYNC_JS), which emscripten lists itself. Its
# module is made by KelvaraGame(), as the page script calls it. `FILES` are folders of the Linux
# build's game folder preloaded into /game.
function(kelvara_page_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FILES")
    target_link_options(${target} PRIVATE
        -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=131072
        -sMODULARIZE=1 -sEXPORT_NAME=KelvaraGame -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
        -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=['FS','ENV']"
        -sEXIT_RUNTIME=0)
    foreach(folder ${arg_FILES})
        target_link_options(${target} PRIVATE "SHELL:--preload-file ${KELVARA_ASSETS_DIR}/${folder}@/game/${folder}")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${KELVARA_ASSETS_DIR}/${folder})
    endforeach()
endfunction()

kelvara_page_program(kelvara FILES res sound locale background)
set_target_properties(kelvara PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)

# The page's own files, copied as they are, and the licences.
set(copied)
function(kelvara_page_file from to)
    add_custom_command(OUTPUT ${site}/${to} COMMAND ${CMAKE_COMMAND} -E copy ${from} ${site}/${to}
                       DEPENDS ${from} VERBATIM)
    set(copied ${copied} ${site}/${to} PARENT_SCOPE)
endfunction()
foreach(name index.html kelvara-page.js kelvara.css sound-worklet.js manifest.webmanifest LICENSE.txt)
    kelvara_page_file(${page}/${name} ${name})
endforeach()
kelvara_page_file(${KELVARA_ASSETS_DIR}/icons/hicolor/256x256/apps/kelvara.png kelvara.png)
set(KELVARA_IPA_FONT_LICENSE /usr/share/doc/fonts-ipafont-gothic/copyright CACHE FILEPATH
    "The IPA Font License, shipped beside the faces")
kelvara_page_file(${KELVARA_IPA_FONT_LICENSE} fonts/IPA_Font_License.txt)

# The two faces the game draws in, cut to its characters (python3-fonttools, python3-brotli).
set(KELVARA_GOTHIC_FACE /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf CACHE FILEPATH "IPAGothic")
set(KELVARA_MINCHO_FACE /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf CACHE FILEPATH "IPAMincho")
find_program(KELVARA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
file(GLOB catalogues CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
add_custom_command(
    OUTPUT ${site}/fonts/ipag.woff2 ${site}/fonts/ipam.woff2 ${CMAKE_BINARY_DIR}/font_characters.txt
    COMMAND ${KELVARA_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web/cut_fonts.py ${site}/fonts
            ${CMAKE_BINARY_DIR}/font_characters.txt ${PROJECT_SOURCE_DIR}/src
            ${catalogues} -- ${KELVARA_GOTHIC_FACE} ${KELVARA_MINCHO_FACE}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/cut_fonts.py ${text_sources} ${catalogues}
    COMMENT "Cutting the web fonts to the game's characters" VERBATIM)
list(APPEND copied ${site}/fonts/ipag.woff2 ${site}/fonts/ipam.woff2)

add_custom_target(page_files ALL DEPENDS ${copied})
add_dependencies(kelvara page_files)

# The service worker lists every file of the site, and is named by what they hold.
add_custom_command(
    OUTPUT ${site}/service-worker.js
    COMMAND ${KELVARA_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web/make_offline.py ${site} ${page}/service-worker.js.in
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/make_offline.py ${page}/service-worker.js.in ${copied}
            $<TARGET_FILE:kelvara>
    COMMENT "Listing the site's files for playing offline" VERBATIM)
add_custom_target(offline_files ALL DEPENDS ${site}/service-worker.js)
add_dependencies(offline_files kelvara page_files)

# The site as one zip, a folder of static files: cmake --build <folder> --target web_zip.
set(KELVARA_WEB_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE PATH "Where the page's zip is written")
set(zip_name kelvara-${PROJECT_VERSION}-web)
add_custom_target(web_zip
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${site} ${CMAKE_BINARY_DIR}/zip/${zip_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KELVARA_WEB_DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip
            ${CMAKE_COMMAND} -E tar cf ${KELVARA_WEB_DIST_DIR}/${zip_name}.zip --format=zip ${zip_name}
    DEPENDS offline_files
    COMMENT "Packing ${zip_name}.zip" VERBATIM)
