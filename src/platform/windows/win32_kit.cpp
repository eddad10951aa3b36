#include "platform/windows/win32_kit.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/language.h"
#include "platform/letterbox.h"
#include "platform/paths.h"
#include "platform/shown_frame.h"
#include "platform/windows/gdiplus_text.h"
#include "platform/windows/sound_output.h"
#include "platform/windows/wide_paths.h"
#include "platform/windows/xinput_pads.h"

namespace kelvara {

// --- the window ---

struct Win32Kit::Window {
    HWND window = nullptr;
    HMENU menu_bar = nullptr;
    HWND dialog = nullptr;
    HWND spot_list = nullptr;
    // The frame at the window's size, as last shown, in a DIB section GDI copies from.
    ShownFrame shown;
    HDC picture_dc = nullptr;
    HBITMAP picture = nullptr;
    HGDIOBJ picture_dc_default = nullptr;
    int picture_width = 0, picture_height = 0;
    // Full screen: the window's style and place before it, put back when it ends.
    bool full_screen = false;
    LONG_PTR windowed_style = 0;
    WINDOWPLACEMENT windowed_place{};
    HANDLE tick_timer = nullptr;
    bool coarse_timer = false;  // a plain timer, with the system's timer resolution raised
    HICON big_icon = nullptr, small_icon = nullptr;
    bool dialog_placed = false;

    void drop_picture() {
        shown.resize(0, 0);
        if (picture_dc) {
            ::SelectObject(picture_dc, picture_dc_default);
            ::DeleteDC(picture_dc);
        }
        if (picture) ::DeleteObject(picture);
        picture_dc = nullptr;
        picture = nullptr;
        picture_width = picture_height = 0;
    }
};

namespace {

constexpr wchar_t window_class[] = L"KelvaraWindow";
// Windows 10 1803 and later; MinGW's headers may not name it yet.
constexpr DWORD high_resolution_timer = 0x00000002;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr int spot_list_id = 100;
constexpr UINT_PTR pad_timer_id = 1;

std::wstring wide(std::string_view utf8) {
    // Text that is not UTF-8 (a file name in another encoding) is shown with replacement marks.
    if (std::optional<std::wstring> exact = wide_text(utf8)) return *exact;
    if (utf8.empty() || utf8.size() > 0x7fffffff) return {};
    const int length = static_cast<int>(utf8.size());
    std::wstring shown(
        static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, shown.data(), static_cast<int>(shown.size()));
    return shown;
}

// A menu's text with its ampersands shown as themselves, not taken as the underline marks Windows
// reads them as.
std::wstring menu_text(std::string_view utf8) {
    std::wstring text;
    for (const wchar_t c : wide(utf8)) {
        text += c;
        if (c == L'&') text += L'&';
    }
    return text;
}

int game_key(WPARAM virtual_key, LPARAM flags) {
    switch (virtual_key) {
        case VK_ESCAPE:
            return key::escape;
        case VK_SPACE:
            return key::space;
        // The keys that play without a mouse; the letters by the key's letter, whatever the case.
        case VK_UP: return key::up;
        case VK_DOWN: return key::down;
        case VK_LEFT: return key::left;
        case VK_RIGHT: return key::right;
        case 'Q': return key::q;
        case 'A': return key::a;
        case 'Z': return key::z;
        case 'X': return key::x;
        case 'C': return key::c;
        // The right Ctrl key comes as an extended key; the Shift keys are told apart by scan code.
        case VK_CONTROL:
            return (flags & (1 << 24)) ? 0 : key::left_ctrl;
        case VK_SHIFT: {
            const UINT scan = (static_cast<UINT>(flags) >> 16) & 0xff;
            return ::MapVirtualKeyW(scan, MAPVK_VSC_TO_VK_EX) == VK_LSHIFT ? key::left_shift : 0;
        }
        default:
            return 0;
    }
}

UINT dpi_of(HWND window) {
    const UINT dpi = window ? ::GetDpiForWindow(window) : ::GetDpiForSystem();
    return dpi == 0 ? USER_DEFAULT_SCREEN_DPI : dpi;
}

// The fishing-spot dialog laid out in dialog units, built in memory so its texts are the game's
// own, in the player's language.
class DialogTemplate {
  public:
    DialogTemplate(const std::wstring& caption, short width, short height) {
        add_dword(DS_SETFONT | DS_MODALFRAME | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU);
        add_dword(0);
        count_at_ = words_.size();
        add_word(0);  // the number of controls, counted as they are added
        add_word(0), add_word(0), add_word(static_cast<WORD>(width)), add_word(static_cast<WORD>(height));
        add_word(0);  // no menu
        add_word(0);  // the dialog class
        add_text(caption);
        add_word(9);
        add_text(L"MS Shell Dlg");
    }

    void add_control(WORD class_atom, int id, DWORD style, short x, short y, short w, short h,
                     const std::wstring& text) {
        while (words_.size() % 2 != 0) add_word(0);  // each control starts on a DWORD
        add_dword(style | WS_CHILD | WS_VISIBLE);
        add_dword(0);
        add_word(static_cast<WORD>(x)), add_word(static_cast<WORD>(y));
        add_word(static_cast<WORD>(w)), add_word(static_cast<WORD>(h));
        add_word(static_cast<WORD>(id));
        add_word(0xffff), add_word(class_atom);
        add_text(text);
        add_word(0);  // no creation data
        ++words_[count_at_];
    }

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

    static constexpr WORD button = 0x0080, static_text = 0x0082, list_box = 0x0083;

  private:
    void add_word(WORD word) { words_.push_back(word); }
    void add_dword(DWORD value) {
        add_word(static_cast<WORD>(value & 0xffff));
        add_word(static_cast<WORD>(value >> 16));
    }
    void add_text(const std::wstring& text) {
        for (const wchar_t c : text) add_word(static_cast<WORD>(c));
        add_word(0);
    }
    std::vector<WORD> words_;  // WORD-aligned as the template must be; the vector's storage is
    std::size_t count_at_ = 0;
};

}  // namespace

struct Win32Kit::Procedures {
    static LRESULT CALLBACK window(HWND window, UINT message, WPARAM w, LPARAM l) {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
            ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* kit = reinterpret_cast<Win32Kit*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!kit) return ::DefWindowProcW(window, message, w, l);
        LatchedInput& input = kit->latched_input();
        switch (message) {
            case WM_CLOSE:
                kit->window_closed();  // the kit destroys the window when the program ends
                return 0;
            case WM_COMMAND:
                if (HIWORD(w) == 0 && l == 0) {
                    kit->run_menu_command(LOWORD(w), std::exchange(kit->pad_chose_, false));
                    return 0;
                }
                break;
            case WM_TIMER:
                if (w == pad_timer_id) {
                    kit->steer_desktop_with_pads();
                    return 0;
                }
                break;
            case WM_ACTIVATEAPP:
                kit->inactive_ = w == FALSE;
                break;
            case WM_DEVICECHANGE:
                if (kit->xinput_) kit->xinput_->look_again();
                break;
            case WM_EXITMENULOOP:
                kit->stop_pad_timer();
                break;
            case WM_SIZE:
                if (w != SIZE_MINIMIZED) kit->fit_picture_to_window();
                return 0;
            case WM_ERASEBKGND:
                return 1;  // the picture covers the whole window, bars included
            case WM_PAINT: {
                PAINTSTRUCT paint{};
                const HDC dc = ::BeginPaint(window, &paint);
                Window& win = *kit->w_;
                const RECT& r = paint.rcPaint;
                if (win.picture_dc)
                    ::BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, win.picture_dc, r.left,
                             r.top, SRCCOPY);
                else
                    ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
                ::EndPaint(window, &paint);
                return 0;
            }
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
                input.press_button(message == WM_LBUTTONDOWN   ? button::left
                                   : message == WM_RBUTTONDOWN ? button::right
                                                               : button::middle);
                // A button let go outside the window still reaches it.
                ::SetCapture(window);
                return 0;
            case WM_LBUTTONUP:
            case WM_RBUTTONUP:
            case WM_MBUTTONUP:
                input.release_button(message == WM_LBUTTONUP   ? button::left
                                     : message == WM_RBUTTONUP ? button::right
                                                               : button::middle);
                if (!(w & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) ::ReleaseCapture();
                return 0;
            case WM_CAPTURECHANGED:
                // Another window took the pointer while a button was down: its release never comes.
                if (reinterpret_cast<HWND>(l) != window) {
                    input.release_button(button::left | button::right | button::middle);
                }
                return 0;
            case WM_MOUSEWHEEL:
                input.turn_wheel(GET_WHEEL_DELTA_WPARAM(w));
                return 0;
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                if (w == VK_F11) {
                    // Full screen as any desktop game has it: the menu bar stays, the picture
                    // letterboxed. A held key's repeats change nothing.
                    if (!(l & (1 << 30))) kit->toggle_full_screen();
                    return 0;
                }
                if (const int code = game_key(w, l)) input.press_key(code);
                break;  // F10, Alt and the rest go on to Windows: the menu bar, Alt+F4
            case WM_KEYUP:
            case WM_SYSKEYUP:
                if (const int code = game_key(w, l)) input.release_key(code);
                break;
            case WM_ENTERMENULOOP:
                kit->pad_chose_ = false;
                kit->start_pad_timer();
                input.release_all();
                break;
            case WM_KILLFOCUS:
            case WM_ENTERSIZEMOVE:
                // Keys and buttons let go while another window, a menu or a move has the input never
                // reach the game: everything counts as let go.
                input.release_all();
                break;
            case WM_GETMINMAXINFO: {
                auto* limits = reinterpret_cast<MINMAXINFO*>(l);
                const UINT dpi = dpi_of(window);
                RECT smallest{0, 0, MulDiv(screen_width / 4, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI),
                              MulDiv(screen_height / 4, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI)};
                ::AdjustWindowRectExForDpi(
                    &smallest, static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)), TRUE, 0, dpi);
                limits->ptMinTrackSize = {smallest.right - smallest.left, smallest.bottom - smallest.top};
                return 0;
            }
            case WM_DPICHANGED: {
                // Moved to a monitor of another scale: the size Windows suggests keeps the window as
                // large to the eye.
                const auto* suggested = reinterpret_cast<const RECT*>(l);
                ::SetWindowPos(window, nullptr, suggested->left, suggested->top,
                               suggested->right - suggested->left, suggested->bottom - suggested->top,
                               SWP_NOZORDER | SWP_NOACTIVATE);
                return 0;
            }
            default:
                break;
        }
        return ::DefWindowProcW(window, message, w, l);
    }

    static INT_PTR CALLBACK dialog(HWND dialog, UINT message, WPARAM w, LPARAM l) {
        if (message == WM_INITDIALOG) {
            ::SetWindowLongPtrW(dialog, DWLP_USER, l);
            return TRUE;
        }
        auto* kit = reinterpret_cast<Win32Kit*>(::GetWindowLongPtrW(dialog, DWLP_USER));
        if (!kit || message != WM_COMMAND) return FALSE;
        const int control = LOWORD(w);
        // The close box and Escape come as キャンセル; Return and a double click on a row as 変更.
        if (control == spot_list_id && HIWORD(w) == LBN_DBLCLK) {
            kit->press_dialog_button(dialog_apply);
            return TRUE;
        }
        if ((control == IDOK || control == IDCANCEL) && HIWORD(w) == BN_CLICKED) {
            kit->press_dialog_button(control == IDOK ? dialog_apply : dialog_cancel);
            return TRUE;
        }
        return FALSE;
    }
};

Win32Kit::Win32Kit(GameFolders folders)
    : CanvasKit(std::move(folders), executable_path(), seed_from_clock(), Sound::mixed),
      w_(std::make_unique<Window>()) {
    // Sizes are asked of Windows in real pixels on every monitor: the game scales its own picture,
    // sharply, rather than have Windows stretch a blurred one. The program's manifest says the same;
    // this covers a copy started without it.
    ::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

Win32Kit::~Win32Kit() {
    kit_end();
}

int Win32Kit::kit_init() {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    // The faces the game's text is drawn in come with the game, so a Windows without Japanese
    // faces shows the same text.
    use_font_folder(folders().game + "/fonts");

    const int icon_id = window_icon();
    if (icon_id != 0) {
        w_->big_icon =
            static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(icon_id), IMAGE_ICON,
                                            ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON), 0));
        w_->small_icon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(icon_id), IMAGE_ICON,
                                                         ::GetSystemMetrics(SM_CXSMICON),
                                                         ::GetSystemMetrics(SM_CYSMICON), 0));
    }
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof(kind);
    kind.lpfnWndProc = Procedures::window;
    kind.hInstance = instance;
    kind.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    kind.hIcon = w_->big_icon;
    kind.hIconSm = w_->small_icon;
    kind.lpszClassName = window_class;
    if (!::RegisterClassExW(&kind) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return -1;

    build_menu();
    DWORD style = WS_OVERLAPPEDWINDOW;
    if (!resizable()) style &= ~static_cast<DWORD>(WS_THICKFRAME | WS_MAXIMIZEBOX);
    // The picture gets the scaled screen size at the desktop's scale; the menu bar sits above it.
    const UINT dpi = dpi_of(nullptr);
    const double pixels = window_scale() * dpi / USER_DEFAULT_SCREEN_DPI;
    RECT frame{0, 0, static_cast<LONG>(std::lround(screen_width * pixels)),
               static_cast<LONG>(std::lround(screen_height * pixels))};
    ::AdjustWindowRectExForDpi(&frame, style, TRUE, 0, dpi);
    w_->window = ::CreateWindowExW(0, window_class, wide(window_title()).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                                   frame.right - frame.left, frame.bottom - frame.top, nullptr, w_->menu_bar,
                                   instance, this);
    if (!w_->window) {
        ::DestroyMenu(w_->menu_bar);
        w_->menu_bar = nullptr;
        return -1;
    }
    // Ticks are timed to a fraction of a millisecond; where Windows has no such timer, a plain one
    // with the system's timer resolution raised to a millisecond.
    w_->tick_timer = ::CreateWaitableTimerExW(nullptr, nullptr, high_resolution_timer, TIMER_ALL_ACCESS);
    if (!w_->tick_timer) {
        w_->tick_timer = ::CreateWaitableTimerW(nullptr, FALSE, nullptr);
        w_->coarse_timer = ::timeBeginPeriod(1) == TIMERR_NOERROR;
    }
    ::ShowWindow(w_->window, SW_SHOWNORMAL);
    ::UpdateWindow(w_->window);
    output_ = std::make_unique<SoundOutput>(*mixer());
    if (!xinput_) use_pads(std::make_unique<XInputPads>());
    return 0;
}

void Win32Kit::build_menu() {
    w_->menu_bar = ::CreateMenu();
    for (const MenuEntry& entry : menu()) {
        const std::wstring title = menu_text(translated(entry.title));
        if (entry.items.empty()) {
            ::AppendMenuW(w_->menu_bar, MF_STRING, static_cast<UINT_PTR>(entry.command), title.c_str());
            continue;
        }
        const HMENU drop_down = ::CreatePopupMenu();
        for (const MenuItem& item : entry.items)
            ::AppendMenuW(drop_down, MF_STRING | (marked(item.command) ? MF_CHECKED : MF_UNCHECKED),
                          static_cast<UINT_PTR>(item.command), menu_text(translated(item.text)).c_str());
        ::AppendMenuW(w_->menu_bar, MF_POPUP, reinterpret_cast<UINT_PTR>(drop_down), title.c_str());
    }
}

void Win32Kit::kit_end() {
    // Silent at once; the device itself is closed after the window has gone.
    stop_sounds();
    destroy_spot_dialog();
    if (w_->window) {
        w_->drop_picture();
        // The menu bar goes with the window.
        ::DestroyWindow(w_->window);
        w_->window = nullptr;
        w_->menu_bar = nullptr;
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        // The class holds the icons destroyed below; a window opened later registers it anew.
        ::UnregisterClassW(window_class, ::GetModuleHandleW(nullptr));
    }
    if (w_->tick_timer) ::CloseHandle(w_->tick_timer);
    if (w_->coarse_timer) ::timeEndPeriod(1);
    w_->tick_timer = nullptr;
    w_->coarse_timer = false;
    for (HICON* icon : {&w_->big_icon, &w_->small_icon})
        if (*icon) ::DestroyIcon(std::exchange(*icon, nullptr));
    output_.reset();
    use_pad_reader(nullptr);  // its motors stopped
    xinput_ = nullptr;
    end_text_rasterising();
}

void Win32Kit::run_window_events() {
    MSG message;
    // Bounded, so a flood of messages can never hold the game still.
    for (int i = 0; i < 1000 && !closing() && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        // The dialog's own keys: Tab between its controls, Return, Escape.
        if (w_->dialog && ::IsDialogMessageW(w_->dialog, &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

bool Win32Kit::window_open() { return w_->window != nullptr; }

void Win32Kit::wait_for_tick(TickPacer::Clock::time_point deadline) {
    // The wait runs the window's messages as they come, so input and painting never wait for the
    // next tick.
    while (!closing()) {
        const auto left = deadline - TickPacer::Clock::now();
        if (left <= TickPacer::Clock::duration::zero()) return;
        if (!w_->tick_timer) {
            std::this_thread::sleep_until(deadline);
            return;
        }
        LARGE_INTEGER due{};
        // Relative, in 100-nanosecond units; at least one.
        due.QuadPart =
            -std::max<LONGLONG>(std::chrono::duration_cast<std::chrono::nanoseconds>(left).count() / 100, 1);
        if (!::SetWaitableTimer(w_->tick_timer, &due, 0, nullptr, nullptr, FALSE)) {
            std::this_thread::sleep_until(deadline);
            return;
        }
        const DWORD woken =
            ::MsgWaitForMultipleObjectsEx(1, &w_->tick_timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0 + 1)
            run_window_events();
        else if (woken != WAIT_OBJECT_0) {
            std::this_thread::sleep_until(deadline);
            return;
        }
    }
}

void Win32Kit::show_mark(int command, bool on) {
    if (w_->menu_bar)
        ::CheckMenuItem(w_->menu_bar, static_cast<UINT>(command),
                        MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void Win32Kit::fit_picture_to_window() {
    Window& w = *w_;
    RECT client{};
    if (!w.window || !::GetClientRect(w.window, &client)) return;
    const int width = client.right, height = client.bottom;
    if (width == w.picture_width && height == w.picture_height && w.picture_dc) return;
    w.drop_picture();
    if (width <= 0 || height <= 0) return;
    // The frame is scaled straight into the bitmap GDI copies to the window: top row first, 32 bits
    // a pixel in the byte order of the game's back buffer.
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    w.picture = ::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!w.picture || !bits) {
        w.drop_picture();
        return;
    }
    w.picture_dc = ::CreateCompatibleDC(nullptr);
    w.picture_dc_default = ::SelectObject(w.picture_dc, w.picture);
    w.picture_width = width;
    w.picture_height = height;
    w.shown.resize(width, height, static_cast<std::uint8_t*>(bits), width * 4);
    w.shown.update(canvas().back_buffer());
    ::InvalidateRect(w.window, nullptr, FALSE);
}

void Win32Kit::present() {
    // Only the parts of the frame that differ from the one shown are scaled and copied to the
    // window: a still harbour costs GDI nothing.
    Window& w = *w_;
    const TileMask& drawn = canvas().take_changes();
    if (w.window && w.picture_dc) {
        ::GdiFlush();  // GDI done reading the bitmap before it is written
        const std::vector<PixelRect>& parts = w.shown.update(canvas().back_buffer(), drawn);
        if (!parts.empty()) {
            const HDC dc = ::GetDC(w.window);
            for (const PixelRect& changed : parts)
                ::BitBlt(dc, changed.x, changed.y, changed.width, changed.height, w.picture_dc, changed.x,
                         changed.y, SRCCOPY);
            ::ReleaseDC(w.window, dc);
        }
    }
    wait_for_tick(pacer_.next_tick(TickPacer::Clock::now()));
}

void Win32Kit::toggle_full_screen() {
    Window& w = *w_;
    if (!w.full_screen) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        w.windowed_place.length = sizeof(WINDOWPLACEMENT);
        if (!::GetWindowPlacement(w.window, &w.windowed_place) ||
            !::GetMonitorInfoW(::MonitorFromWindow(w.window, MONITOR_DEFAULTTONEAREST), &monitor))
            return;
        w.windowed_style = ::GetWindowLongPtrW(w.window, GWL_STYLE);
        ::SetWindowLongPtrW(w.window, GWL_STYLE,
                            w.windowed_style & ~static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW));
        const RECT& r = monitor.rcMonitor;
        ::SetWindowPos(w.window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        w.full_screen = true;
    } else {
        ::SetWindowLongPtrW(w.window, GWL_STYLE, w.windowed_style);
        ::SetWindowPlacement(w.window, &w.windowed_place);
        ::SetWindowPos(w.window, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        w.full_screen = false;
    }
}

void Win32Kit::mouse_position(int& x, int& y) {
    // Asked of Windows each tick, so the position is right even before the first motion and while
    // the pointer is outside the window.
    POINT pointer{};
    RECT client{};
    if (w_->window && ::GetCursorPos(&pointer) && ::ScreenToClient(w_->window, &pointer) &&
        ::GetClientRect(w_->window, &client)) {
        const Letterbox box = Letterbox::fit(client.right, client.bottom);
        box.to_screen(pointer.x, pointer.y, last_x_, last_y_);
    }
    x = last_x_;
    y = last_y_;
}

void Win32Kit::use_pads(std::unique_ptr<XInputPads> pads) {
    xinput_ = pads.get();
    use_pad_reader(std::move(pads));
}

void Win32Kit::start_pad_timer() {
    if (modal_loops_++ == 0 && w_->window) ::SetTimer(w_->window, pad_timer_id, 1000 / ticks_per_second, nullptr);
}

void Win32Kit::stop_pad_timer() {
    if (modal_loops_ > 0 && --modal_loops_ == 0 && w_->window) ::KillTimer(w_->window, pad_timer_id);
}

PadTarget Win32Kit::pad_target() {
    if (modal_loops_ > 0) return PadTarget::menu_or_box;
    return w_->dialog && ::IsWindowVisible(w_->dialog) ? PadTarget::spot_dialog : PadTarget::game;
}

void Win32Kit::open_menu_bar() {
    // As F10 or Alt: the bar's first title selected; the menu's own loop starts at the next pump.
    if (w_->window && modal_loops_ == 0) ::PostMessageW(w_->window, WM_SYSCOMMAND, SC_KEYMENU, 0);
}

void Win32Kit::choose_spot_row(int row) {
    if (w_->spot_list) ::SendMessageW(w_->spot_list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void Win32Kit::press_desktop_key(NavKey key) {
    // A menu or a message box: the key goes where a pressed one would, the menu's loop reading the
    // thread's keys and the box its focused button's.
    WPARAM virtual_key = 0;
    switch (key) {
        case NavKey::up: virtual_key = VK_UP; break;
        case NavKey::down: virtual_key = VK_DOWN; break;
        case NavKey::left: virtual_key = VK_LEFT; break;
        case NavKey::right: virtual_key = VK_RIGHT; break;
        case NavKey::confirm: virtual_key = VK_RETURN; break;
        case NavKey::cancel: virtual_key = VK_ESCAPE; break;
    }
    const HWND focus = ::GetFocus();
    const HWND target = focus ? focus : w_->window;
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(static_cast<UINT>(virtual_key), MAPVK_VK_TO_VSC)) << 16;
    if (key == NavKey::confirm) pad_chose_ = true;
    ::PostMessageW(target, WM_KEYDOWN, virtual_key, scan | 1);
    ::PostMessageW(target, WM_KEYUP, virtual_key, scan | 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

MessageAnswer Win32Kit::message_box(std::string_view text, std::string_view caption, MessageButtons buttons) {
    const UINT kind = buttons == MessageButtons::ok ? MB_OK | MB_ICONWARNING : MB_YESNO | MB_ICONQUESTION;
    // The box holds the game still until it is answered; a pad answers it from the timer.
    start_pad_timer();
    const int answer = ::MessageBoxW(w_->window, wide(translated(text)).c_str(), wide(caption).c_str(),
                                     kind | MB_SETFOREGROUND);
    stop_pad_timer();
    // Keys and buttons let go while the box had the input never reached the game.
    latched_input().release_all();
    if (buttons == MessageButtons::ok) return MessageAnswer::ok;
    return answer == IDYES ? MessageAnswer::yes : MessageAnswer::no;
}

int Win32Kit::desktop_height() {
    // The work area of the window's monitor (the main one before there is a window), in the
    // desktop's own units: the game's start-up scale is then applied at the monitor's scale.
    const HMONITOR monitor = w_->window ? ::MonitorFromWindow(w_->window, MONITOR_DEFAULTTONEAREST)
                                        : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!monitor || !::GetMonitorInfoW(monitor, &info)) return 0;
    return MulDiv(info.rcWork.bottom - info.rcWork.top, USER_DEFAULT_SCREEN_DPI,
                  static_cast<int>(dpi_of(w_->window)));
}

void Win32Kit::create_spot_dialog(const SpotDialogResource& resource, DialogProc proc) {
    if (!w_->window || w_->dialog) return;
    keep_dialog_proc(std::move(proc));
    // The note names the folder where this player adds fishing spots on this install.
    const std::wstring note = wide(note_naming_spot_folder(translated(resource.note_text), folders()));
    DialogTemplate layout(wide(translated(resource.caption)), 170, 258);
    layout.add_control(DialogTemplate::static_text, -1, SS_LEFT, 7, 7, 156, 24,
                       wide(translated(resource.help_text)));
    layout.add_control(DialogTemplate::list_box, spot_list_id,
                       LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 34, 156,
                       128, L"");
    layout.add_control(DialogTemplate::static_text, -1, SS_LEFT, 7, 166, 156, 66, note);
    layout.add_control(DialogTemplate::button, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 53, 237, 52, 14,
                       wide(translated(resource.apply_text)));
    layout.add_control(DialogTemplate::button, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 111, 237, 52, 14,
                       wide(translated(resource.cancel_text)));
    w_->dialog = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), layout.get(), w_->window,
                                              Procedures::dialog, reinterpret_cast<LPARAM>(this));
    w_->spot_list = w_->dialog ? ::GetDlgItem(w_->dialog, spot_list_id) : nullptr;
    w_->dialog_placed = false;
}

void Win32Kit::destroy_spot_dialog() {
    if (!w_->dialog) return;
    ::DestroyWindow(w_->dialog);
    w_->dialog = nullptr;
    w_->spot_list = nullptr;
    spot_list_clear();
    forget_dialog_proc();
}

void Win32Kit::show_spot_dialog(bool show) {
    const HWND dialog = w_->dialog;
    if (!dialog) return;
    if (!show) {
        ::ShowWindow(dialog, SW_HIDE);
        return;
    }
    if (!w_->dialog_placed) {
        // First shown over the middle of the game's window; after that where the player left it.
        RECT owner{}, own{};
        ::GetWindowRect(w_->window, &owner);
        ::GetWindowRect(dialog, &own);
        const int x = (owner.left + owner.right - (own.right - own.left)) / 2;
        const int y = (owner.top + owner.bottom - (own.bottom - own.top)) / 2;
        ::SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        w_->dialog_placed = true;
    }
    // Nothing is chosen until the player picks a row; the focus starts on "変更".
    ::SendMessageW(w_->spot_list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::ShowWindow(dialog, SW_SHOW);
    ::SetForegroundWindow(dialog);
    ::SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(dialog, IDOK)), TRUE);
}

void Win32Kit::clear_spot_rows() {
    if (w_->spot_list) ::SendMessageW(w_->spot_list, LB_RESETCONTENT, 0, 0);
}

bool Win32Kit::add_spot_row(std::string_view name) {
    if (!w_->spot_list) return false;
    // The list shows what it can of a name that is not UTF-8 and keeps the name itself.
    const std::wstring shown = wide(name);
    ::SendMessageW(w_->spot_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    return true;
}

int Win32Kit::spot_list_selection() {
    if (!w_->spot_list) return -1;
    const LRESULT selected = ::SendMessageW(w_->spot_list, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

}  // namespace kelvara
