// The catch log "data.kvr" as any program, a crash or a hand edit may have left it: the input is the
// whole file. It is read record by record, the cooler view is drawn from it (afresh, then as it grows
// and as it stays), the catch screen shows a catch taken from its first record, and a catch is kept
// into it. Every number of a record may be absurd: no record may crash the view, stall a frame or
// cost the records already kept.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "fuzz_support.h"
#include "game/species_tables.h"
#include "platform/headless_kit.h"
#include "records/catch_log.h"
#include "records/catch_screen.h"

namespace {

using namespace kelvara;
using kelvara::fuzz::fault;

struct Fixture {
    fuzz::GameFolder folder{true};
    HeadlessKit kit{folder.path()};
    Program program{kit};
    std::string log = catch_log_file(kit);
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::vector<CatchRecord> read_all(Kit& kit) {
    CatchLogReader reader;
    std::vector<CatchRecord> records;
    if (!reader.open(kit)) fault("the catch log could not be opened");
    CatchRecord record;
    while (reader.next(record)) records.push_back(record);
    return records;
}

// Lines as the log counts them: each ended by a line break, and what follows the last break.
std::size_t whole_records_in(std::string_view data) {
    std::size_t lines = 0;
    for (const char c : data) lines += c == '\n';
    if (!data.empty() && data.back() != '\n') ++lines;
    return lines / 6;
}

void draw_cooler(Fixture& f) {
    GameGlobals& g = f.program.globals;
    g.cooler_view_open = 1;
    f.program.cooler.update(f.kit, g);
    f.kit.clear_screen();
    if (g.cooler_view_open == 1) draw_cooler_view(f.kit, f.program.game, f.program.cooler);
    if (g.cooler_view_open != 1) fault("the cooler view closed itself on a readable log");
}

// A catch the game can land: a species and a length from one of its size rules.
CatchRecord landed_catch(std::string_view data) {
    static const std::vector<SizeRow> rows = [] {
        std::vector<SizeRow> kept;
        for (const SizeRow& row : all_size_rows())
            if (ever_caught(row.species) && !is_junk(row.species)) kept.push_back(row);
        return kept;
    }();
    std::size_t pick = data.size();
    for (const char c : data.substr(0, 8)) pick = pick * 31 + static_cast<unsigned char>(c);
    const SizeRow& row = rows[pick % rows.size()];
    CatchRecord landed;
    landed.species = row.species;
    landed.size_cm = row.least + static_cast<int>(pick / rows.size() % (row.greatest - row.least + 1));
    return landed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fixture& f = fixture();
    if (f.program.start() != 0) {
        std::fprintf(stderr, "kelvara fuzz: the program did not start\n");
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    Fixture& f = fixture();
    GameGlobals& g = f.program.globals;
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    const std::size_t messages = f.kit.messages().size();

    // An empty cooler first, so that what an earlier input drew decides nothing here.
    fuzz::write_file(f.log, "");
    draw_cooler(f);

    fuzz::write_file(f.log, data);
    const std::vector<CatchRecord> records = read_all(f.kit);
    if (records.size() != whole_records_in(data))
        fault("the log holds " + std::to_string(whole_records_in(data)) + " whole records, the reader gave " +
              std::to_string(records.size()));
    CoolerTally tally;
    for (const CatchRecord& record : records) tally.count(record);
    if (tally.total() < 0 || static_cast<std::size_t>(tally.total()) > records.size() ||
        tally.biggest_size < 0)
        fault("the cooler counts " + std::to_string(tally.total()) + " catches of " +
              std::to_string(records.size()) + ", the biggest " + std::to_string(tally.biggest_size) + " cm");
    draw_cooler(f);  // the catches drawn onto the empty cooler
    draw_cooler(f);  // nothing new

    // The same lines again and again, past what the reader takes in at once: a line split between two
    // reads reads as one.
    if (!data.empty()) {
        std::string grown;
        while (grown.size() < 3 * 64 * 1024 / 2) grown += data;
        fuzz::write_file(f.log, grown);
        if (const std::size_t read = read_all(f.kit).size(); read != whole_records_in(grown))
            fault("the log repeated to " + std::to_string(grown.size()) + " bytes holds " +
                  std::to_string(whole_records_in(grown)) + " whole records, the reader gave " +
                  std::to_string(read));
        fuzz::write_file(f.log, data);
    }

    if (!records.empty()) {
        const CatchRecord& first = records.front();
        g.hooked_species = first.species;
        g.catch_size = first.size_cm;
        g.hook = first.box_x;
        g.sinker = first.box_y;
        g.bait = first.mirrored;
        f.kit.clear_screen();
        draw_catch_screen(f.kit, f.program.game);
    }

    // Keeping a catch adds exactly its record after every record already there.
    const CatchRecord landed = landed_catch(data);
    const SpeciesCode species = landed.species;
    const int size_cm = landed.size_cm;
    g = GameGlobals{};
    g.hooked_species = species;
    g.catch_size = size_cm;
    write_catch_record(f.kit, g);
    const std::vector<CatchRecord> kept = read_all(f.kit);
    if (kept.size() != records.size() + 1 || !std::equal(records.begin(), records.end(), kept.begin()))
        fault("keeping a catch turned " + std::to_string(records.size()) + " records into " +
              std::to_string(kept.size()) + " or changed them");
    const CatchRecord& added = kept.back();
    if (added.species != species || added.size_cm != size_cm || added.box_x < 0 ||
        added.box_x > cooler_box_width || added.box_y < 0 || added.box_y > cooler_box_height ||
        added.angle < 0.0 || added.angle > 6.28 || (added.mirrored != 0 && added.mirrored != 1))
        fault("a kept " + std::to_string(species) + " of " + std::to_string(size_cm) + " cm reads back as " +
              std::to_string(added.species) + ", " + std::to_string(added.size_cm) + " cm at " +
              std::to_string(added.box_x) + ", " + std::to_string(added.box_y) + ", " +
              std::to_string(added.angle) + ", " + std::to_string(added.mirrored));
    draw_cooler(f);  // the new catch on top

    if (f.kit.messages().size() != messages) fault("the player was told: " + f.kit.messages().back().text);
    g = GameGlobals{};
    return 0;
}
