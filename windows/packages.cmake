# Makes the Windows packages from the built game folder (cmake -P, run by the `packages` target):
#   <dist>/kelvara-<version>-windows-x64.zip   the portable game folder, "Kelvara/"
#   <dist>/kelvara-<version>-setup.exe         the installer
# Only the game's own parts are packed: records a test run left in the game folder never are.
foreach(name GAME_DIR DIST VERSION ICON LICENSE NSIS_SCRIPT MAKENSIS ZIP)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "packages.cmake needs -D${name}=...")
    endif()
endforeach()

set(stage ${DIST}/stage/Kelvara)
file(REMOVE_RECURSE ${DIST})
file(MAKE_DIRECTORY ${stage})
file(COPY ${GAME_DIR}/kelvara.exe DESTINATION ${stage})
foreach(folder res sound locale background fonts)
    file(COPY ${GAME_DIR}/${folder} DESTINATION ${stage})
endforeach()
file(COPY ${LICENSE} DESTINATION ${stage})

# The uninstaller's list: every installed file, then every folder deepest first.
file(GLOB_RECURSE files RELATIVE ${stage} LIST_DIRECTORIES false ${stage}/*)
file(GLOB_RECURSE folders RELATIVE ${stage} LIST_DIRECTORIES true ${stage}/*)
list(REMOVE_ITEM folders ${files})
list(SORT files)
list(SORT folders ORDER DESCENDING)
set(removals "")
foreach(file IN LISTS files)
    string(REPLACE "/" "\\" file "${file}")
    string(APPEND removals "  Delete \"$INSTDIR\\${file}\"\n")
endforeach()
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" folder "${folder}")
    string(APPEND removals "  RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
file(WRITE ${DIST}/installed_files.nsh "${removals}")

set(zip ${DIST}/kelvara-${VERSION}-windows-x64.zip)
execute_process(COMMAND ${ZIP} -q -r -X ${zip} Kelvara WORKING_DIRECTORY ${DIST}/stage RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "zip failed")
endif()

set(setup ${DIST}/kelvara-${VERSION}-setup.exe)
execute_process(COMMAND ${MAKENSIS} -V2 -DVERSION=${VERSION} -DSTAGE=${stage} -DFILES=${DIST}/installed_files.nsh
                        -DICON=${ICON} -DOUTFILE=${setup} ${NSIS_SCRIPT}
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "makensis failed")
endif()
message(STATUS "Packages: ${zip} ${setup}")
