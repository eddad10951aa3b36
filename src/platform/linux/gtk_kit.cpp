#include "platform/linux/gtk_kit.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/language.h"
#include "platform/linux/cairo_ptr.h"
#include "platform/linux/sdl_pads.h"
#include "platform/linux/sound_output.h"
#include "platform/paths.h"
#include "platform/shown_frame.h"

namespace kelvara {

struct GtkKit::Widgets {
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;
    GtkWidget* menu_bar = nullptr;
    std::map<int, GtkCheckMenuItem*> check_items;
    GtkWidget* dialog = nullptr;
    GtkListStore* spots = nullptr;
    GtkWidget* spot_view = nullptr;
    ShownFrame shown;                     // the frame at the window's size, as last shown
    SurfacePtr on_window;                 // the same, where the window system reads it
    bool fullscreen = false;
};

namespace {

// The window icon painted with the other pictures.
constexpr std::string_view icon_file = "res\\icon.png";

// Key codes of the game from GDK key values; left and right modifiers are told apart.
int game_key(guint keyval) {
    switch (keyval) {
        case GDK_KEY_Escape: return key::escape;
        case GDK_KEY_Control_L: return key::left_ctrl;
        case GDK_KEY_Shift_L: return key::left_shift;
        case GDK_KEY_space: return key::space;
        case GDK_KEY_Up: case GDK_KEY_KP_Up: return key::up;
        case GDK_KEY_Down: case GDK_KEY_KP_Down: return key::down;
        case GDK_KEY_Left: case GDK_KEY_KP_Left: return key::left;
        case GDK_KEY_Right: case GDK_KEY_KP_Right: return key::right;
        case GDK_KEY_q: case GDK_KEY_Q: return key::q;
        case GDK_KEY_a: case GDK_KEY_A: return key::a;
        case GDK_KEY_z: case GDK_KEY_Z: return key::z;
        case GDK_KEY_x: case GDK_KEY_X: return key::x;
        case GDK_KEY_c: case GDK_KEY_C: return key::c;
        default: return 0;
    }
}

int button_bit(guint button) {
    switch (button) {
        case 1: return button::left;
        case 2: return button::middle;
        case 3: return button::right;
        default: return 0;
    }
}

}  // namespace

struct GtkKit::Signals {
    static gboolean draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
        auto* kit = static_cast<GtkKit*>(data);
        Widgets& w = *kit->w_;
        // The picture is kept at the window's size in device pixels, so that it is copied 1:1
        // whatever the desktop's scale; a new size scales the whole frame once.
        const int factor = gtk_widget_get_scale_factor(widget);
        const int width = gtk_widget_get_allocated_width(widget) * factor;
        const int height = gtk_widget_get_allocated_height(widget) * factor;
        if (!w.on_window || width != w.shown.width() || height != w.shown.height()) {
            w.shown.resize(0, 0);
            // A picture the window system reads where it lies (shared memory on X11): the frame
            // is scaled straight into it, and its changed parts reach the screen with no copy.
            w.on_window.reset(gdk_window_create_similar_image_surface(gtk_widget_get_window(widget),
                                                                      CAIRO_FORMAT_RGB24, width, height, 1));
            if (cairo_surface_status(w.on_window.get()) != CAIRO_STATUS_SUCCESS ||
                !cairo_image_surface_get_data(w.on_window.get()))
                w.on_window.reset(
                    cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1)));
            cairo_surface_t* surface = w.on_window.get();
            if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
                cairo_surface_flush(surface);
                w.shown.resize(width, height, cairo_image_surface_get_data(surface),
                               cairo_image_surface_get_stride(surface));
                w.shown.update(kit->canvas().back_buffer());
                cairo_surface_mark_dirty(surface);
            } else {
                w.on_window.reset();
            }
        }
        if (!w.on_window) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_paint(cr);
            return TRUE;
        }
        CairoSaveGuard saved(cr);
        cairo_scale(cr, 1.0 / factor, 1.0 / factor);
        cairo_set_source_surface(cr, w.on_window.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);  // within the clip GTK gives: the part that changed, or was uncovered
        return TRUE;
    }
    static gboolean window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
        static_cast<GtkKit*>(data)->w_->fullscreen = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
        return FALSE;
    }
    static gboolean delete_window(GtkWidget*, GdkEvent*, gpointer data) {
        static_cast<GtkKit*>(data)->window_closed();
        return TRUE;  // the kit destroys the window when the program ends
    }
    static gboolean key(GtkWidget* window, GdkEventKey* event, gpointer data) {
        auto* kit = static_cast<GtkKit*>(data);
        if (event->keyval == GDK_KEY_F11) {
            // Full screen as any desktop game has it: the menu bar stays, the picture letterboxed.
            if (event->type == GDK_KEY_PRESS) {
                if (kit->w_->fullscreen)
                    gtk_window_unfullscreen(GTK_WINDOW(window));
                else
                    gtk_window_fullscreen(GTK_WINDOW(window));
            }
            return TRUE;
        }
        const int code = game_key(event->keyval);
        if (code == 0) return FALSE;
        if (event->type == GDK_KEY_RELEASE) {
            kit->latched_input().release_key(code);
            return TRUE;
        }
        // While the menu bar has the keyboard (F10), its arrows are its own.
        if (gtk_grab_get_current() != nullptr) return FALSE;
        kit->latched_input().press_key(code);
        return TRUE;
    }
    static gboolean focus_out(GtkWidget*, GdkEvent*, gpointer data) {
        auto* kit = static_cast<GtkKit*>(data);
        kit->latched_input().release_all();
        kit->lost_focus_ = true;
        return FALSE;
    }
    static gboolean focus_in(GtkWidget*, GdkEvent*, gpointer data) {
        static_cast<GtkKit*>(data)->lost_focus_ = false;
        return FALSE;
    }
    static gboolean button(GtkWidget*, GdkEventButton* event, gpointer data) {
        auto* kit = static_cast<GtkKit*>(data);
        const int bit = button_bit(event->button);
        // A click quicker than a tick is latched for the next one.
        if (event->type == GDK_BUTTON_PRESS)
            kit->latched_input().press_button(bit);
        else if (event->type == GDK_BUTTON_RELEASE)
            kit->latched_input().release_button(bit);
        return TRUE;
    }
    static gboolean grab_broken(GtkWidget*, GdkEvent*, gpointer data) {
        // Another window took the pointer while a button was down: its release never comes.
        static_cast<GtkKit*>(data)->latched_input().release_button(button::left | button::middle | button::right);
        return FALSE;
    }
    static gboolean scroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
        auto* kit = static_cast<GtkKit*>(data);
        switch (event->direction) {
            case GDK_SCROLL_UP: kit->latched_input().turn_wheel(LatchedInput::wheel_step); break;
            case GDK_SCROLL_DOWN: kit->latched_input().turn_wheel(-LatchedInput::wheel_step); break;
            case GDK_SCROLL_SMOOTH: {
                // Touchpads scroll in fractions of a notch, which add up to notches; what is left
                // below the latch's smallest part waits here for the next scroll.
                kit->smooth_wheel_ -= event->delta_y * LatchedInput::wheel_step;
                if (!std::isfinite(kit->smooth_wheel_)) kit->smooth_wheel_ = 0.0;
                const double whole = std::trunc(std::clamp(kit->smooth_wheel_, -1e9, 1e9));
                kit->latched_input().turn_wheel(static_cast<int>(whole));
                kit->smooth_wheel_ -= whole;
                break;
            }
            default: break;
        }
        return TRUE;
    }
    static void menu_activate(GtkMenuItem* item, gpointer data) {
        auto* kit = static_cast<GtkKit*>(data);
        if (kit->setting_marks_) return;
        if (GTK_IS_CHECK_MENU_ITEM(item)) {
            // GTK has already flipped the mark; the game decides the marks, so put it back first.
            auto* check = GTK_CHECK_MENU_ITEM(item);
            kit->setting_marks_ = true;
            gtk_check_menu_item_set_active(check, !gtk_check_menu_item_get_active(check));
            kit->setting_marks_ = false;
        }
        const int command = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), "kelvara-command"));
        kit->run_menu_command(command, kit->sending_pad_key_);
    }
    static void dialog_response(GtkDialog*, gint response, gpointer data) {
        static_cast<GtkKit*>(data)->press_dialog_button(response);
    }
    static gboolean dialog_delete(GtkWidget*, GdkEvent*, gpointer data) {
        // The close box is the cancel button.
        static_cast<GtkKit*>(data)->press_dialog_button(dialog_cancel);
        return TRUE;
    }
    static void spot_activated(GtkTreeView*, GtkTreePath*, GtkTreeViewColumn*, gpointer data) {
        // Return or a double click: "変更".
        static_cast<GtkKit*>(data)->press_dialog_button(dialog_apply);
    }
};

GtkKit::GtkKit(GameFolders folders)
    : CanvasKit(std::move(folders), executable_path(), seed_from_clock(), Sound::mixed),
      w_(std::make_unique<Widgets>()) {}

GtkKit::~GtkKit() { kit_end(); }

void GtkKit::prepare_process() {
    // Every frame is drawn by our painter in memory; without this, GDK loads the OpenGL driver (about
    // 50 MB with a software renderer) only to pick visuals for GL windows the game never opens.
    // A player's own GDK_GL setting is kept.
    g_setenv("GDK_GL", "disable", FALSE);
}

GtkDisplay::GtkDisplay() : display_open(gtk_init_check(nullptr, nullptr)) {}

int GtkKit::kit_init() {
    if (!display_open) {
        std::fprintf(stderr, "kelvara: cannot open the display; the game needs a graphical desktop "
                             "(is DISPLAY or WAYLAND_DISPLAY set?)\n");
        return -1;
    }
    build_window();
    // SDL is set up on this thread: the pads first, then the sound output, whose opener thread is
    // the only other one that calls SDL, once every hint is set.
    use_pad_reader(std::make_unique<SdlPads>());
    output_ = std::make_unique<SoundOutput>(*mixer());
    return 0;
}

void GtkKit::build_window() {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    w_->window = window;
    gtk_window_set_title(GTK_WINDOW(window), window_title().c_str());
    if (window_icon() != 0) {
        // Without its icon the window still works; the desktop shows its own.
        const std::string icon = game_file(folders(), icon_file);
        GError* error = nullptr;
        if (!gtk_window_set_icon_from_file(GTK_WINDOW(window), icon.c_str(), &error)) g_clear_error(&error);
    }
    gtk_window_set_resizable(GTK_WINDOW(window), resizable());

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    build_menu();
    gtk_box_pack_start(GTK_BOX(box), w_->menu_bar, FALSE, FALSE, 0);

    GtkWidget* area = gtk_drawing_area_new();
    w_->area = area;
    gtk_widget_set_size_request(area, screen_width / 4, screen_height / 4);
    gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                    GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK);
    gtk_box_pack_start(GTK_BOX(box), area, TRUE, TRUE, 0);

    g_signal_connect(area, "draw", G_CALLBACK(Signals::draw), this);
    g_signal_connect(area, "button-press-event", G_CALLBACK(Signals::button), this);
    g_signal_connect(area, "button-release-event", G_CALLBACK(Signals::button), this);
    g_signal_connect(area, "grab-broken-event", G_CALLBACK(Signals::grab_broken), this);
    g_signal_connect(area, "scroll-event", G_CALLBACK(Signals::scroll), this);
    g_signal_connect(window, "key-press-event", G_CALLBACK(Signals::key), this);
    g_signal_connect(window, "key-release-event", G_CALLBACK(Signals::key), this);
    g_signal_connect(window, "focus-out-event", G_CALLBACK(Signals::focus_out), this);
    g_signal_connect(window, "focus-in-event", G_CALLBACK(Signals::focus_in), this);
    g_signal_connect(window, "delete-event", G_CALLBACK(Signals::delete_window), this);
    g_signal_connect(window, "window-state-event", G_CALLBACK(Signals::window_state), this);

    // The picture gets the scaled screen size; the menu bar sits above it.
    int menu_height = 0;
    gtk_widget_show_all(box);
    gtk_widget_get_preferred_height(w_->menu_bar, nullptr, &menu_height);
    const double scale = window_scale();
    gtk_window_set_default_size(GTK_WINDOW(window), static_cast<int>(std::lround(screen_width * scale)),
                                static_cast<int>(std::lround(screen_height * scale)) + menu_height);
    gtk_widget_show_all(window);
}

void GtkKit::build_menu() {
    GtkWidget* bar = gtk_menu_bar_new();
    w_->menu_bar = bar;
    auto add_command = [this](GtkWidget* item, int command) {
        g_object_set_data(G_OBJECT(item), "kelvara-command", GINT_TO_POINTER(command));
        g_signal_connect(item, "activate", G_CALLBACK(Signals::menu_activate), this);
    };
    for (const MenuEntry& entry : menu()) {
        const std::string title = translated(entry.title);
        GtkWidget* top = gtk_menu_item_new_with_label(title.c_str());
        gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
        if (entry.items.empty()) {
            add_command(top, entry.command);
            continue;
        }
        GtkWidget* drop_down = gtk_menu_new();
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), drop_down);
        for (const MenuItem& item : entry.items) {
            const std::string text = translated(item.text);
            GtkWidget* check = gtk_check_menu_item_new_with_label(text.c_str());
            gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(check), marked(item.command));
            add_command(check, item.command);
            gtk_menu_shell_append(GTK_MENU_SHELL(drop_down), check);
            w_->check_items[item.command] = GTK_CHECK_MENU_ITEM(check);
        }
    }
}

void GtkKit::kit_end() {
    // Silent at once; the device itself is closed after the window has gone, as closing may take a
    // moment.
    stop_sounds();
    destroy_spot_dialog();
    if (w_->window) {
        w_->shown.resize(0, 0);  // it kept its picture in on_window
        w_->on_window.reset();
        gtk_widget_destroy(w_->window);
        w_->window = nullptr;
        w_->area = nullptr;
        w_->menu_bar = nullptr;
        w_->check_items.clear();
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    }
    // The opener is done before SDL's subsystems stop.
    output_.reset();
    use_pad_reader(nullptr);
}

void GtkKit::run_window_events() {
    // Bounded, so a flood of events can never hold the game still.
    for (int i = 0; i < 1000 && !closing() && gtk_events_pending(); ++i) gtk_main_iteration_do(FALSE);
    // A menu open has the keyboard and the buttons: nothing is held for the game meanwhile, and a
    // key let go over the menu is not left held.
    if (gtk_grab_get_current() != nullptr) latched_input().release_all();
}

bool GtkKit::window_open() { return w_->window != nullptr; }

namespace {

// A main-loop source that only wakes the loop at its ready time.
gboolean wake_up(GSource*, GSourceFunc, gpointer) { return G_SOURCE_CONTINUE; }
GSourceFuncs wake_up_funcs = {nullptr, nullptr, wake_up, nullptr, nullptr, nullptr};

}  // namespace

void GtkKit::wait_for_tick(TickPacer::Clock::time_point deadline) {
    if (!w_->window) {
        std::this_thread::sleep_until(deadline);
        return;
    }
    // The wait runs GTK's main loop, so that its frame clock shows the frame handed on at its own
    // moment, and input arrives, rather than both waiting for the next pump.
    GSource* timer = g_source_new(&wake_up_funcs, sizeof(GSource));
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - TickPacer::Clock::now());
    g_source_set_ready_time(timer, g_get_monotonic_time() + std::max<gint64>(left.count(), 0));
    g_source_attach(timer, nullptr);
    while (TickPacer::Clock::now() < deadline && !closing() && w_->window) g_main_context_iteration(nullptr, TRUE);
    g_source_destroy(timer);
    g_source_unref(timer);
    std::this_thread::sleep_until(deadline);
}

void GtkKit::show_mark(int command, bool on) {
    const auto item = w_->check_items.find(command);
    if (item == w_->check_items.end()) return;
    setting_marks_ = true;
    gtk_check_menu_item_set_active(item->second, on);
    setting_marks_ = false;
}

void GtkKit::present() {
    // Only a frame that differs from the one shown goes to the window system, and only the part
    // that differs: a still harbour costs it nothing.
    if (w_->area) {
        // The painter tells where it drew since the last frame: nothing else is compared.
        const TileMask& drawn = canvas().take_changes();
        cairo_surface_t* surface = w_->on_window.get();
        if (surface) {
            cairo_surface_flush(surface);  // the window system done reading it
            const std::vector<PixelRect>& parts = w_->shown.update(canvas().back_buffer(), drawn);
            if (!parts.empty()) {
                const int factor = gtk_widget_get_scale_factor(w_->area);
                cairo_region_t* region = cairo_region_create();
                for (const PixelRect& changed : parts) {
                    cairo_surface_mark_dirty_rectangle(surface, changed.x, changed.y, changed.width,
                                                       changed.height);
                    const int x0 = changed.x / factor, y0 = changed.y / factor;
                    const int x1 = (changed.x + changed.width + factor - 1) / factor;
                    const int y1 = (changed.y + changed.height + factor - 1) / factor;
                    const cairo_rectangle_int_t r{x0, y0, x1 - x0, y1 - y0};
                    cairo_region_union_rectangle(region, &r);
                }
                gtk_widget_queue_draw_region(w_->area, region);
                cairo_region_destroy(region);
            }
        }
    }
    wait_for_tick(pacer_.next_tick(TickPacer::Clock::now()));
}

void GtkKit::mouse_position(int& x, int& y) {
    // Asked of the window system each time, so the position is right even before the first motion
    // and while the pointer is outside the window.
    if (w_->area && gtk_widget_get_realized(w_->area)) {
        GdkWindow* window = gtk_widget_get_window(w_->area);
        GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(window)));
        double wx = 0, wy = 0;
        gdk_window_get_device_position_double(window, pointer, &wx, &wy, nullptr);
        const Letterbox box = Letterbox::fit(gtk_widget_get_allocated_width(w_->area),
                                             gtk_widget_get_allocated_height(w_->area));
        box.to_screen(wx, wy, last_x_, last_y_);
    }
    x = last_x_;
    y = last_y_;
}

bool GtkKit::pads_have_focus() {
    if (!w_->window) return false;
    // With no window manager to say where the focus is, the game keeps it, as its keys do.
    if (!lost_focus_) return true;
    return gtk_window_is_active(GTK_WINDOW(w_->window)) ||
           (w_->dialog && gtk_window_is_active(GTK_WINDOW(w_->dialog))) || gtk_grab_get_current() != nullptr;
}

PadTarget GtkKit::pad_target() {
    if (!w_->window) return PadTarget::game;
    if (gtk_grab_get_current() != nullptr) return PadTarget::menu_or_box;
    return w_->dialog && gtk_widget_get_visible(w_->dialog) ? PadTarget::spot_dialog : PadTarget::game;
}

void GtkKit::send_key(unsigned keyval) {
    // The key goes where a pressed key would: to the menu or box that holds the grab, else the game.
    GtkWidget* grab = gtk_grab_get_current();
    GtkWidget* target = grab ? gtk_widget_get_toplevel(grab) : w_->window;
    GdkWindow* window = target ? gtk_widget_get_window(target) : nullptr;
    if (!window) return;
    GdkDisplay* display = gdk_window_get_display(window);
    GdkKeymapKey* entries = nullptr;
    gint count = 0;
    guint16 keycode = 0;
    guint8 group = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &entries, &count) &&
        count > 0) {
        keycode = static_cast<guint16>(entries[0].keycode);
        group = static_cast<guint8>(entries[0].group);
    }
    g_free(entries);
    sending_pad_key_ = true;
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->key.window = GDK_WINDOW(g_object_ref(window));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyval;
        event->key.hardware_keycode = keycode;
        event->key.group = group;
        gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
        gtk_main_do_event(event);
        gdk_event_free(event);
        // The key may have closed what it was sent to.
        if (!gtk_widget_get_window(target)) break;
    }
    sending_pad_key_ = false;
}

void GtkKit::open_menu_bar() {
    if (w_->window && gtk_grab_get_current() == nullptr) send_key(GDK_KEY_F10);
}

void GtkKit::choose_spot_row(int row) {
    if (!w_->spot_view) return;
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    gtk_tree_selection_select_path(gtk_tree_view_get_selection(GTK_TREE_VIEW(w_->spot_view)), path);
    gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(w_->spot_view), path, nullptr, FALSE, 0, 0);
    gtk_tree_path_free(path);
}

void GtkKit::press_desktop_key(NavKey key) {
    // The key goes to the menu or the box that holds the grab, as a pressed one would.
    switch (key) {
        case NavKey::up: send_key(GDK_KEY_Up); break;
        case NavKey::down: send_key(GDK_KEY_Down); break;
        case NavKey::left: send_key(GDK_KEY_Left); break;
        case NavKey::right: send_key(GDK_KEY_Right); break;
        case NavKey::confirm: send_key(GDK_KEY_Return); break;
        case NavKey::cancel: send_key(GDK_KEY_Escape); break;
    }
}

MessageAnswer GtkKit::message_box(std::string_view text, std::string_view caption, MessageButtons buttons) {
    if (!display_open) {
        std::fprintf(stderr, "kelvara: %.*s\n", static_cast<int>(text.size()), text.data());
        return buttons == MessageButtons::ok ? MessageAnswer::ok : MessageAnswer::no;
    }
    const std::string message = translated(text);
    GtkWidget* box = gtk_message_dialog_new(
        w_->window ? GTK_WINDOW(w_->window) : nullptr,
        static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        buttons == MessageButtons::ok ? GTK_MESSAGE_WARNING : GTK_MESSAGE_QUESTION,
        buttons == MessageButtons::ok ? GTK_BUTTONS_OK : GTK_BUTTONS_YES_NO, "%s", message.c_str());
    gtk_window_set_title(GTK_WINDOW(box), std::string(caption).c_str());
    // The box holds the game still until it is answered; a pad answers it from here.
    const guint pad_timer = g_timeout_add(
        1000 / ticks_per_second,
        [](gpointer data) -> gboolean {
            static_cast<GtkKit*>(data)->steer_desktop_with_pads();
            return G_SOURCE_CONTINUE;
        },
        this);
    const gint response = gtk_dialog_run(GTK_DIALOG(box));
    g_source_remove(pad_timer);
    gtk_widget_destroy(box);
    // Keys and buttons released while the box had the focus never reached the game.
    latched_input().release_all();
    if (buttons == MessageButtons::ok) return MessageAnswer::ok;
    return response == GTK_RESPONSE_YES ? MessageAnswer::yes : MessageAnswer::no;
}

int GtkKit::desktop_height() {
    if (!display_open) return 0;
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = nullptr;
    if (w_->window && gtk_widget_get_window(w_->window))
        monitor = gdk_display_get_monitor_at_window(display, gtk_widget_get_window(w_->window));
    if (!monitor) monitor = gdk_display_get_primary_monitor(display);
    if (!monitor) monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) return 0;
    GdkRectangle area{};
    gdk_monitor_get_workarea(monitor, &area);
    return area.height;
}

void GtkKit::create_spot_dialog(const SpotDialogResource& resource, DialogProc proc) {
    if (!w_->window || w_->dialog) return;
    keep_dialog_proc(std::move(proc));
    GtkWidget* dialog = gtk_dialog_new();
    w_->dialog = dialog;
    gtk_window_set_title(GTK_WINDOW(dialog), translated(resource.caption).c_str());
    gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(w_->window));
    gtk_window_set_default_size(GTK_WINDOW(dialog), 300, 440);
    gtk_dialog_add_button(GTK_DIALOG(dialog), translated(resource.apply_text).c_str(), dialog_apply);
    gtk_dialog_add_button(GTK_DIALOG(dialog), translated(resource.cancel_text).c_str(), dialog_cancel);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), dialog_apply);

    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    gtk_container_set_border_width(GTK_CONTAINER(content), 8);
    gtk_box_set_spacing(GTK_BOX(content), 8);
    auto add_text = [content](const std::string& text, bool expand) {
        GtkWidget* label = gtk_label_new(text.c_str());
        gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
        gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
        gtk_label_set_max_width_chars(GTK_LABEL(label), 24);
        gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
        gtk_box_pack_start(GTK_BOX(content), label, expand, expand, 0);
    };
    add_text(translated(resource.help_text), false);

    w_->spots = gtk_list_store_new(1, G_TYPE_STRING);
    GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(w_->spots));
    g_object_unref(w_->spots);  // the view holds the model from here
    w_->spot_view = view;
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view), FALSE);
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view), -1, "", gtk_cell_renderer_text_new(), "text",
                                                0, nullptr);
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_ALWAYS);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(scrolled), view);
    gtk_box_pack_start(GTK_BOX(content), scrolled, TRUE, TRUE, 0);
    // The note names the folder where this player adds fishing spots on this install.
    add_text(note_naming_spot_folder(translated(resource.note_text), folders()), false);

    g_signal_connect(dialog, "response", G_CALLBACK(Signals::dialog_response), this);
    g_signal_connect(dialog, "delete-event", G_CALLBACK(Signals::dialog_delete), this);
    g_signal_connect(view, "row-activated", G_CALLBACK(Signals::spot_activated), this);
    gtk_widget_show_all(content);
}

void GtkKit::destroy_spot_dialog() {
    if (!w_->dialog) return;
    gtk_widget_destroy(w_->dialog);
    w_->dialog = nullptr;
    w_->spots = nullptr;
    w_->spot_view = nullptr;
    spot_list_clear();
    forget_dialog_proc();
}

void GtkKit::show_spot_dialog(bool show) {
    if (!w_->dialog) return;
    if (show) {
        // Nothing is chosen until the player picks a row: the focus starts on "変更", so the list
        // does not select its first row by itself.
        gtk_window_present(GTK_WINDOW(w_->dialog));
        GtkWidget* apply = gtk_dialog_get_widget_for_response(GTK_DIALOG(w_->dialog), dialog_apply);
        if (apply) gtk_widget_grab_focus(apply);
        gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(GTK_TREE_VIEW(w_->spot_view)));
    } else {
        gtk_widget_hide(w_->dialog);
    }
}

void GtkKit::clear_spot_rows() {
    if (w_->spots) gtk_list_store_clear(w_->spots);
}

bool GtkKit::add_spot_row(std::string_view name) {
    if (!w_->spots) return false;
    // File names need not be UTF-8; the list shows what it can and keeps the row.
    gchar* shown = g_utf8_make_valid(name.data(), static_cast<gssize>(name.size()));
    GtkTreeIter row;
    gtk_list_store_append(w_->spots, &row);
    gtk_list_store_set(w_->spots, &row, 0, shown, -1);
    g_free(shown);
    return true;
}

int GtkKit::spot_list_selection() {
    if (!w_->spot_view) return -1;
    GtkTreeModel* model = nullptr;
    GtkTreeIter row;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(w_->spot_view)), &model, &row))
        return -1;
    GtkTreePath* path = gtk_tree_model_get_path(model, &row);
    const int index = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    return index;
}

}  // namespace kelvara
