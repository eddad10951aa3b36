// The paths the game hands Windows: its UTF-8 with '/' turned into UTF-16 with '\', and every path
// refused that Windows would not open as the plain file it names (a device, a forbidden character, a
// name Windows would change, a namespace that skips Windows' checks, a path past the classic limit,
// text that is not UTF-8). Whatever reads a file for the game never opens a refused one, even where a
// file of that very name is there.

#include "platform/windows/wide_paths.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/game_folders.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/wav_file.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::TempFolder;

TEST(WidePaths, WhatWindowsWouldNotOpenAsThePlainFileItNamesIsRefused) {
    const std::pair<const char*, std::string> refused[] = {
        {"a device", "C:/games/CON"},
        {"a device in lower case, with an extension", "C:/games/con.txt"},
        {"a device with spaces before its extension", "C:/games/NUL .jpg"},
        {"a numbered port", "C:/games/COM1"},
        {"a numbered printer port with an extension", "C:/games/LPT9.png"},
        {"a port numbered in superscript", "C:/games/COM\u00b9.png"},
        {"a printer port numbered in superscript", "C:/games/lpt\u00b3"},
        {"the other devices", "C:/games/AUX.ini"},
        {"the printer", "C:/games/prn"},
        {"the console's input", "C:/games/CONIN$"},
        {"a folder named like a device", "C:/NUL/data.kvr"},
        {"a less-than sign", "C:/games/a<b.png"},
        {"a greater-than sign", "C:/games/a>b.png"},
        {"a colon, which names a stream of the file", "C:/games/sea.jpg:hidden"},
        {"a quotation mark", "C:/games/\"sea\".jpg"},
        {"a vertical bar", "C:/games/a|b.png"},
        {"a question mark", "C:/games/sea?.jpg"},
        {"an asterisk", "C:/games/*.jpg"},
        {"a control character", "C:/games/sea\x01.jpg"},
        {"a tab", "C:/games/sea\t.jpg"},
        {"a trailing dot, which Windows drops", "C:/games/sea."},
        {"a trailing space, which Windows drops", "C:/games/sea.jpg "},
        {"a folder with a trailing dot", "C:/games./sea.jpg"},
        {"the namespace that skips the checks", "\\\\?\\C:\\games\\sea.jpg"},
        {"the same written with slashes", "//?/C:/games/sea.jpg"},
        {"the device namespace", "\\\\.\\COM1"},
        {"a pipe", "//./pipe/kelvara"},
        {"a path of 260 characters", "C:/" + std::string(257, 'x')},
        {"a path of 300 characters", "C:/games/" + std::string(291, 'x')},
        {"bytes that are not UTF-8", "C:/games/\xff\xfe.png"},
        {"an overlong UTF-8 slash",
         "C:/games\xc0\xaf"
         "CON"},
        {"a surrogate written as UTF-8", "C:/games/\xed\xa0\x80.png"},
        {"nothing at all", ""},
    };
    for (const auto& [what, path] : refused) EXPECT_EQ(windows_path(path), std::nullopt) << what;
}

TEST(WidePaths, OrdinaryPathsAreHandedOnWithWindowsSeparators) {
    const std::pair<std::string, std::wstring> accepted[] = {
        {"C:/釣り/防波堤.jpg", L"C:\\釣り\\防波堤.jpg"},
        {"C:/games/CONSOLE.png", L"C:\\games\\CONSOLE.png"},
        {"C:/games/COM10.jpg", L"C:\\games\\COM10.jpg"},
        {"C:/games/NULL.txt", L"C:\\games\\NULL.txt"},
        {"C:/games/con-cert.png", L"C:\\games\\con-cert.png"},
        {"C:/games/.kelvara", L"C:\\games\\.kelvara"},
        {"C:/games/魚🐟.png", L"C:\\games\\魚\U0001f41f.png"},
        {"//server/share/kelvara/data.kvr", L"\\\\server\\share\\kelvara\\data.kvr"},
        {"C:sea.jpg", L"C:sea.jpg"},
        {"/games/sea.jpg", L"\\games\\sea.jpg"},
        {"res/rod0.png", L"res\\rod0.png"},
        {"C:/games/../sea.jpg", L"C:\\games\\..\\sea.jpg"},
        {"C:/games//sea.jpg", L"C:\\games\\\\sea.jpg"},
        {"C:/games/", L"C:\\games\\"},
        {"C:/" + std::string(256, 'x'), L"C:\\" + std::wstring(256, L'x')},  // 259: the longest
    };
    for (const auto& [path, wide] : accepted) EXPECT_EQ(windows_path(path), wide) << path;
}

TEST(WidePaths, TextGoesBetweenUtf8AndUtf16WholeOrNotAtAll) {
    const std::pair<std::string, std::wstring> pairs[] = {
        {"", L""},
        {"sea.jpg", L"sea.jpg"},
        {"防波堤", L"防波堤"},
        {"🐟", L"\U0001f41f"},
    };
    for (const auto& [utf8, wide] : pairs) {
        EXPECT_EQ(wide_text(utf8), wide) << utf8;
        EXPECT_EQ(utf8_text(wide), utf8) << utf8;
    }
    EXPECT_EQ(wide_text("\xe9t\xe9"), std::nullopt) << "Latin-1, not UTF-8";
    EXPECT_EQ(utf8_text(std::wstring(1, wchar_t(0xd800))), std::nullopt) << "half a surrogate pair";
    EXPECT_EQ(game_path(L"C:\\Users\\太郎\\AppData\\Roaming\\Kelvara"),
              "C:/Users/太郎/AppData/Roaming/Kelvara");
    EXPECT_EQ(game_path(std::wstring(L"C:\\") + wchar_t(0xdc00)), std::nullopt);
}

// Files made under names the game refuses, through the namespace that takes any name: what another
// program may leave in the game's folders. They are removed the same way, before their folder goes.
class MadeUnderAnyName {
  public:
    ~MadeUnderAnyName() {
        for (const std::wstring& path : made_) ::DeleteFileW(path.c_str());
    }
    // The file's path as the game would write it; nothing when Windows does not make it.
    std::optional<std::string> make(const std::string& folder, const std::wstring& name) {
        const std::wstring path = L"\\\\?\\" + windows_path(folder).value() + L"\\" + name;
        const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
        made_.push_back(path);
        DWORD written = 0;
        ::WriteFile(handle, "x", 1, &written, nullptr);
        ::CloseHandle(handle);
        return folder + "/" + utf8_text(name).value();
    }

  private:
    std::vector<std::wstring> made_;
};

TEST(WidePaths, NothingReadsOrWritesAPathItRefuses) {
    TempFolder folder;
    folder.write("background/sea.png", "a picture's place");
    const std::string spots = folder.file("background");
    // Files really named so, where Windows lets a program make them; each stands for a device or a
    // file Windows would open under another name.
    const std::vector<std::wstring> made_names = {L"CON.png", L"com1.jpg", L"NUL .png", L"sea.png.",
                                                  L"port.jpg "};
    MadeUnderAnyName made;
    std::vector<std::string> refused;
    for (const std::wstring& name : made_names)
        if (const std::optional<std::string> path = made.make(spots, name)) refused.push_back(*path);
    EXPECT_FALSE(refused.empty()) << "Windows made none of them";
    refused.push_back(spots + "/AUX.png");
    refused.push_back(spots + "/sea.png:stream");
    refused.push_back(spots + "/" + std::string(260, 'x') + ".png");
    const auto entries_before = list_folder_entries(spots);

    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        for (const File::Access access : {File::Access::reading, File::Access::appending,
                                          File::Access::emptying, File::Access::creating}) {
            const File file = File::open(path, access);
            EXPECT_FALSE(file.is_open()) << "access " << static_cast<int>(access);
            EXPECT_FALSE(file.was_missing()) << "access " << static_cast<int>(access);
        }
        std::string data;
        EXPECT_EQ(read_small_file(path, 1024, data), Found::other);
        EXPECT_FALSE(could_be_picture_file(path));
        EXPECT_FALSE(read_wav(path));
        EXPECT_FALSE(entry_exists(path));
        EXPECT_FALSE(is_folder(path));
        EXPECT_FALSE(may_write_file(path));
        EXPECT_FALSE(replace_file_atomically(path, "new"));
    }
    EXPECT_EQ(list_folder_entries(spots), entries_before) << "nothing was made or removed";
    EXPECT_EQ(folder.read("background/sea.png"), "a picture's place");

    // The list of fishing spots offers the plain file alone, whatever else the folder holds.
    const GameFolders folders{folder.path(), "", "", "", false};
    EXPECT_EQ(list_picture_files(folders, "background"), std::vector<std::string>{"sea.png"});
}

}  // namespace
}  // namespace kelvara
