#pragma once

// A profile (INI) file with the semantics players' settings files have always had: "[Section]" lines
// open sections, "key=value" lines hold values, section and key names compare without regard to
// letter case, and a write changes one value and keeps every other line as it was. Every write
// replaces the file atomically, so a crash leaves either the old file or the new one.
//
// Only a regular file of at most max_profile_bytes is read: anything else in its place (a FIFO, a
// device, a folder, a file of gigabytes) reads as a missing file, and is never replaced by a write,
// since it may be something the player keeps. A read-only file is not replaced either.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace kelvara {

// The value of key in section, or `fallback` when the file, the section or the key is missing.
// Surrounding blanks and one pair of enclosing double quotes are removed; at most max_chars bytes
// are returned (cut at a character boundary).
std::string read_profile_string(const std::string& file, std::string_view section, std::string_view key,
                                std::string_view fallback, std::size_t max_chars = 127);

constexpr std::size_t max_profile_bytes = 16 * 1024 * 1024;

// Sets key in section to value, creating the file, the section or the key as needed. False when the
// file could not be written, or when the names or the value cannot be held by the format (a line
// break anywhere, "=" in the key, "]" in the section); the file on disk is then unchanged.
bool write_profile_string(const std::string& file, std::string_view section, std::string_view key,
                          std::string_view value);

// Several values written as one: the file afterwards holds all of them or, when it could not be
// written, none. An entry the format cannot hold is left out and makes the result false.
struct ProfileEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};
bool write_profile_strings(const std::string& file, std::span<const ProfileEntry> entries);

// Removes what writes of the file by processes that no longer run left behind (a writer killed in the
// instant its new file takes the old one's place can leave that new file beside it). A live
// process's file (a write under way) and anything that is not a regular file are left alone.
void remove_leftover_writes(const std::string& file);

// Cuts a UTF-8 text to at most max_bytes without splitting a character.
std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes);

}  // namespace kelvara
