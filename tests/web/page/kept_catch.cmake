# The kept catch (kept_catch_test.py) is played on the game that shows the test its state
# (kept_catch_page.cpp): the game's libraries and files, linked as the game is
# (kelvara_page_program, in src/platform/web/page.cmake), in a folder of its own, kept-catch/, that
# the test serves inside the game's site, so that both are of one origin and share the records,
# while nothing of it reaches the game's site or its zip.
set(kept_catch_folder ${CMAKE_CURRENT_BINARY_DIR}/kept-catch)
add_executable(kept_catch kept_catch_page.cpp ${PROJECT_SOURCE_DIR}/src/app/page_transfers.cpp)
target_link_libraries(kept_catch PRIVATE kelvara_core kelvara_web)
kelvara_page_program(kept_catch FILES res sound locale background)
set_target_properties(kept_catch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${kept_catch_folder}
                                            OUTPUT_NAME kept-catch SUFFIX .js)
# Its page, with the page's own scripts beside it (the sound worklet is loaded from the page's folder).
add_custom_command(OUTPUT ${kept_catch_folder}/index.html
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/kept_catch.html
                           ${kept_catch_folder}/index.html
                   DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/kept_catch.html VERBATIM)
set(kept_catch_files ${kept_catch_folder}/index.html)
foreach(name kelvara-page.js sound-worklet.js)
    set(from ${PROJECT_SOURCE_DIR}/src/platform/web/page/${name})
    add_custom_command(OUTPUT ${kept_catch_folder}/${name}
                       COMMAND ${CMAKE_COMMAND} -E copy ${from} ${kept_catch_folder}/${name}
                       DEPENDS ${from} VERBATIM)
    list(APPEND kept_catch_files ${kept_catch_folder}/${name})
endforeach()
add_custom_target(kept_catch_page ALL DEPENDS ${kept_catch_files})
add_dependencies(kept_catch kept_catch_page)
set_property(TEST web.page.kept_catch APPEND PROPERTY ENVIRONMENT "KELVARA_KEPT_CATCH=${kept_catch_folder}")
