#pragma once

// The game keeps every path as UTF-8 with '/' between folders, on Windows too ("C:/Games/Kelvara/
// res/rod0.png"). Windows is handed UTF-16 with its own separators, and only paths it would open as
// the plain files they name: a name Windows takes for a device (CON, NUL, COM1, LPT1, with any
// extension), a character it forbids in names, a name it would silently change (a trailing dot or
// space), the \\?\ and \\.\ namespaces and a path past the classic length limit are never opened.

#include <optional>
#include <string>
#include <string_view>

namespace kelvara {

// UTF-8 to UTF-16 and back; nothing for text that is not valid in its encoding.
std::optional<std::wstring> wide_text(std::string_view utf8);
std::optional<std::string> utf8_text(std::wstring_view wide);

// Whether one name inside a folder is a name Windows opens as an ordinary file or folder.
bool plain_windows_name(std::wstring_view name);

// The path as Windows is given it, or nothing when it must not be opened.
std::optional<std::wstring> windows_path(std::string_view path);

// A path from Windows as the game keeps it: UTF-8, '/' between folders. Nothing when it is not
// valid UTF-16.
std::optional<std::string> game_path(std::wstring_view path);

}  // namespace kelvara
