# The browser killed while the game's writers keep records (killed_browser_test.py). Its writer is the
# desktops' (faults/killed_writer.h) built as a second program of the page: the same libraries, the
# page's records store among them, linked as the game is (kelvara_page_program, in
# src/platform/web/page.cmake) but with no game files, and run by the page's own script from a site
# of its own, writer-site/, so that nothing of it reaches the game's site or its zip.
set(writer_site ${CMAKE_CURRENT_BINARY_DIR}/writer-site)
set(tests ${PROJECT_SOURCE_DIR}/tests)
add_executable(killed_writer
    killed_writer_page.cpp
    ${tests}/faults/fault_tools.cpp
    ${tests}/faults/killed_writer.cpp
    ${tests}/support/web/made_pictures.cpp
)
target_include_directories(killed_writer PRIVATE ${tests})
target_link_libraries(killed_writer PRIVATE kelvara_core)
kelvara_page_program(killed_writer)
set_target_properties(killed_writer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${writer_site}
                                               OUTPUT_NAME killed-writer SUFFIX .js)

set(writer_files)
foreach(from ${CMAKE_CURRENT_SOURCE_DIR}/writer.html ${PROJECT_SOURCE_DIR}/src/platform/web/page/kelvara-page.js)
    get_filename_component(name ${from} NAME)
    add_custom_command(OUTPUT ${writer_site}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${from} ${writer_site}/${name}
                       DEPENDS ${from} VERBATIM)
    list(APPEND writer_files ${writer_site}/${name})
endforeach()
add_custom_target(killed_writer_site ALL DEPENDS ${writer_files})
add_dependencies(killed_writer killed_writer_site)

add_test(NAME web.page.killed_browser
         COMMAND ${KELVARA_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/killed_browser_test.py ${writer_site})
set_tests_properties(web.page.killed_browser PROPERTIES LABELS page)
