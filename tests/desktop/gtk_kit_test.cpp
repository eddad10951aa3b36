// The GTK kit's real window on an X server, driven as a touchpad and a gamepad drive it: smooth
// scrolling adding up to wheel notches, a click quicker than a tick latched for the next one, and a pad (SDL's virtual joystick, which the kit reads like
// any pad) opening the menu bar and choosing an item, steering the spot dialog and answering a box.

#include "platform/linux/gtk_kit.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/linux/virtual_pad.h"

namespace kelvara {

// Answers by name in a failure's message.
void PrintTo(MessageAnswer answer, std::ostream* out) {
    *out << (answer == MessageAnswer::yes ? "yes" : answer == MessageAnswer::no ? "no" : "ok");
}

namespace {

using testing::VirtualPad;

constexpr int close_command = 40002, bait_command = 40010, sound_command = 40011;
constexpr char title[] = "Kelvara kit test";

GtkWidget* find_drawing_area(GtkWidget* widget) {
    if (GTK_IS_DRAWING_AREA(widget)) return widget;
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next)
        found = find_drawing_area(GTK_WIDGET(child->data));
    g_list_free(children);
    return found;
}

class GtkKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit.set_window_title(title);
        kit.attach_menu(
            MenuResource{{"閉じる", close_command, {}},
                         {"エサ", 0, {{bait_command, "オキアミ", false}, {sound_command, "効果音", false}}}},
            [this](int command) { chosen.emplace_back(command, kit.chosen_with_pad()); });
        ASSERT_EQ(kit.kit_init(), 0);
        ASSERT_TRUE(pad.attached()) << SDL_GetError();
        ticks(10);
    }
    void TearDown() override { kit.kit_end(); }

    // Ticks of the game: the messages run, the input read, the frame shown (a tick's wait).
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            kit.pump_messages();
            kit.read_tick_input();
            kit.present();
        }
    }
    // A pad button pressed for a few ticks, then let go for a few.
    void press(SDL_GameControllerButton button) {
        pad.button(button, true);
        ticks(3);
        pad.button(button, false);
        ticks(3);
    }
    GtkWidget* drawing_area() {
        GList* windows = gtk_window_list_toplevels();
        GtkWidget* area = nullptr;
        for (GList* w = windows; w && !area; w = w->next)
            if (const char* t = gtk_window_get_title(GTK_WINDOW(w->data)); t && std::string(t) == title)
                area = find_drawing_area(GTK_WIDGET(w->data));
        g_list_free(windows);
        return area;
    }

    GtkKit kit{GameFolders{}};
    VirtualPad pad;
    std::vector<std::pair<int, bool>> chosen;  // each command, and whether a pad chose it
};

TEST_F(GtkKitTest, ATouchpadsSmoothScrollAddsUpToWheelNotches) {
    GtkWidget* area = drawing_area();
    ASSERT_NE(area, nullptr);
    GdkWindow* window = gtk_widget_get_window(area);
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(window)));
    auto scroll = [&](double dy) {
        GdkEvent* event = gdk_event_new(GDK_SCROLL);
        event->scroll.window = GDK_WINDOW(g_object_ref(window));
        event->scroll.direction = GDK_SCROLL_SMOOTH;
        event->scroll.delta_y = dy;
        event->scroll.time = GDK_CURRENT_TIME;
        gdk_event_set_device(event, pointer);
        gdk_event_put(event);
        gdk_event_free(event);
        kit.pump_messages();
    };
    kit.mouse_wheel(1);
    struct Case {
        const char* what;
        std::vector<double> deltas;  // GDK's: negative scrolls up, which is the wheel forward
        int notches;
    };
    const Case cases[] = {
        {"two small scrolls make no notch yet", {-0.4, -0.4}, 0},
        {"a third completes one forward", {-0.4}, 1},
        {"back and forth make none", {0.3, -0.3, 0.3, -0.3}, 0},
        {"a long swipe back", {1.0, 1.0, 0.5}, -2},
    };
    for (const Case& c : cases) {
        for (double dy : c.deltas) scroll(dy);
        EXPECT_EQ(kit.mouse_wheel(1), c.notches) << c.what;
    }
}

TEST_F(GtkKitTest, AClickQuickerThanATickReachesTheNextTick) {
    GtkWidget* area = drawing_area();
    ASSERT_NE(area, nullptr);
    GdkWindow* window = gtk_widget_get_window(area);
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(window)));
    auto button = [&](GdkEventType type, guint which) {
        GdkEvent* event = gdk_event_new(type);
        event->button.window = GDK_WINDOW(g_object_ref(window));
        event->button.button = which;
        event->button.x = event->button.y = 10;
        event->button.time = GDK_CURRENT_TIME;
        gdk_event_set_device(event, pointer);
        gdk_event_put(event);
        gdk_event_free(event);
    };
    kit.mouse_buttons();
    // Pressed and let go between two readings: the next reading sees it, once.
    button(GDK_BUTTON_PRESS, 1);
    button(GDK_BUTTON_RELEASE, 1);
    kit.pump_messages();
    EXPECT_EQ(kit.mouse_buttons(), button::left);
    EXPECT_EQ(kit.mouse_buttons(), 0);
    // Held over readings: seen at each, until let go.
    button(GDK_BUTTON_PRESS, 3);
    kit.pump_messages();
    EXPECT_EQ(kit.mouse_buttons(), button::right);
    EXPECT_EQ(kit.mouse_buttons(), button::right);
    button(GDK_BUTTON_RELEASE, 3);
    kit.pump_messages();
    EXPECT_EQ(kit.mouse_buttons(), 0);
}

TEST_F(GtkKitTest, StartOpensTheMenuBarAndTheDpadAndAChooseAnItem) {
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(kit.desktop_has_pads()) << "the menu bar has the pad";
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_A);
    ticks(5);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].first, sound_command);
    EXPECT_TRUE(chosen[0].second) << "the kit tells the game a pad chose it";
    EXPECT_FALSE(kit.desktop_has_pads()) << "the menu has closed";

    // B closes a menu opened by mistake, and chooses nothing.
    press(SDL_CONTROLLER_BUTTON_START);
    press(SDL_CONTROLLER_BUTTON_B);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(kit.desktop_has_pads());
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(GtkKitTest, ThePadSteersTheSpotDialog) {
    std::vector<int> buttons;
    kit.create_spot_dialog({"釣り場の変更", "変更", "ｷｬﾝｾﾙ", "help", "note"},
                           [&](int control) { buttons.push_back(control); });
    for (const char* name : {"a.png", "b.png", "c.png"}) kit.spot_list_add(name);
    kit.show_spot_dialog(true);
    ticks(5);
    EXPECT_TRUE(kit.desktop_has_pads());
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(kit.spot_list_selection(), 0) << "the first press chooses the first row";
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(kit.spot_list_selection(), 2) << "held at the last row";
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(kit.spot_list_selection(), 1);
    press(SDL_CONTROLLER_BUTTON_A);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(buttons, (std::vector<int>{dialog_apply, dialog_cancel}));
    kit.destroy_spot_dialog();
}

// The message box the kit shows, while one is shown.
GtkWidget* shown_message_box() {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* box = nullptr;
    for (GList* w = windows; w && !box; w = w->next)
        if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            box = GTK_WIDGET(w->data);
    g_list_free(windows);
    return box;
}

// What the box's focused button answers, as the kit names it.
MessageAnswer focused_answer(GtkWidget* box) {
    switch (gtk_dialog_get_response_for_widget(GTK_DIALOG(box), gtk_window_get_focus(GTK_WINDOW(box)))) {
        case GTK_RESPONSE_YES:
            return MessageAnswer::yes;
        case GTK_RESPONSE_NO:
            return MessageAnswer::no;
        default:
            return MessageAnswer::ok;  // no button of a yes/no box has the focus
    }
}

TEST_F(GtkKitTest, ThePadAnswersAMessageBox) {
    // The box holds the game's loop still: the pad is worked from GTK's own loop meanwhile, looked at
    // each timer tick once the box is up. A button is held until what it should do is seen (the box
    // answered, the focus moved), so a slow machine only takes longer. A's answer is checked against
    // the button the box itself has focused when A goes down: Yes and No must each come back as
    // themselves.
    enum class Step { a, b, right };
    struct Script {
        VirtualPad* pad;
        std::vector<Step> steps;
        std::size_t next = 0;       // the step being made; steps.size() once the script gave up
        int held = 0;               // timer ticks the step's button has been held, 0 before it is pressed
        GtkWidget* from = nullptr;  // the focus when Right went down
        int waited = 0;             // timer ticks waiting for the box to take the keyboard's focus
        std::vector<MessageAnswer> focused_at_a{};
    };
    auto run = [&](std::vector<Step> steps) {
        Script script{&pad, std::move(steps)};
        const guint timer = g_timeout_add(
            100,
            [](gpointer data) -> gboolean {
                auto* s = static_cast<Script*>(data);
                GtkWidget* box = shown_message_box();
                if (!box) return G_SOURCE_CONTINUE;
                // A desktop's window manager gives a new box the keyboard's focus, and only a box
                // that has it moves its focus between its buttons; this X server has none, so the
                // test hands it over.
                if (!gtk_window_is_active(GTK_WINDOW(box)) && s->waited++ < 100) {
                    gdk_window_focus(gtk_widget_get_window(box), GDK_CURRENT_TIME);
                    return G_SOURCE_CONTINUE;
                }
                // Never left open: a step not done in ten seconds gives up, and B is pressed again and
                // again (the checks below then fail).
                if (!gtk_window_is_active(GTK_WINDOW(box)) || s->held > 100) {
                    s->pad->release_all();
                    s->next = s->steps.size();
                    s->held = 0;
                }
                if (s->next == s->steps.size()) {
                    s->pad->button(SDL_CONTROLLER_BUTTON_B, s->held++ % 2 == 0);
                    return G_SOURCE_CONTINUE;
                }
                GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(box));
                const Step step = s->steps[s->next];
                if (s->held++ > 0) {
                    // A and B are held until the box answers; Right until the focus has moved.
                    if (step == Step::right && focus != s->from) {
                        s->pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
                        ++s->next;
                        s->held = 0;
                    }
                } else if (step == Step::right) {
                    s->from = focus;
                    s->pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
                } else {
                    if (step == Step::a) s->focused_at_a.push_back(focused_answer(box));
                    s->pad->button(step == Step::a ? SDL_CONTROLLER_BUTTON_A : SDL_CONTROLLER_BUTTON_B, true);
                }
                return G_SOURCE_CONTINUE;
            },
            &script);
        const MessageAnswer answer = kit.message_box("ゲームを終了しますか？", "", MessageButtons::yes_no);
        g_source_remove(timer);
        pad.release_all();
        ticks(3);
        return std::make_pair(answer, script);
    };

    const auto [cancelled, cancel_script] = run({Step::b});
    EXPECT_EQ(cancelled, MessageAnswer::no) << "B says no";
    EXPECT_LT(cancel_script.next, cancel_script.steps.size()) << "B answered it";

    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"A on the button focused at first", {Step::a}},
        {"the D-pad moves the focus to the other button, and A answers with it", {Step::right, Step::a}},
    };
    std::vector<MessageAnswer> answers;
    for (const Case& c : cases) {
        const auto [answer, script] = run(c.steps);
        EXPECT_LT(script.next, script.steps.size()) << c.what << ": A answered it";
        ASSERT_EQ(script.focused_at_a.size(), 1u) << c.what;
        EXPECT_NE(script.focused_at_a[0], MessageAnswer::ok) << c.what << ": a button has the focus";
        EXPECT_EQ(answer, script.focused_at_a[0]) << c.what << ": the focused button's answer";
        answers.push_back(answer);
    }
    EXPECT_NE(answers[0], answers[1]) << "the two buttons answer apart: one yes, one no";
}

}  // namespace
}  // namespace kelvara
