# The game folder of a Linux build (KELVARA_ASSETS_DIR): the pictures, sounds, catalogues and fishing
# spots the Windows and browser builds take as they are, so every machine ships the same ones. The
# configuration stops, naming the script that makes them, while one of them is missing.
function(kelvara_require_linux_assets making_script)
    set(KELVARA_ASSETS_DIR ${PROJECT_SOURCE_DIR}/build/game CACHE PATH
        "The game folder of a Linux build whose pictures, sounds and catalogues this build takes")
    foreach(folder res sound locale background)
        if(NOT IS_DIRECTORY ${KELVARA_ASSETS_DIR}/${folder})
            message(FATAL_ERROR "${KELVARA_ASSETS_DIR}/${folder} is missing: build the pictures, sounds and "
                                "catalogues of the Linux build first (${making_script} does)")
        endif()
    endforeach()
endfunction()
