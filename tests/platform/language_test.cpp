// The player's language as gettext reads the environment, and the English of the game's texts.

#include "platform/language.h"

#include <gtest/gtest.h>

#include <map>

namespace kelvara {
namespace {

TEST(Language, FollowsTheEnvironmentAsGettextReadsIt) {
    struct Case {
        std::map<std::string, std::string> environment;
        Language language;
    };
    // The locale decides first: C, POSIX or none at all gives Japanese, and LANGUAGE is then not
    // looked at. Otherwise "ja" gives Japanese and any other language here English. With "de:ja"
    // the first choice is neither of the two, and the answer is English, without going on to "ja".
    const Case cases[] = {
        {{}, Language::japanese},  // nothing set: the C locale
        {{{"LANG", "C"}}, Language::japanese},
        {{{"LANG", "POSIX"}}, Language::japanese},
        {{{"LANG", "C.UTF-8"}}, Language::japanese},
        {{{"LANG", "ja_JP.UTF-8"}}, Language::japanese},
        {{{"LANG", "ja_JP.eucJP"}}, Language::japanese},
        {{{"LANG", "en_US.UTF-8"}}, Language::english},
        {{{"LANG", "fr_FR.UTF-8"}}, Language::english},
        {{{"LANG", "de"}}, Language::english},
        // LC_ALL over LC_MESSAGES over LANG.
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, Language::japanese},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, Language::english},
        {{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, Language::japanese},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "C"}}, Language::japanese},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", ""}}, Language::japanese},  // set but empty counts as unset
        // LANGUAGE's first choice wins, but only outside the C locale.
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja:en"}}, Language::japanese},
        {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "de:ja"}}, Language::english},
        {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en_GB"}}, Language::english},
        {{{"LANG", "C"}, {"LANGUAGE", "en"}}, Language::japanese},
        {{{"LANGUAGE", "en"}}, Language::japanese},
        {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", ""}}, Language::japanese},
    };
    for (const Case& c : cases) {
        // Answers as getenv does: nullptr for a variable that is not set, and a pointer to its
        // text for one that is, even if empty. The pointer leads into the case's own map, so it
        // stays good throughout the call.
        const auto variable = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        std::string shown;
        for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
        EXPECT_EQ(language_for(variable), c.language) << shown;
    }
}

TEST(Language, EnglishComesFromTheCatalogueAndJapaneseStaysAsItIs) {
    const std::string catalogues = std::string(KELVARA_CATALOGUES_DIR);
    // translated() takes no language of its own, so this has to come before the lookups it is
    // meant for and holds until the next speak().
    speak(Language::english, catalogues);
    EXPECT_EQ(translated("閉じる"), "Quit");
    EXPECT_EQ(translated("効果音"), "Sound effects");
    EXPECT_EQ(translated("ガン玉５Ｂ"), "Split shot 5B");
    EXPECT_EQ(translated("釣果データファイル\"data.kvr\"の内容をクリアしますが、\n本当によろしいですか？"),
              "This empties the catch file \"data.kvr\".\nAre you sure?");
    EXPECT_EQ(translated("カタログにない"), "カタログにない") << "a text without English stays as it is";
    EXPECT_EQ(translated(""), "");
    // Going back within the same run has to drop the English: the text looked up below gave "Quit"
    // a moment ago and now has to come back unchanged.
    speak(Language::japanese, catalogues);
    EXPECT_EQ(translated("閉じる"), "閉じる");
}

}  // namespace
}  // namespace kelvara
