# The page: the game compiled to WebAssembly with its files preloaded, the page's own script, style
# and sound worklet, the game's faces cut to the characters it draws, its icon, and the licences, all
# in site/ of the build folder: a folder of static files any web host serves.

set(page ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/page)
set(site ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${site})

# The game waits inside its calls (for a tick, an answer, a decoded picture, a kept record) through
# Asyncify: the waits are the page's async calls (EM_ASYNC_JS), which emscripten lists itself.
target_link_options(kelvara PRIVATE
    -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=131072
    -sMODULARIZE=1 -sEXPORT_NAME=KelvaraGame -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=['FS','ENV']"
    -sEXIT_RUNTIME=0
    "SHELL:--preload-file ${KELVARA_ASSETS_DIR}/res@/game/res"
    "SHELL:--preload-file ${KELVARA_ASSETS_DIR}/sound@/game/sound"
    "SHELL:--preload-file ${KELVARA_ASSETS_DIR}/locale@/game/locale"
    "SHELL:--preload-file ${KELVARA_ASSETS_DIR}/background@/game/background"
)
set_target_properties(kelvara PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)
set_property(TARGET kelvara APPEND PROPERTY LINK_DEPENDS
             ${KELVARA_ASSETS_DIR}/res ${KELVARA_ASSETS_DIR}/sound ${KELVARA_ASSETS_DIR}/background)

# The page's own files, copied as they are.
set(page_files index.html kelvara-page.js kelvara.css sound-worklet.js)
set(copied)
foreach(name ${page_files})
    add_custom_command(OUTPUT ${site}/${name}
                       COMMAND ${CMAKE_COMMAND} -E copy ${page}/${name} ${site}/${name}
                       DEPENDS ${page}/${name} VERBATIM)
    list(APPEND copied ${site}/${name})
endforeach()
add_custom_command(OUTPUT ${site}/kelvara.png
                   COMMAND ${CMAKE_COMMAND} -E copy ${KELVARA_ASSETS_DIR}/icons/hicolor/256x256/apps/kelvara.png
                           ${site}/kelvara.png
                   DEPENDS ${KELVARA_ASSETS_DIR}/icons/hicolor/256x256/apps/kelvara.png VERBATIM)
list(APPEND copied ${site}/kelvara.png)

# The two faces the game draws in, cut to its characters (python3-fonttools, python3-brotli).
set(KELVARA_GOTHIC_FACE /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf CACHE FILEPATH "IPAGothic")
set(KELVARA_MINCHO_FACE /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf CACHE FILEPATH "IPAMincho")
find_program(KELVARA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
file(GLOB catalogues CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
add_custom_command(
    OUTPUT ${site}/fonts/ipag.woff2 ${site}/fonts/ipam.woff2 ${site}/fonts/characters.txt
    COMMAND ${KELVARA_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web/cut_fonts.py ${site}/fonts ${PROJECT_SOURCE_DIR}/src
            ${catalogues} -- ${KELVARA_GOTHIC_FACE} ${KELVARA_MINCHO_FACE}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/cut_fonts.py ${text_sources} ${catalogues}
    COMMENT "Cutting the web fonts to the game's characters" VERBATIM)
list(APPEND copied ${site}/fonts/ipag.woff2 ${site}/fonts/ipam.woff2)

add_custom_target(page_files ALL DEPENDS ${copied})
add_dependencies(kelvara page_files)
