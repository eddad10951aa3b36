# The sources of the tests every machine runs as they are: the rules, the records, the settings and
# the platform's portable parts. Linux builds them into its unit tests with the rest; the Windows
# build (under Wine) and the browser build (under node) each make them one program, portable_tests.
# Paths are relative to tests/.
set(KELVARA_PORTABLE_TEST_SOURCES
    app/fish_book_navigation_test.cpp
    app/keyboard_catch_test.cpp
    app/menu_commands_test.cpp
    app/program_test.cpp
    app/settings_test.cpp
    app/spot_dialog_test.cpp
    game/bite_test.cpp
    game/catalogue_test.cpp
    game/fight_test.cpp
    game/lifted_fish_test.cpp
    game/pictures_in_language_test.cpp
    game/rod_and_line_test.cpp
    game/rod_geometry_test.cpp
    game/rod_input_test.cpp
    game/snag_test.cpp
    game/species_test.cpp
    game/start_values_test.cpp
    game/tackle_loss_test.cpp
    platform/file_test.cpp
    platform/frame_scaler_test.cpp
    platform/game_folders_test.cpp
    platform/language_test.cpp
    platform/letterbox_test.cpp
    platform/leading_number_test.cpp
    platform/mixer_test.cpp
    platform/mo_catalogue_test.cpp
    platform/paths_test.cpp
    platform/picture_header_test.cpp
    platform/kit_base_test.cpp
    platform/latched_input_test.cpp
    platform/pad_steering_test.cpp
    platform/play_controls_test.cpp
    platform/profile_file_test.cpp
    platform/shown_frame_test.cpp
    platform/tick_pacer_test.cpp
    platform/wav_file_test.cpp
    records/brought_catch_log_test.cpp
    records/catch_log_durability_test.cpp
    records/catch_log_reading_test.cpp
    records/catch_log_test.cpp
    records/catch_screen_test.cpp
    records/clear_catch_log_test.cpp
    records/cooler_view_test.cpp
    scene/draw_reads_only_test.cpp
    scene/reel_test.cpp
    scene/scenery_fish_test.cpp
    scene/rumble_cues_test.cpp
    scene/sound_cues_test.cpp
    scene/splash_test.cpp
    scene/status_test.cpp
    scene/time_of_day_test.cpp
)
list(TRANSFORM KELVARA_PORTABLE_TEST_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
