// The pictures with words come from res\en\ when the game speaks English, with nothing else of the
// loading changed; the game's list of them is the painter's.

#include <gtest/gtest.h>

#include <algorithm>

#include "art/worded_pictures.h"
#include "game/fishing_game.h"
#include "platform/language.h"
#include "support/recording_kit.h"

namespace kelvara {
namespace {

using testing::RecordingKit;

std::vector<std::string> loaded_in(Language language) {
    speak(language, std::string(KELVARA_CATALOGUES_DIR));
    RecordingKit kit;
    GameGlobals g;
    FishingGame game(kit, g);
    game.load();
    speak(Language::japanese, "");
    return kit.loaded_paths();
}

TEST(PicturesInLanguage, EnglishTakesTheWordedPicturesFromTheirOwnFolderAndNothingElse) {
    const std::vector<std::string> japanese = loaded_in(Language::japanese);
    const std::vector<std::string> english = loaded_in(Language::english);
    ASSERT_EQ(japanese.size(), english.size());
    std::size_t worded = 0;
    for (std::size_t i = 0; i < japanese.size(); ++i) {
        const std::string name = japanese[i].substr(japanese[i].find('\\') + 1);
        const bool has_words = std::find(std::begin(worded_pictures), std::end(worded_pictures), name) !=
                               std::end(worded_pictures);
        EXPECT_EQ(english[i], has_words ? "res\\en\\" + name : japanese[i]) << "picture " << i;
        worded += has_words;
    }
    EXPECT_EQ(worded, std::size(worded_pictures)) << "every picture with words is loaded";
    EXPECT_EQ(std::count(japanese.begin(), japanese.end(), std::string("res\\en\\suishin.png")), 0);
}

TEST(PicturesInLanguage, TheGamesListIsThePaintersList) {
    std::vector<std::string> game(std::begin(worded_pictures), std::end(worded_pictures));
    std::vector<std::string> painter;
    for (const auto& picture : art_test::worded_pictures) painter.emplace_back(picture.file);
    std::sort(game.begin(), game.end());
    std::sort(painter.begin(), painter.end());
    EXPECT_EQ(game, painter);
}

}  // namespace
}  // namespace kelvara
