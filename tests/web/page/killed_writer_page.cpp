// The desktops' killed writer (faults/killed_writer.h) as a program of the page, for
// killed_browser_test.py: the page restores the records from the browser's database into /records/
// and keeps every file the game's writers make durable, exactly as it does for the game
// (kelvara-page.js, platform/web/records_store.cpp).
//
// Each start first reads back what the restored records hold and reports it, before anything is
// written; then, unless the page asks for that alone (?check), it keeps catches from the one after
// the journal's last with the desktops' loop, for ever or for ?rounds=N rounds, and reports each write
// done. A report is a synchronous request to the page's own server, answered before the next write
// starts: once a write is reported, the test has the report, whatever is killed right after.

#include <emscripten/emscripten.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "faults/fault_tools.h"
#include "faults/killed_writer.h"
#include "platform/leading_number.h"
#include "platform/profile_file.h"
#include "records/journal.h"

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

// What the records hold, for the test as JSON. The journal as it is, each of its lines as one letter:
// 'w' whole and catch n of the writers as its n-th record, 'o' whole but another catch, 't' not a
// record that reads; and the lines after its last line break. The cooler as it is, each of its records
// as one letter: 'w' whole and the next of the journal's catches the cooler keeps (a catch whose
// writer was killed between the journal's write and the cooler's is one the cooler never gets), 'o'
// whole but no such catch, 't' torn or shifted; and the lines after its last record. Whether there is
// a settings file, the one save it holds (−1 when its options are not all of one save) and the
// depths it has stored. The next writer keeps catches from the one after the journal's last.
struct Found {
    int catches = 0;
    std::string json;
};
Found what_the_records_hold() {
    const std::string journal = read_file(records_folder + "/journal.txt");
    std::string journal_letters;
    std::vector<int> in_journal;  // the catch each record names
    std::size_t start = 0;
    for (std::size_t end; (end = journal.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::optional<JournalEntry> entry = parse_journal_record(std::string_view(journal).substr(start, end - start));
        const int n = static_cast<int>(in_journal.size()) + 1;
        JournalEntry expected = journal_entry_of(n);
        if (entry) expected.when = entry->when;
        journal_letters += !entry ? 't' : *entry == expected ? 'w' : 'o';
        in_journal.push_back(entry ? catch_number_of(*entry) : 0);
    }
    const bool journal_torn = start < journal.size();

    const std::string log = read_file(records_folder + "/data.kvr");
    const StoredLog stored = split_log(log);
    std::string letters;
    std::size_t next = 0;  // the journal's records the cooler's have been matched to
    for (const StoredRecord& record : stored.records) {
        bool matched = false;
        for (; !matched && next < in_journal.size(); ++next) {
            const int n = in_journal[next];
            matched = n > 0 && !is_junk(species_of(n)) && record.lines[0] == std::to_string(species_of(n)) &&
                      record.size_cm() == size_of(n);
        }
        letters += !record.whole() ? 't' : matched ? 'w' : 'o';
    }

    const std::string settings_file = records_folder + "/kelvara.ini";
    const bool has_settings = std::filesystem::is_regular_file(settings_file);
    std::string depths;
    if (has_settings) {
        for (const auto& [spot, depth] : depths_in(read_file(settings_file)))
            depths += (depths.empty() ? "" : ", ") + json_string(spot) + ": " + json_number(depth);
    }
    return {static_cast<int>(in_journal.size()),
            "{\"journal\": " + json_string(journal) + ", \"journal_records\": " + json_string(journal_letters) +
                ", \"journal_torn\": " + (journal_torn ? "true" : "false") +
                ", \"log\": " + json_string(log) + ", \"records\": " + json_string(letters) +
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
        write_in_a_loop(records_folder, found.catches + 1, page_number("rounds", -1), [](const Report& r) {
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
