// The pictures with words come from res\en\ when the game speaks English, with nothing else of the
// loading changed; what the game takes from there is what the painter painted there.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "game/fishing_game.h"
#include "game/picture_manifest.h"
#include "platform/language.h"
#include "support/frames.h"
#include "support/recording_kit.h"

namespace kelvara {
namespace {

using testing::RecordingKit;

std::vector<std::string> loaded_in(Language language) {
    speak(language, std::string(KELVARA_CATALOGUES_DIR));
    RecordingKit kit;
    GameGlobals g;
    FishingGame game(g);
    game.load(kit);
    speak(Language::japanese, "");
    return kit.loaded_paths();
}

bool has_words(const std::string& file) {
    const manifest::Picture* picture = manifest::find(file);
    return picture != nullptr && picture->words != manifest::Words::none;
}

TEST(PicturesInLanguage, EnglishTakesTheWordedPicturesFromTheirOwnFolderAndNothingElse) {
    const std::vector<std::string> japanese = loaded_in(Language::japanese);
    const std::vector<std::string> english = loaded_in(Language::english);
    ASSERT_EQ(japanese.size(), english.size());
    std::size_t worded = 0;
    for (std::size_t i = 0; i < japanese.size(); ++i) {
        const std::string name = japanese[i].substr(japanese[i].find('\\') + 1);
        const bool worded_picture = has_words(japanese[i]);
        EXPECT_EQ(english[i], worded_picture ? "res\\en\\" + name : japanese[i]) << "picture " << i;
        worded += worded_picture;
    }
    EXPECT_EQ(worded, manifest::worded_pictures.size()) << "every picture with words is loaded";
    EXPECT_EQ(std::count(japanese.begin(), japanese.end(), std::string("res\\en\\suishin.png")), 0);
}

// Every file of the painted English folder is one the English game opens, and every one it opens
// from there is painted.
TEST(PicturesInLanguage, TheGameTakesFromTheEnglishFolderWhatThePainterPutThere) {
    KELVARA_NEED_PICTURES();
    std::set<std::string> opened;
    for (const std::string& path : loaded_in(Language::english))
        if (path.starts_with(manifest::english_folder))
            opened.insert(path.substr(manifest::english_folder.size()));
    std::set<std::string> painted;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KELVARA_GAME_DIR) + "/" +
                                                                 manifest::as_path(manifest::english_folder)))
        painted.insert(entry.path().filename().string());
    EXPECT_FALSE(opened.empty());
    EXPECT_EQ(opened, painted);
}

}  // namespace
}  // namespace kelvara
