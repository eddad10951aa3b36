#pragma once

// A message catalogue in gettext's compiled form (a .mo file), read by the game itself so that every
// machine finds the same English in the same file, with or without a gettext of its own. The file
// is read whole and checked before anything is taken from it: its magic number in either byte
// order, its revision, and every string's place and length inside the file with its closing NUL.
// A file that fails a check gives an empty catalogue, and the game's texts stay in Japanese.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kelvara {

class MoCatalogue {
  public:
    // The catalogue in `bytes`, a .mo file's contents; empty when they are not a well-formed one,
    // with the reason in `problem` when it is given.
    static MoCatalogue parse(std::string_view bytes, std::string* problem = nullptr);

    // The translation of `original` (a text without context; of a text with plural forms, the first
    // form), or null where the catalogue has none or an empty one.
    const std::string* find(std::string_view original) const;
    std::size_t size() const { return texts_.size(); }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts_;
};

}  // namespace kelvara
