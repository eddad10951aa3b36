#include "platform/windows/wide_paths.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <climits>

namespace kelvara {

namespace {

// The classic limit, the terminating NUL included: longer paths fail on many Windows installations
// and in many programs, so the game never makes or opens one.
constexpr std::size_t classic_path_limit = MAX_PATH;

wchar_t upper(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool same_letters(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](wchar_t x, wchar_t y) { return upper(x) == upper(y); });
}

// CON, PRN, AUX, NUL, COM1–9 and LPT1–9 (the superscript digits too, which Windows counts), with or
// without an extension, and with spaces before the extension, which Windows drops.
bool device_name(std::wstring_view name) {
    std::wstring_view stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ') stem.remove_suffix(1);
    for (const std::wstring_view device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (same_letters(stem, device)) return true;
    if (stem.size() != 4) return false;
    const std::wstring_view port = stem.substr(0, 3);
    const wchar_t digit = stem[3];
    const bool numbered =
        (digit >= L'1' && digit <= L'9') || digit == L'\u00b9' || digit == L'\u00b2' || digit == L'\u00b3';
    return numbered && (same_letters(port, L"COM") || same_letters(port, L"LPT"));
}

bool forbidden_in_name(wchar_t c) {
    return c < 32 || c == L'<' || c == L'>' || c == L':' || c == L'"' || c == L'|' || c == L'?' || c == L'*';
}

}  // namespace

std::optional<std::wstring> wide_text(std::string_view utf8) {
    if (utf8.empty()) return std::wstring();
    if (utf8.size() > INT_MAX) return std::nullopt;
    const int length = static_cast<int>(utf8.size());
    const int needed = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
    if (needed <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, wide.data(), needed) !=
        needed)
        return std::nullopt;
    return wide;
}

std::optional<std::string> utf8_text(std::wstring_view wide) {
    if (wide.empty()) return std::string();
    if (wide.size() > INT_MAX) return std::nullopt;
    const int length = static_cast<int>(wide.size());
    const int needed = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, nullptr, 0,
                                             nullptr, nullptr);
    if (needed <= 0) return std::nullopt;
    std::string utf8(static_cast<std::size_t>(needed), '\0');
    if (::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, utf8.data(), needed,
                              nullptr, nullptr) != needed)
        return std::nullopt;
    return utf8;
}

bool plain_windows_name(std::wstring_view name) {
    if (name.empty() || name == L"." || name == L"..") return false;
    if (name.back() == L'.' || name.back() == L' ') return false;
    if (std::any_of(name.begin(), name.end(), forbidden_in_name)) return false;
    return !device_name(name);
}

std::optional<std::wstring> windows_path(std::string_view path) {
    std::optional<std::wstring> wide = wide_text(path);
    if (!wide || wide->empty() || wide->size() >= classic_path_limit) return std::nullopt;
    std::wstring& p = *wide;
    std::replace(p.begin(), p.end(), L'/', L'\\');
    std::size_t start = 0;
    if (p.size() >= 2 && p[0] == L'\\' && p[1] == L'\\') {
        // A share (\\server\share\...) is an ordinary place; \\?\ and \\.\ reach devices and
        // bypass the checks Windows makes on names.
        if (p.size() >= 3 && (p[2] == L'?' || p[2] == L'.')) return std::nullopt;
        start = 2;
    } else if (p.size() >= 2 && p[1] == L':' &&
               ((p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z'))) {
        start = 2;
    }
    std::wstring_view rest = std::wstring_view(p).substr(start);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(L'\\'), rest.size());
        const std::wstring_view name = rest.substr(0, end);
        // "." and ".." step through folders; an empty name is a doubled or a final separator.
        if (!name.empty() && name != L"." && name != L".." && !plain_windows_name(name)) return std::nullopt;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return wide;
}

std::optional<std::string> game_path(std::wstring_view path) {
    std::optional<std::string> utf8 = utf8_text(path);
    if (utf8) std::replace(utf8->begin(), utf8->end(), '\\', '/');
    return utf8;
}

}  // namespace kelvara
