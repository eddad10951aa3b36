#include "app/program.h"

#include "app/menu_commands.h"
#include "app/resources.h"
#include "app/settings.h"
#include "app/spot_dialog.h"
#include "platform/letterbox.h"
#include "platform/profile_file.h"
#include "records/catch_log.h"
#include "records/book_screen.h"
#include "records/catch_screen.h"
#include "records/journal.h"
#include "scene/fishing_frame.h"

namespace kelvara {

int Program::start() {
    // A desktop too low for the whole screen gets a smaller window.
    if (const double k = start_scale_for_desktop(kit.desktop_height()); k != 1.0) kit.set_window_scale(k, k);
    kit.set_window_title(window_title);
    kit.set_window_icon(window_icon_id);
    kit.allow_window_resize(1, 1);
    kit.attach_menu(main_menu(), [this](int command) {
        if (!closing_ && on_menu_command(kit, globals, command) == MenuResult::close) closing_ = true;
        marks_.show(kit, globals);
    });
    if (kit.kit_init() == -1) return -1;

    remove_leftover_writes(settings_file(kit));
    load_settings(kit, globals);
    start_journal(kit);
    marks_.show(kit, globals);
    kit.set_draw_target(back_buffer);
    game.load(kit);
    sounds.load();
    kit.create_spot_dialog(spot_dialog_resource(), [this](int control) {
        spot_dialog_proc(kit, globals, control);
        marks_.show(kit, globals);
    });

    globals.background_name =
        read_profile_string(settings_file(kit), "FishingPoint", "background", "sea.jpg",
                            GameGlobals::max_background_name);
    load_spot_picture(kit, globals);
    assign_water_depth(kit, globals);
    return 0;
}

PassEnd Program::run_pass() {
    const PassEnd end = show_one_screen(kit.read_tick_input());
    // What the keys read after the frame was shown changed takes its marks along at once.
    marks_.show(kit, globals);
    return end;
}

PassEnd Program::show_one_screen(TickInput in) {
    GameGlobals& g = globals;
    // The Escape that left the book goes back, and no further, until it is let go.
    if (escape_spent_) {
        if (!in.escape) escape_spent_ = false;
        in.escape = false;
    }
    const bool shift_pressed = in.left_shift && !shift_held_;
    const bool clicked = (in.buttons & button::left) != 0 && (buttons_held_ & button::left) == 0;
    shift_held_ = in.left_shift;
    buttons_held_ = in.buttons;
    if (g.book_open != 1) book_shown_ = false;

    if (g.catch_screen_open != 0 || g.cooler_view_open != 0 || g.book_open != 0) {
        // The wheel does nothing here: its notches (and those the keys or a pad give) belong to
        // nobody, and the rod comes back as it was left, however far the wheel spun meanwhile.
        if (g.catch_screen_open == 1) {
            kit.clear_screen();
            draw_catch_screen(kit, game);
            sounds.full_screen(g);
            rumbles.full_screen(g);
            present();
            // Space wins when both keys are held: the cooler does not open.
            if (in.space) {
                keep_catch_and_close(kit, globals);
                return PassEnd::go_on;
            }
            if (in.left_shift) {
                keep_catch_and_close(kit, globals);
                g.cooler_view_open = 1;
                return PassEnd::go_on;
            }
        } else if (g.book_open == 1) {
            if (show_book(in)) {
                g.book_open = 0;
                book_shown_ = false;
                escape_spent_ = in.escape;
            }
            // Escape goes back from the book; it never ends the game from there.
            return PassEnd::go_on;
        } else if (g.cooler_view_open == 1) {
            cooler.update(kit, globals);
            kit.clear_screen();
            if (g.cooler_view_open == 1) draw_cooler_view(kit, game, cooler);
            sounds.full_screen(g);
            rumbles.full_screen(g);
            present();
            if (in.space) {
                g.cooler_view_open = 0;
                return PassEnd::go_on;
            }
            // The book opens over the cooler, by its card or by left Shift (a pad's Y) pressed here.
            if (g.cooler_view_open == 1 &&
                (shift_pressed || (clicked && cooler_book_button.contains(in.pointer_x, in.pointer_y)))) {
                g.book_open = 1;
                return PassEnd::go_on;
            }
        }
    } else {
        sounds.before_fishing_frame(game);
        rumbles.before_fishing_frame(game);
        game.update_fishing_frame(in, kit);
        sounds.after_fishing_frame(game, in);
        rumbles.after_fishing_frame(game);
        kit.clear_screen();
        draw_fishing_frame(kit, game);
        present();
    }
    return in.escape ? PassEnd::escape : PassEnd::go_on;
}

bool Program::show_book(const TickInput& in) {
    if (!book_shown_) {
        // What the journal gained since the book was last open is read as it opens.
        journal.refresh(kit);
        book.opened(in);
        book_shown_ = true;
    }
    const bool leave = book.take_input(in);
    kit.clear_screen();
    draw_fish_book(kit, game, journal.summary(), book.page(), day_number(kit.local_date_time()));
    sounds.full_screen(globals);
    rumbles.full_screen(globals);
    present();
    return leave;
}

void Program::present() {
    marks_.show(kit, globals);
    kit.present();
}

void Program::save_and_record() {
    save_settings(kit, globals);
    if (globals.catch_screen_open == 1) record_catch(kit, globals);
}

void Program::shut_down() {
    kit.destroy_spot_dialog();
    kit.kit_end();
}

int Program::run() {
    if (start() == -1) return -1;
    while (kit.pump_messages() == 0 && !closing_) {
        if (run_pass() == PassEnd::escape) {
            // Needed only on this way out: the close command has already saved and recorded inside
            // the pump.
            save_and_record();
            break;
        }
    }
    shut_down();
    return 0;
}

}  // namespace kelvara
