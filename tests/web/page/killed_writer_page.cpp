// The desktops' killed writer (faults/killed_writer.h) as a program of the page, for
// killed_browser_test.py: the page restores the records from the browser's database into /records/
// and keeps every file the game's writers make durable, exactly as it does for the game
// (kelvara-page.js, platform/web/records_store.cpp).
//
// Each start first reads back what the restored records hold and reports it, before anything is
// written; then, unless the page asks for that alone (?check), it keeps catches from the one after
// the last record with the desktops' loop, for ever or for ?rounds=N rounds, and reports each write
// done. A report is a synchronous request to the page's own server, answered before the next write
// starts: once a write is reported, the test has the report, whatever is killed right after.

#include <emscripten/emscripten.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "faults/fault_tools.h"
#include "faults/killed_writer.h"
#include "platform/leading_number.h"
#include "platform/profile_file.h"

namespace kelvara::testing {
namespace {

const std::string records_folder = "/records";

// POSTs `text` to `where` on the page's server, with the page's own query (which names the test's
// browser and run); true once the server has answered that it has it.
EM_JS(int, page_post, (const char* where, const char* text), {
    const request = new XMLHttpRequest();
    request.open("POST", UTF8ToString(where) + location.search, false);
    try {
        request.send(UTF8ToString(text));
    } catch (error) {
        return 0;
    }
    return request.status == 204 ? 1 : 0;
});
EM_JS(int, page_asks_for, (const char* name),
      { return new URLSearchParams(location.search).has(UTF8ToString(name)) ? 1 : 0; });
EM_JS(int, page_number, (const char* name, int otherwise), {
    const asked = new URLSearchParams(location.search).get(UTF8ToString(name));
    return asked == null ? otherwise : Number(asked) | 0;
});

std::string json_string(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string json_number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The save whose options the file holds, or −1 when they are not all of one save.
int save_in(const std::string& file) {
    const int n = leading_int(read_profile_string(file, "FishingPoint", "background_time", "x"));
    GameGlobals expected;
    settings_of(n, expected);
    const std::string values[][3] = {
        {"AtariFrequency", "atari_frequency", std::to_string(expected.atari_frequency)},
        {"HitProbability", "hit_probability", std::to_string(expected.hit_probability)},
        {"Option", "batelost_flag", std::to_string(expected.batelost_flag)},
        {"Option", "indicator_flag", std::to_string(expected.indicator_flag)},
        {"Option", "sound_flag", std::to_string(expected.sound_flag)},
        {"FishingPoint", "background", expected.background_name},
        {"FishingPoint", "background_effect", std::to_string(expected.time_mode)},
    };
    for (const auto& [section, key, value] : values)
        if (read_profile_string(file, section, key, "<missing>") != value) return -1;
    return n;
}

// The "[Suishin]" entries of a settings file: each spot's depth.
std::map<std::string, double> depths_in(const std::string& settings) {
    std::map<std::string, double> depths;
    bool in_depths = false;
    for (const std::string& line : lines_of(settings)) {
        if (!line.empty() && line.front() == '[') {
            in_depths = line == "[Suishin]";
        } else if (const auto eq = line.find('='); in_depths && eq != std::string::npos) {
            depths[line.substr(0, eq)] = leading_double(line.substr(eq + 1));
        }
    }
    return depths;
}

// What the records hold: how many six-line records the log has, and for the test, as JSON, the log
// as it is; each of its records as one letter, 'w' whole and the catch the writers keep as that
// record, 'o' whole but another catch, 't' torn or shifted; the lines after the last record; and
// whether there is a settings file, the one save it holds (−1 when its options are not all of one
// save) and the depths it has stored.
struct Found {
    int records = 0;
    std::string json;
};
Found what_the_records_hold() {
    const std::string log = read_file(records_folder + "/data.kvr");
    const StoredLog stored = split_log(log);
    std::string letters;
    for (std::size_t i = 0; i < stored.records.size(); ++i) {
        const StoredRecord& record = stored.records[i];
        const int n = static_cast<int>(i) + 1;
        const bool right_catch =
            record.lines[0] == std::to_string(species_of(n)) && record.size_cm() == size_of(n);
        letters += !record.whole() ? 't' : right_catch ? 'w' : 'o';
    }

    const std::string settings_file = records_folder + "/kelvara.ini";
    const bool has_settings = std::filesystem::is_regular_file(settings_file);
    std::string depths;
    if (has_settings) {
        for (const auto& [spot, depth] : depths_in(read_file(settings_file)))
            depths += (depths.empty() ? "" : ", ") + json_string(spot) + ": " + json_number(depth);
    }
    return {static_cast<int>(stored.records.size()),
            "{\"log\": " + json_string(log) + ", \"records\": " + json_string(letters) +
                ", \"torn_lines\": " + std::to_string(stored.torn.size()) +
                ", \"settings\": " + (has_settings ? "true" : "false") +
                ", \"save\": " + std::to_string(has_settings ? save_in(settings_file) : -1) +
                ", \"depths\": {" + depths + "}}"};
}

int run() {
    const Found found = what_the_records_hold();
    if (page_post("check", found.json.c_str()) != 1) return report_failed;
    if (page_asks_for("check")) return writer_done;
    const WriterExit exit =
        write_in_a_loop(records_folder, found.records + 1, page_number("rounds", -1), [](const Report& r) {
            const std::string line =
                std::string(1, r.what) + " " + std::to_string(r.n) + " " + json_number(r.depth);
            return page_post("report", line.c_str()) == 1;
        });
    // A writer that stops by itself says so, or the test would wait for its kill in vain.
    page_post("report", ("e " + std::to_string(exit) + " 0").c_str());
    return exit;
}

}  // namespace
}  // namespace kelvara::testing

int main() {
    return kelvara::testing::run();
}
