// Every text the game draws, in each of its languages, with the face each one is drawn in: what the
// page's web fonts, cut down to a few characters, must still hold (tests/web/page/font_coverage_test.py
// reads it). The texts are taken from the game's own draw_text calls as it runs, never from its
// sources:
//
//   - played: the soak's random player on the headless kit, until it has shown a catch screen and the
//     cooler view, with every fishing frame on the way;
//   - every catch: each species and piece of junk of the catalogue on the catch screen, at the
//     lengths the game gives it, with every hook, sinker and bait (and none of each);
//   - the cooler: empty, with each species alone in it, and filling up over many rounds of catches;
//   - the fish book, every page, with nothing caught and with every kind caught.
//
//   drawn_texts <game folder> <output file>
//
// The game folder is a Linux build's (build/game): the English catalogue (locale/), and the painted
// pictures and fishing spots the played stretch draws with. Each line of the output is one distinct
// text as a JSON object: {"language": "ja" or "en", "face": the installed face, "text": the text}.
// The exit status is 0 only when every part drew its screens.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/program.h"
#include "game/catalogue.h"
#include "game/species_tables.h"
#include "platform/headless_kit.h"
#include "platform/language.h"
#include "platform/text_rasteriser.h"
#include "soak/player.h"
#include "support/recording_kit.h"
#include "support/temp_folder.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;

struct DrawnText {
    std::string face;  // the installed face, as the painter draws it
    std::string text;
    auto operator<=>(const DrawnText&) const = default;
};
using DrawnTexts = std::set<DrawnText>;

// A kit that keeps every text drawn with it, in the face the painter draws it in, and then draws it
// as the kit it is laid over does. The face is the painter's: set by name and kept from frame to
// frame, the default face until the game names one.
template <typename Base>
class TextKeeping : public Base {
public:
    template <typename... Args>
    explicit TextKeeping(DrawnTexts& texts, Args&&... args) : Base(std::forward<Args>(args)...), texts_(texts) {}

    void set_font_name(std::string_view name) override {
        face_ = face_for(name);
        Base::set_font_name(name);
    }
    void draw_text(int x, int y, Colour colour, std::string_view text) override {
        texts_.insert({face_, std::string(text)});
        Base::draw_text(x, y, colour, text);
    }

private:
    DrawnTexts& texts_;
    std::string face_ = face_for("");
};

// --- played ---------------------------------------------------------------------------------------

// A player who may take long to land a catch and then open the cooler; far more than the soak's
// seed needs, and a bound only so that a game that no longer gets there fails rather than runs on.
constexpr long most_played_ticks = 200000;
constexpr std::uint64_t player_seed = 5;

// The headless kit as the random player plays it: each message pump is one tick, where the player
// sets the input and answers the message boxes, as in the soak. It ends the program (the window
// closed) once the player has seen both screens that draw texts.
class PlayedKit final : public TextKeeping<HeadlessKit> {
public:
    struct Run {
        soak::Player player{player_seed};
        long tick = 0;
        bool catch_screen_seen = false;
        bool cooler_seen = false;
        bool over() const { return (catch_screen_seen && cooler_seen) || tick >= most_played_ticks; }
    };

    PlayedKit(DrawnTexts& texts, const std::string& folder, unsigned seed, Run& run)
        : TextKeeping(texts, folder, seed), run_(run) {}
    void attach(Program& program) { program_ = &program; }

    int pump_messages() override {
        if (run_.over()) return -1;
        run_.player.play(run_.tick, *this, program_->game, program_->globals);
        ++run_.tick;
        return TextKeeping::pump_messages();
    }
    MessageAnswer message_box(std::string_view, std::string_view, MessageButtons buttons) override {
        return run_.player.answer(buttons);
    }
    void present() override {
        run_.catch_screen_seen |= program_->globals.catch_screen_open == 1;
        run_.cooler_seen |= program_->globals.catch_screen_open == 0 && program_->globals.cooler_view_open == 1;
        TextKeeping::present();
    }

private:
    Run& run_;
    Program* program_ = nullptr;
};

// The game folder the played stretch runs in: its own, for its settings and catch log, showing the
// build's painted pictures and fishing spots.
void share(const std::string& game, const std::string& folder, std::string_view name) {
    std::error_code ignored;
    if (fs::exists(fs::path(game) / name))
        fs::create_directory_symlink(fs::absolute(fs::path(game) / name), fs::path(folder) / name, ignored);
}

bool play(DrawnTexts& texts, const std::string& game) {
    testing::TempFolder folder;
    share(game, folder.path(), "res");
    share(game, folder.path(), "background");
    PlayedKit::Run run;
    // Ending the program (Escape, "閉じる", the close box) starts it again on the same folder.
    for (unsigned session = 0; !run.over(); ++session) {
        PlayedKit kit(texts, folder.path(), static_cast<unsigned>(player_seed * 1000003u + session), run);
        Program program(kit);
        kit.attach(program);
        // The automatic fishing time follows a clock of the ticks, a minute a second, not the machine's.
        program.game.local_clock = [&run] {
            const long minute = (run.tick / ticks_per_second) % (24 * 60);
            return FishingGame::LocalTime{static_cast<int>(minute / 60), static_cast<int>(minute % 60)};
        };
        run.player.new_session();
        if (program.run() != 0) {
            std::cerr << "drawn_texts: the played game did not start\n";
            return false;
        }
    }
    if (!run.catch_screen_seen || !run.cooler_seen) {
        std::cerr << "drawn_texts: " << run.tick << " ticks of play never showed "
                  << (run.catch_screen_seen ? "the cooler view" : "a catch screen") << "\n";
        return false;
    }
    std::cout << "  played: " << run.tick << " ticks to a catch screen and the cooler view\n";
    return true;
}

// --- every catch and the cooler -------------------------------------------------------------------

// The program on the logic tests' kit, driven pass by pass with the game's state set as a landed
// catch leaves it: nothing is drawn, so a catch screen for every combination takes a moment.
class Desk {
public:
    explicit Desk(DrawnTexts& texts) : kit_(texts, folder_.path()), program_(kit_) {}

    bool start() { return program_.start() == 0; }
    GameGlobals& g() { return program_.globals; }
    FishingGame& game() { return program_.game; }

    // One pass of the main loop, with `key` held through it.
    void pass(int key = 0) {
        if (key != 0) kit_.set_key(key, true);
        kit_.pump_messages();
        program_.run_pass();
        if (key != 0) kit_.set_key(key, false);
        // Only the texts are wanted; the log of every call would grow with every pass.
        kit_.clear_log();
    }
    void choose(int command) {
        kit_.choose_menu(command);
        pass();
    }
    // The catch on the catch screen, with the hook's least length applied as every frame applies it.
    void show_catch(SpeciesCode species, int size_cm, HookCode hook, SinkerCode sinker, BaitCode bait) {
        g().hooked_species = species;
        g().hook = hook;
        g().sinker = sinker;
        g().bait = bait;
        g().catch_size = size_cm;
        game().apply_hook_minimum();
        g().catch_screen_open = 1;
        g().cooler_view_open = 0;
    }
    // The catch on the screen kept with left Shift, which opens the cooler; the cooler drawn, and
    // closed with Space.
    void keep_and_look_in_cooler() {
        pass(key::left_shift);
        pass(key::space);
    }
    void empty_cooler() {
        kit_.answer_messages({MessageAnswer::yes});
        choose(command::empty_cooler);
    }
    // The fish book opened from the menu, every page of it turned to with the right arrow, and left
    // with Escape.
    void read_book() {
        choose(command::open_book);
        for (int page = 1; page < book_page_count; ++page) {
            pass(key::right);
            pass();
        }
        pass(key::escape);
        pass();
    }
    void clear_journal() {
        kit_.answer_messages({MessageAnswer::yes});
        choose(command::clear_journal);
    }
    long frames() const { return kit_.frames_presented(); }

private:
    testing::TempFolder folder_;
    TextKeeping<testing::RecordingKit> kit_;
    Program program_;
};

// Dice that always throw their lowest, or their highest.
class EndDice final : public Dice {
public:
    explicit EndDice(bool highest) : highest_(highest) {}
    int random_upto(int n) override { return highest_ ? n : 0; }

private:
    bool highest_;
};

// The lengths the game gives a catch: the ends of each of its size rules for a fish, and for what comes
// up from the bottom, the shortest and longest the game picks.
std::set<int> lengths_of(Desk& desk, SpeciesCode species) {
    std::set<int> lengths;
    for (const SizeRow& row : all_size_rows())
        if (row.species == species) lengths.insert({row.least, row.greatest});
    for (const bool highest : {false, true}) {
        EndDice dice(highest);
        desk.g().hooked_species = species;
        desk.g().catch_size = 0;
        desk.game().pick_junk(dice);
        if (desk.g().catch_size != 0) lengths.insert(desk.g().catch_size);
    }
    return lengths;
}

template <typename Row, std::size_t N>
std::vector<int> codes_and_none(const std::array<Row, N>& table) {
    std::vector<int> codes{none};
    for (const Row& row : table) codes.push_back(row.code);
    return codes;
}

bool catches_and_cooler(DrawnTexts& texts) {
    Desk desk(texts);
    if (!desk.start()) {
        std::cerr << "drawn_texts: the game did not start on the recording kit\n";
        return false;
    }
    std::vector<std::pair<SpeciesCode, std::set<int>>> catches;
    std::set<int> every_length;
    for (const SpeciesRow& row : species_table) {
        catches.emplace_back(row.code, lengths_of(desk, row.code));
        every_length.insert(catches.back().second.begin(), catches.back().second.end());
    }
    // A species the game never lands still shows in a cooler brought from elsewhere; any length a
    // catch has stands for its length there.
    for (auto& [species, lengths] : catches)
        if (lengths.empty()) lengths = every_length;

    const std::vector<int> hooks = codes_and_none(hook_table);
    const std::vector<int> sinkers = codes_and_none(sinker_table);
    const std::vector<int> baits = codes_and_none(bait_table);
    const long before = desk.frames();
    for (const auto& [species, lengths] : catches)
        for (const int length : lengths)
            for (const HookCode hook : hooks)
                for (const SinkerCode sinker : sinkers)
                    for (const BaitCode bait : baits) {
                        desk.show_catch(species, length, hook, sinker, bait);
                        desk.pass();
                    }
    const long catch_screens = desk.frames() - before;

    // The cooler: empty; then each catch alone in it, the biggest of one; then filling up round after
    // round until the counts and the total run to two and three digits. (The catch still on the
    // screen is kept as it closes, so the cooler is emptied after it.)
    desk.pass(key::space);
    desk.empty_cooler();
    desk.choose(command::open_cooler);
    desk.pass(key::space);
    // The book with nothing caught: every fish a shadow with its hints.
    desk.clear_journal();
    desk.read_book();
    for (const auto& [species, lengths] : catches) {
        desk.empty_cooler();
        desk.show_catch(species, *lengths.rbegin(), hook_chinu1, sinker_b, bait_aoisome);
        desk.keep_and_look_in_cooler();
    }
    constexpr int filling_rounds = 12;
    for (int round = 0; round < filling_rounds; ++round)
        for (const auto& [species, lengths] : catches) {
            auto length = lengths.begin();
            std::advance(length, round % static_cast<int>(lengths.size()));
            desk.show_catch(species, *length, hook_chinu1, sinker_b, bait_aoisome);
            desk.keep_and_look_in_cooler();
        }
    // The book with every kind caught, many times over.
    desk.read_book();
    std::cout << "  every catch: " << catch_screens << " catch screens, " << desk.frames() - before - catch_screens
              << " frames of the cooler and between\n";
    return true;
}

// --- the output -----------------------------------------------------------------------------------

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;  // UTF-8 as the game has it
        }
    }
    return out + "\"";
}

// The characters of a language's texts, counted as UTF-8 sequences.
std::size_t distinct_characters(const DrawnTexts& texts) {
    std::set<std::string> characters;
    for (const DrawnText& drawn : texts)
        for (std::size_t i = 0; i < drawn.text.size();) {
            std::size_t n = 1;
            while (i + n < drawn.text.size() && (static_cast<unsigned char>(drawn.text[i + n]) & 0xc0) == 0x80) ++n;
            characters.insert(drawn.text.substr(i, n));
            i += n;
        }
    return characters.size();
}

int drawn_texts_main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: drawn_texts <game folder> <output file>\n";
        return 2;
    }
    const std::string game = argv[1];
    const fs::path catalogue = fs::path(game) / "locale" / "en" / "LC_MESSAGES" / "kelvara.mo";
    if (!fs::is_regular_file(catalogue)) {
        std::cerr << "drawn_texts: no English catalogue at " << catalogue << "\n";
        return 1;
    }

    struct Spoken {
        Language language;
        const char* code;
        DrawnTexts texts;
    };
    Spoken spoken[] = {{Language::japanese, "ja", {}}, {Language::english, "en", {}}};
    for (Spoken& s : spoken) {
        speak(s.language, game + "/locale");
        std::cout << "drawn_texts: " << s.code << "\n";
        if (!play(s.texts, game) || !catches_and_cooler(s.texts)) return 1;
        std::cout << "  " << s.texts.size() << " distinct texts, " << distinct_characters(s.texts)
                  << " distinct characters\n";
    }
    if (spoken[0].texts == spoken[1].texts) {
        std::cerr << "drawn_texts: the English catalogue " << catalogue << " changed none of the texts\n";
        return 1;
    }

    std::ofstream out(argv[2], std::ios::binary);
    for (const Spoken& s : spoken)
        for (const DrawnText& drawn : s.texts)
            out << "{\"language\": \"" << s.code << "\", \"face\": " << json_string(drawn.face)
                << ", \"text\": " << json_string(drawn.text) << "}\n";
    out.close();
    if (!out) {
        std::cerr << "drawn_texts: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace kelvara

int main(int argc, char** argv) { return kelvara::drawn_texts_main(argc, argv); }
