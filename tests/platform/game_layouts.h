#pragma once

// A portable game folder and an install laid out as the package lays it out, side by side, for the
// tests of where the game finds its files and keeps the records.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/game_folders.h"
#include "support/temp_folder.h"

namespace kelvara::testing {

inline constexpr std::string_view installed = "../share/games/kelvara";

class Layouts : public ::testing::Test {
  protected:
    TempFolder root;
    std::string portable = root.file("portable");
    std::string program_folder = root.file("usr/games");
    std::string game = root.file("usr/share/games/kelvara");

    Layouts() {
        root.write("portable/kelvara", "");
        std::filesystem::create_directories(portable + "/res");
        root.write("usr/games/kelvara", "");
        std::filesystem::create_directories(game + "/res");
    }
    ~Layouts() override {
        std::error_code ignored;
        for (const std::string& folder : {portable, game})
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }

    GameFolders installed_folders(const PlayerFolders& player) {
        return choose_game_folders(program_folder + "/kelvara", installed, player);
    }
};

}  // namespace kelvara::testing
