// The Windows kit with a real window: input as the window's messages leave it for a tick, the menu
// bar's commands and marks, the fishing-spot dialog, closing, and the frame on the window.

#include "platform/windows/win32_kit.h"
#include "platform/windows/xinput_pads.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace kelvara {
namespace {

// --- the kit with its window ---

constexpr int bait_command = 40010;
constexpr int sound_command = 40011;
constexpr int close_command = 40002;

// Each test gets a real window, found again through FindWindowW so that messages can be posted to
// it as Windows would. The menu's callback only notes the command ids, in the order they ran. That
// callback writes to commands, which is destroyed before kit, so no command may run once TearDown
// has called kit_end.
class Win32KitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SetUp looks the window up by this very title below; the two texts must stay the same.
        kit.set_window_title("Kelvara test");
        kit.attach_menu(
            MenuResource{{"閉じる", close_command, {}},
                         {"エサ", 0, {{bait_command, "オキアミ", true}, {sound_command, "効果音", false}}}},
            [this](int command) { commands.push_back(command); });
        // A failed ASSERT in SetUp makes GoogleTest skip the test's body, which would otherwise
        // post to a null window. TearDown runs all the same.
        ASSERT_EQ(kit.kit_init(), 0);
        window = ::FindWindowW(L"KelvaraWindow", L"Kelvara test");
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { kit.kit_end(); }

    // Sends a message as Windows would deliver it, then lets the kit run its messages.
    void deliver(UINT message, WPARAM w, LPARAM l) {
        ::PostMessageW(window, message, w, l);
        kit.pump_messages();
    }

    Win32Kit kit{GameFolders{}};
    HWND window = nullptr;
    std::vector<int> commands;
};

TEST_F(Win32KitTest, AClickBetweenTwoTicksReachesTheNextTick) {
    deliver(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    deliver(WM_LBUTTONUP, 0, 0);
    // Each deliver has pumped already, so press and release were both handled before this line.
    // The press lasts until it is read, not until the next pump.
    EXPECT_EQ(kit.mouse_buttons(), button::left);
    EXPECT_EQ(kit.mouse_buttons(), 0);
    deliver(WM_RBUTTONDOWN, MK_RBUTTON, 0);
    EXPECT_EQ(kit.mouse_buttons(), button::right);
    EXPECT_EQ(kit.mouse_buttons(), button::right) << "held";
    deliver(WM_RBUTTONUP, 0, 0);
    // The press was read twice while held, so nothing is latched any more and the release shows at
    // once.
    EXPECT_EQ(kit.mouse_buttons(), 0);
}

TEST_F(Win32KitTest, TheLeftModifiersAreToldFromTheRightOnes) {
    // Windows reports both Ctrl keys as VK_CONTROL and sets bit 24 of the message's lParam for the
    // right one. Both Shift keys come as VK_SHIFT without that bit, and are told apart by the scan
    // code in bits 16 to 23.
    constexpr LPARAM extended = 1 << 24;
    // The scan code is asked of the keyboard layout in use, since the kit has to match what that
    // layout sends.
    const LPARAM left_shift_scan = static_cast<LPARAM>(::MapVirtualKeyW(VK_LSHIFT, MAPVK_VK_TO_VSC)) << 16;
    const LPARAM right_shift_scan = static_cast<LPARAM>(::MapVirtualKeyW(VK_RSHIFT, MAPVK_VK_TO_VSC)) << 16;
    struct Case {
        const char* what;
        WPARAM key;
        LPARAM flags;
        int code;
        bool seen;
    };
    const Case cases[] = {
        {"left Ctrl", VK_CONTROL, 0, key::left_ctrl, true},
        {"right Ctrl", VK_CONTROL, extended, key::left_ctrl, false},
        {"left Shift", VK_SHIFT, left_shift_scan, key::left_shift, true},
        {"right Shift", VK_SHIFT, right_shift_scan, key::left_shift, false},
        {"Space", VK_SPACE, 0, key::space, true},
        {"Escape", VK_ESCAPE, 0, key::escape, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 1 in the low bits is the repeat count, which a real key press carries.
        deliver(WM_KEYDOWN, c.key, c.flags | 1);
        EXPECT_EQ(kit.key_down(c.code), c.seen ? 1 : 0);
        // Windows sets bit 30 (the key was down before) and bit 31 (it is being released) in a
        // key-up message, so the test sets them too.
        deliver(WM_KEYUP, c.key, c.flags | 1 | (1 << 30) | (1u << 31));
        // This reading's result is thrown away: it uses up a press that might still be latched, so
        // that the next line tests the held state alone.
        kit.key_down(c.code);
        EXPECT_EQ(kit.key_down(c.code), 0);
    }
}

TEST_F(Win32KitTest, TheKeysThatPlayWithoutAMouse) {
    // The virtual-key code of a letter is its capital in ASCII, so 'Q' means the key itself,
    // whether or not Shift is down.
    const std::pair<WPARAM, int> keys[] = {{VK_UP, key::up}, {VK_DOWN, key::down}, {VK_LEFT, key::left},
                                           {VK_RIGHT, key::right}, {'Q', key::q},   {'A', key::a},
                                           {'Z', key::z},          {'X', key::x},   {'C', key::c}};
    for (const auto& [virtual_key, code] : keys) {
        SCOPED_TRACE(code);
        // A tap between two ticks is seen by the next.
        deliver(WM_KEYDOWN, virtual_key, 1);
        deliver(WM_KEYUP, virtual_key, 1 | (1 << 30) | (1u << 31));
        EXPECT_EQ(kit.key_down(code), 1);
        EXPECT_EQ(kit.key_down(code), 0);
    }
}

TEST_F(Win32KitTest, LosingTheKeyboardLetsEverythingGo) {
    // Neither press is read before the focus goes. Once another window has the keyboard the key-up
    // goes there, so a key not let go here would stay down for the game.
    deliver(WM_KEYDOWN, VK_CONTROL, 1);
    deliver(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ::SendMessageW(window, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(kit.key_down(key::left_ctrl), 0);
    EXPECT_EQ(kit.mouse_buttons(), 0);
}

TEST_F(Win32KitTest, WheelNotchesCountForwardAsPositive) {
    deliver(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    deliver(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    // The turn travels in the high word of wParam: -60 is sent as the WORD 0xFFC4 and has to be
    // read back as a signed number, or it would count as a huge turn forward.
    deliver(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA / 2)), 0);
    // Whole notches are counted as the messages arrive: 120 and 120 give 2, then -60 is kept as a
    // remainder. Dividing the sum of 180 by 120 would give 1 instead.
    EXPECT_EQ(kit.mouse_wheel(1), 2) << "the half notch back waits for the rest of its turn";
    EXPECT_EQ(kit.mouse_wheel(1), 0);
    deliver(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA / 2)), 0);
    // The remainder of -60 outlived two readings; with another -60 it makes -120, one notch back.
    EXPECT_EQ(kit.mouse_wheel(1), -1);
}

TEST_F(Win32KitTest, MenuCommandsRunOnlyInsideThePump) {
    // Chosen while the kit waits for the tick: kept for the next pump, never run inside present.
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(bait_command, 0), 0);
    // The command is already waiting in the queue when present runs, so a present that dispatched
    // messages of this kind would fill commands here.
    kit.present();
    EXPECT_TRUE(commands.empty());
    kit.pump_messages();
    EXPECT_EQ(commands, std::vector<int>{bait_command});
    deliver(WM_COMMAND, MAKEWPARAM(close_command, 0), 0);
    EXPECT_EQ(commands, (std::vector<int>{bait_command, close_command}));
}

TEST_F(Win32KitTest, TheGameSetsTheMarksAndSettingOneRunsNothing) {
    const HMENU bar = ::GetMenu(window);
    ASSERT_NE(bar, nullptr);
    // MF_BYCOMMAND also searches the drop-downs. For a command the menu lacks, GetMenuState
    // returns a value with all bits set, which would read as checked, so a true result alone does
    // not prove that the item is there.
    const auto checked = [bar](int command) {
        return (::GetMenuState(bar, static_cast<UINT>(command), MF_BYCOMMAND) & MF_CHECKED) != 0;
    };
    EXPECT_TRUE(checked(bait_command));
    EXPECT_FALSE(checked(sound_command));
    kit.check_menu_item(bait_command, 0);
    kit.check_menu_item(sound_command, 1);
    // Had setting a mark posted a command, this pump would run it and commands would no longer be
    // empty.
    kit.pump_messages();
    EXPECT_FALSE(checked(bait_command));
    EXPECT_TRUE(checked(sound_command));
    EXPECT_TRUE(commands.empty());
    // The texts are the game's, with an ampersand shown as itself.
    wchar_t title[32]{};
    ::GetMenuStringW(bar, 1, title, 32, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(title), L"エサ");
}

TEST_F(Win32KitTest, TheCloseBoxEndsThePumpWithoutDestroyingTheWindow) {
    EXPECT_EQ(kit.pump_messages(), 0);
    deliver(WM_CLOSE, 0, 0);
    // deliver has pumped once and ignored the result, so this is a later pump: the end is reported
    // again and not just by the pump that met WM_CLOSE.
    EXPECT_EQ(kit.pump_messages(), -1);
    EXPECT_TRUE(::IsWindow(window)) << "the kit destroys it when the program ends";
}

TEST_F(Win32KitTest, TheSpotDialogListsNamesAsGivenAndReportsItsButtons) {
    std::vector<int> controls;
    kit.create_spot_dialog(
        {"釣り場の変更", "変更", "キャンセル", "釣り場を選んでください。", "\"background\" に画像を"},
        [&controls](int control) { controls.push_back(control); });
    ASSERT_TRUE(kit.spot_dialog_exists());
    // With no class given, the search goes by title alone, so it must equal the first text passed
    // to create_spot_dialog.
    const HWND dialog = ::FindWindowW(nullptr, L"釣り場の変更");
    ASSERT_NE(dialog, nullptr);
    // The byte 0xff occurs in no UTF-8 text, so the last name has no exact UTF-16 form to show.
    // spot_list_text must still return its bytes unchanged.
    const std::vector<std::string> names = {"sea.jpg", "防波堤.png", std::string("bad\xff.bmp")};
    for (const std::string& name : names) kit.spot_list_add(name);
    kit.show_spot_dialog(true);
    kit.pump_messages();
    EXPECT_TRUE(::IsWindowVisible(dialog));
    EXPECT_EQ(kit.spot_list_selection(), -1) << "nothing is chosen until the player picks a row";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kit.spot_list_text(i), names[static_cast<std::size_t>(i)]);
    // An index past the last row gives an empty text, as does any row once the list is cleared.
    EXPECT_EQ(kit.spot_list_text(3), "");

    const HWND list = ::FindWindowExW(dialog, nullptr, L"ListBox", nullptr);
    ASSERT_NE(list, nullptr);
    ::SendMessageW(list, LB_SETCURSEL, 1, 0);
    // LB_SETCURSEL sends the dialog no notice of the change, so the selection has to come from the
    // list box and not from a row remembered at a click.
    EXPECT_EQ(kit.spot_list_selection(), 1);
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ::PostMessageW(dialog, WM_CLOSE, 0, 0);
    kit.pump_messages();
    kit.pump_messages();
    // Both messages were posted before the pumps, and the exact comparison also fails if a button
    // is reported twice or out of order.
    EXPECT_EQ(controls, (std::vector<int>{dialog_apply, dialog_cancel})) << "the close box is キャンセル";

    // The close box has only reported a button: the dialog is still there, and goes when
    // destroy_spot_dialog is called.
    kit.spot_list_clear();
    EXPECT_EQ(kit.spot_list_text(0), "");
    kit.show_spot_dialog(false);
    EXPECT_FALSE(::IsWindowVisible(dialog));
    kit.destroy_spot_dialog();
    EXPECT_FALSE(kit.spot_dialog_exists());
    EXPECT_FALSE(::IsWindow(dialog));
}

TEST_F(Win32KitTest, TheFrameReachesTheWindowLetterboxed) {
    // A window wider than the screen's shape: the frame in the middle, black bars either side.
    RECT frame{0, 0, 1000, 500};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)), TRUE, 0);
    ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER);
    kit.pump_messages();
    kit.clear_screen();
    kit.draw_line(0, 375, 799, 375, 0xff0000, 800);  // the whole screen red
    kit.present();
    kit.pump_messages();
    RECT client{};
    ::GetClientRect(window, &client);
    const HDC dc = ::GetDC(window);
    const COLORREF middle = ::GetPixel(dc, client.right / 2, client.bottom / 2);
    const COLORREF bar = ::GetPixel(dc, 5, client.bottom / 2);
    ::ReleaseDC(window, dc);
    EXPECT_EQ(middle, RGB(255, 0, 0));
    EXPECT_EQ(bar, RGB(0, 0, 0));
    int x = 0, y = 0;
    ::SetCursorPos(0, 0);
    // The pointer is at the desktop's corner, left of the picture in the window. The position is
    // not clamped to the screen, so it comes out negative instead of 0.
    kit.mouse_position(x, y);
    EXPECT_LT(x, 0) << "a pointer left of the picture is left of the screen";
}

// --- a gamepad steering the menu bar, whose loop holds the game's ticks still ---

// A pad in XInput's first slot whose buttons follow a script, a step every few readings: the kit
// reads it each tick, and from its timer while Windows runs the menu's own loop.
class ScriptedPad {
  public:
    explicit ScriptedPad(std::vector<std::uint16_t> steps) : steps_(std::move(steps)) {}
    // The calls keep a pointer to this object, so it must outlive their last use. In the fixture
    // the pad is destroyed before the kit, which makes kit_end in TearDown the point after which
    // no reading may come.
    XInputCalls calls() {
        return {[this](unsigned slot, XInputGamepad& pad) -> unsigned long {
                    // Asking the other slots does not count as a reading, so a search for pads
                    // does not move the script on.
                    if (slot != 0) return ERROR_DEVICE_NOT_CONNECTED;
                    // Readings 0 to 2 play step 0, readings 3 to 5 step 1, and so on; the script
                    // advances by readings, not by time.
                    const std::size_t step = readings_++ / readings_per_step;
                    // After the script, B again and again: a menu left open is closed, never waited on.
                    pad.buttons = step < steps_.size() ? steps_[step] : (step % 2 ? 0x2000 : 0);
                    return ERROR_SUCCESS;
                },
                [](unsigned, std::uint16_t, std::uint16_t) -> unsigned long { return ERROR_SUCCESS; }};
    }

  private:
    static constexpr std::size_t readings_per_step = 3;
    std::vector<std::uint16_t> steps_;
    std::size_t readings_ = 0;
};

constexpr std::uint16_t pad_a = 0x1000, pad_start = 0x0010, pad_down = 0x0002, pad_right = 0x0008;

// There is no SetUp here: each test calls start with its own script, because the pads are handed
// to the kit before kit_init. The window and menu are otherwise made as in Win32KitTest, with both
// marks off.
class Win32KitPadTest : public ::testing::Test {
  protected:
    void start(std::vector<std::uint16_t> script) {
        pad = std::make_unique<ScriptedPad>(std::move(script));
        kit.use_pads(std::make_unique<XInputPads>(pad->calls()));
        kit.set_window_title("Kelvara pad test");
        kit.attach_menu(
            MenuResource{{"閉じる", close_command, {}},
                         {"エサ", 0, {{bait_command, "オキアミ", false}, {sound_command, "効果音", false}}}},
            [this](int command) { chosen.push_back({command, kit.chosen_with_pad()}); });
        // In a helper a failed ASSERT returns from start alone; the test's body carries on.
        ASSERT_EQ(kit.kit_init(), 0);
    }
    void TearDown() override { kit.kit_end(); }
    // Ticks of the game: a pump and a reading of the input.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            // While the menu is open Windows runs its loop inside this call, so one tick may use
            // up many steps of the script.
            kit.pump_messages();
            kit.read_tick_input();
        }
    }

    Win32Kit kit{GameFolders{}};
    std::unique_ptr<ScriptedPad> pad;
    std::vector<std::pair<int, bool>> chosen;  // each command, and whether a pad chose it
};

TEST_F(Win32KitPadTest, StartOpensTheMenuBarAndTheDpadAndAChooseAnItem) {
    // Start; right to "エサ"; down into its drop-down, to its second item; A.
    start({0, pad_start, 0, pad_right, 0, pad_down, 0, pad_down, 0, pad_a, 0, 0, 0, 0});
    // At one reading a tick, 40 ticks reach step 13, well past the A at step 9. Readings from the
    // kit's timer only bring it sooner.
    ticks(40);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].first, sound_command);
    EXPECT_TRUE(chosen[0].second) << "the kit tells the game a pad chose it";
    EXPECT_FALSE(kit.desktop_has_pads()) << "the menu has closed";
}

TEST_F(Win32KitPadTest, AButtonHeldAsTheMenuClosesDoesNotReachTheGame) {
    // A chooses "閉じる"'s neighbour's item and stays held afterwards.
    start({0, pad_start, 0, pad_right, 0, pad_down, 0, pad_a, pad_a, pad_a, pad_a, pad_a, pad_a, pad_a});
    bool saw_ctrl = false;
    for (int i = 0; i < 40; ++i) {
        kit.pump_messages();
        const TickInput in = kit.read_tick_input();
        // The results are gathered over all ticks, since the held A leaking into a single one is
        // enough to act on a catch.
        saw_ctrl = saw_ctrl || in.left_ctrl || in.space;
    }
    ASSERT_EQ(chosen.size(), 1u);
    // One press of down stops at the drop-down's first item; the test before pressed it twice and
    // got the second.
    EXPECT_EQ(chosen[0].first, bait_command);
    EXPECT_FALSE(saw_ctrl) << "the A that chose the item lifted or kept a catch";
}

}  // namespace
}  // namespace kelvara
