// The frame a state of the browser's page shows, as the Linux build draws it: the real program on
// the headless kit, with the records the page restores (its options file and catch log), the page's
// seed and language, and no input but the menu commands asked for. The page's tests compare the
// page's canvas with it.
//
//   page_frame --game DIR --records DIR --seed N --language ja|en --passes N [--menu PASS:COMMAND]...
//              [--without-text] --frame FILE [--texts FILE]
//
// The frame written is the back buffer after pass N of the main loop (the first pass is 1), the
// menu commands chosen just before the passes named, as a binary PPM (P6: 800 × 750 bytes R, G, B,
// nothing a reader has to decode). --texts writes where each line of text the frame shows was
// painted, one line of text a line: "x0 y0 x1 y1 size thickness text", x1 and y1 past the ink, and
// the font's size and thickness as the game set them.
// --without-text draws every line of text as the page does when its canvas rasterises none.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "platform/headless_kit.h"
#include "platform/language.h"

namespace kelvara {
namespace {

struct Options {
    std::string game, records, frame, texts;
    unsigned seed = 1;
    Language language = Language::japanese;
    long passes = 1;
    std::vector<std::pair<long, int>> menu;  // before which pass, which command
    bool without_text = false;
};

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr,
                 "page_frame: %s\nusage: page_frame --game DIR --records DIR --seed N --language ja|en "
                 "--passes N [--menu PASS:COMMAND]... [--without-text] --frame FILE [--texts FILE]\n",
                 problem.c_str());
    std::exit(2);
}

long number(const std::string& text, const std::string& option) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0) usage("not a number for " + option + ": " + text);
    return v;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage("a value is missing after " + option);
            return argv[++i];
        };
        if (option == "--game")
            o.game = value();
        else if (option == "--records")
            o.records = value();
        else if (option == "--frame")
            o.frame = value();
        else if (option == "--texts")
            o.texts = value();
        else if (option == "--seed")
            o.seed = static_cast<unsigned>(number(value(), option));
        else if (option == "--passes")
            o.passes = number(value(), option);
        else if (option == "--without-text")
            o.without_text = true;
        else if (option == "--language") {
            const std::string language = value();
            if (language != "ja" && language != "en") usage("no language " + language);
            o.language = language == "en" ? Language::english : Language::japanese;
        } else if (option == "--menu") {
            const std::string at = value();
            const auto colon = at.find(':');
            if (colon == std::string::npos) usage("--menu takes PASS:COMMAND, not " + at);
            o.menu.emplace_back(number(at.substr(0, colon), option),
                                static_cast<int>(number(at.substr(colon + 1), option)));
        } else {
            usage("unknown option " + option);
        }
    }
    if (o.game.empty() || o.records.empty() || o.frame.empty())
        usage("--game, --records and --frame are needed");
    if (o.passes < 1) usage("--passes counts from 1");
    return o;
}

// The headless kit as the page's kit would be in its place: the page's folders, and the dice the
// page's build draws. The same seed must give the same game on both sides, but the standard library
// leaves uniform_int_distribution's algorithm to each library: the page's (emscripten's libc++) and
// this build's (libstdc++) draw different numbers from the same engine. Here the draws are libc++'s,
// made from the same std::mt19937 the kit seeds: the fewest bits that can hold 0..n, taken from one
// output of the engine, drawn again while they exceed n.
class PageStateKit : public HeadlessKit {
  public:
    PageStateKit(GameFolders folders, unsigned seed, bool without_text)
        : HeadlessKit(std::move(folders), seed), engine_(seed), without_text_(without_text) {}

    int random_upto(int n) override {
        if (n <= 0) return 0;
        const std::uint32_t range = static_cast<std::uint32_t>(n) + 1;
        int bits = 31 - std::countl_zero(range);
        if ((range & (0xffffffffu >> (32 - bits))) != 0) ++bits;
        const std::uint32_t mask = 0xffffffffu >> (32 - bits);
        std::uint32_t drawn = 0;
        do drawn = static_cast<std::uint32_t>(engine_()) & mask;
        while (drawn >= range);
        return static_cast<int>(drawn);
    }

    void draw_text(int x, int y, Colour colour, std::string_view text) override {
        if (without_text_) {
            // As the page's canvas rasterising nothing: the line goes the whole way and paints nothing.
            HeadlessKit::draw_text(x, y, colour, "");
            return;
        }
        const PixelPicture before = canvas().back_buffer();
        HeadlessKit::draw_text(x, y, colour, text);
        const PixelPicture& after = canvas().back_buffer();
        int x0 = after.width, y0 = after.height, x1 = 0, y1 = 0;
        for (int row = 0; row < after.height; ++row)
            for (int column = 0; column < after.width; ++column)
                if (before.row(row)[column] != after.row(row)[column]) {
                    x0 = std::min(x0, column), x1 = std::max(x1, column + 1);
                    y0 = std::min(y0, row), y1 = row + 1;
                }
        if (x0 < x1) texts_.push_back({x0, y0, x1, y1, font_size_, font_thickness_, std::string(text)});
    }
    void set_font_size(int size) override {
        font_size_ = size;
        HeadlessKit::set_font_size(size);
    }
    void set_font_thickness(int thickness) override {
        font_thickness_ = thickness;
        HeadlessKit::set_font_thickness(thickness);
    }

    struct PaintedText {
        int x0, y0, x1, y1;
        int size, thickness;
        std::string text;
    };
    // The lines of text painted since the last frame was begun.
    const std::vector<PaintedText>& texts() const { return texts_; }
    void clear_screen() override {
        texts_.clear();
        HeadlessKit::clear_screen();
    }

  private:
    std::mt19937 engine_;
    bool without_text_;
    std::vector<PaintedText> texts_;
    int font_size_ = 0, font_thickness_ = 0;
};

// The page's folders (web_kit.cpp's page_folders) with the page's /game and /records where the
// caller has them.
GameFolders page_folders(const Options& o) {
    GameFolders folders;
    folders.game = o.game;
    folders.settings_file = o.records + "/kelvara.ini";
    folders.catch_log = o.records + "/data.kvr";
    folders.player_spots = o.records + "/background";
    folders.records_in_player_folders = true;
    return folders;
}

bool write_ppm(const PixelPicture& frame, const std::string& file) {
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << frame.width << ' ' << frame.height << "\n255\n";
    std::vector<char> row(static_cast<std::size_t>(frame.width) * 3);
    for (int y = 0; y < frame.height; ++y) {
        char* to = row.data();
        for (int x = 0; x < frame.width; ++x) {
            const std::uint32_t p = frame.row(y)[x];
            *to++ = static_cast<char>(p >> 16 & 0xff);
            *to++ = static_cast<char>(p >> 8 & 0xff);
            *to++ = static_cast<char>(p & 0xff);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    return static_cast<bool>(out.flush());
}

int run(const Options& o) {
    std::error_code ignored;
    std::filesystem::create_directories(o.records + "/background", ignored);
    speak(o.language, o.game + "/locale");
    PageStateKit kit(page_folders(o), o.seed, o.without_text);
    Program program(kit);
    if (program.start() != 0) {
        std::fprintf(stderr, "page_frame: the program did not start\n");
        return 1;
    }
    for (long pass = 1; pass <= o.passes; ++pass) {
        for (const auto& [at, command] : o.menu)
            if (at == pass) kit.choose_menu(command);
        if (kit.pump_messages() != 0 || program.run_pass() != PassEnd::go_on) {
            std::fprintf(stderr, "page_frame: the program ended at pass %ld\n", pass);
            return 1;
        }
    }
    if (!write_ppm(kit.canvas().back_buffer(), o.frame)) {
        std::fprintf(stderr, "page_frame: cannot write %s\n", o.frame.c_str());
        return 1;
    }
    if (!o.texts.empty()) {
        std::ofstream out(o.texts);
        for (const auto& text : kit.texts())
            out << text.x0 << ' ' << text.y0 << ' ' << text.x1 << ' ' << text.y1 << ' ' << text.size << ' '
                << text.thickness << ' ' << text.text << '\n';
        if (!out) {
            std::fprintf(stderr, "page_frame: cannot write %s\n", o.texts.c_str());
            return 1;
        }
    }
    program.shut_down();
    return 0;
}

}  // namespace
}  // namespace kelvara

int main(int argc, char** argv) {
    return kelvara::run(kelvara::parse(argc, argv));
}
