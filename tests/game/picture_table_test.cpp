// Every picture the game asks the kit for at start-up, in either language, is in the picture manifest
// and in the painted game folder under that exact name, decodes with the game's own decoder and has
// the manifest's size; a strip is large enough for the cells the game cuts from it. The list is what
// the game really asks for, so a picture the game opens without the manifest is caught.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/program.h"
#include "game/catalogue.h"
#include "game/picture_manifest.h"
#include "platform/language.h"
#include "platform/paths.h"
#include "platform/picture_decoding.h"
#include "support/frames.h"
#include "support/recording_kit.h"

namespace kelvara {
namespace {

using testing::RecordingKit;

// One picture as the game asks for it: a single picture, or a strip of `count` cells of
// cell_w × cell_h, `across` a row and `down` rows.
struct PictureRequest {
    std::string path;  // the game's relative name, "res\\rod0.png"
    int count = 0;     // 0 for a single picture
    int across = 0, down = 0, cell_w = 0, cell_h = 0;

    auto key() const { return std::tie(path, count, across, down, cell_w, cell_h); }
    bool operator<(const PictureRequest& other) const { return key() < other.key(); }
};

// The recording kit, noting every picture asked for: loaded, cut into cells, or to be decoded ahead.
class PictureRequests : public RecordingKit {
public:
    std::vector<PictureRequest> requests;

    ImageHandle load_image(std::string_view path) override {
        requests.push_back({std::string(path)});
        return RecordingKit::load_image(path);
    }
    void decode_ahead(const std::vector<std::string>& paths) override {
        for (const std::string& path : paths) requests.push_back({path});
    }
    int load_image_strip(std::string_view path, int count, int across, int down, int cell_w, int cell_h,
                         ImageHandle* out) override {
        requests.push_back({std::string(path), count, across, down, cell_w, cell_h});
        return RecordingKit::load_image_strip(path, count, across, down, cell_w, cell_h, out);
    }
};

// What the program asks for from its start to its first frame: the fixed pictures and the fishing
// spot of a player without settings.
std::vector<PictureRequest> requested_at_start(Language language) {
    speak(language, KELVARA_CATALOGUES_DIR);
    PictureRequests kit;
    Program program(kit);
    const int started = program.start();
    speak(Language::japanese, "");
    EXPECT_EQ(started, 0);
    return kit.requests;
}

// The manifest's row of a fixed picture the game asks for, in either language; nullptr for a file the
// manifest lacks.
const manifest::Picture* listed(const std::string& path) {
    if (path.starts_with(manifest::english_folder)) {
        const manifest::Picture* japanese = manifest::find(std::string(manifest::picture_folder) +
                                                           path.substr(manifest::english_folder.size()));
        return japanese != nullptr && japanese->words != manifest::Words::none ? japanese : nullptr;
    }
    return manifest::find(path);
}

// The fishing spot: not one of the fixed pictures, so the player may put any picture there.
bool is_fishing_spot(const std::string& path) {
    return path.starts_with("background\\");
}

// What is wrong with a requested picture in the game folder; empty when nothing is.
std::string fault_of(const std::string& game_folder, const PictureRequest& request) {
    const manifest::Picture* row = listed(request.path);
    if (row == nullptr && !is_fishing_spot(request.path)) return "is not in the picture manifest";
    const std::string file = game_file_path(game_folder, request.path);
    if (!std::filesystem::is_regular_file(file)) return "is missing";
    const DecodedPicture picture = decode_picture(file);
    if (!picture.decoded()) return "does not decode";
    std::ostringstream fault;
    if (row != nullptr && (picture.width != row->width || picture.height != row->height)) {
        fault << "is " << picture.width << " x " << picture.height << ", the manifest says " << row->width
              << " x " << row->height;
        return fault.str();
    }
    if (request.count == 0) return "";
    if (picture.width < request.across * request.cell_w || picture.height < request.down * request.cell_h) {
        fault << "is " << picture.width << " x " << picture.height << ", too small for " << request.across << " x "
              << request.down << " cells of " << request.cell_w << " x " << request.cell_h;
    } else if (decode_strip(file, request.count, request.across, request.down, request.cell_w, request.cell_h)
                   .size() != static_cast<std::size_t>(request.count)) {
        fault << "is not cut into its " << request.count << " cells";
    }
    return fault.str();
}

TEST(PictureTable, EveryPictureTheGameAsksForIsPaintedAndDecodes) {
    KELVARA_NEED_PICTURES();
    std::set<PictureRequest> requests;
    for (const Language language : {Language::japanese, Language::english})
        for (const PictureRequest& request : requested_at_start(language)) requests.insert(request);
    // The English pictures with words and the digit strip are among them, or this checks less than
    // it says.
    ASSERT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const PictureRequest& r) { return r.path.starts_with("res\\en\\"); }));
    ASSERT_TRUE(std::any_of(requests.begin(), requests.end(), [](const PictureRequest& r) { return r.count > 0; }));

    for (const PictureRequest& request : requests)
        EXPECT_EQ(fault_of(KELVARA_GAME_DIR, request), "") << request.path << " in " << KELVARA_GAME_DIR;
}

// The other way round: nothing of the manifest's start-up list is left unasked for, or the painter
// paints and the tests check a picture the game does without.
TEST(PictureTable, TheGameAsksForEveryStartUpPictureOfTheManifest) {
    std::set<std::string> asked;
    for (const PictureRequest& request : requested_at_start(Language::japanese)) asked.insert(request.path);
    for (const manifest::Picture& picture : manifest::startup_pictures)
        EXPECT_TRUE(asked.contains(std::string(picture.file))) << picture.file << " is never asked for";
}

// The cooler lays out the catches by the sizes in the catalogue: they are the painted sizes.
TEST(PictureTable, TheCoolerPlacesEachCatchAtItsPictureSize) {
    for (const SpeciesRow& species : species_table) {
        const auto size = placement_size(species.code);
        if (!size) continue;
        const auto picture =
            std::ranges::find(manifest::catch_pictures, species.code, &manifest::Picture::code);
        ASSERT_NE(picture, manifest::catch_pictures.end()) << species.code << " has no picture";
        EXPECT_EQ(size->width, picture->width) << picture->file;
        EXPECT_EQ(size->height, picture->height) << picture->file;
    }
}

// A picture of the manifest that belongs to a bait or a catch is loaded to the handle its catalogue
// row names, so the row is there, with a handle.
TEST(PictureTable, EveryBaitAndCatchPictureHasItsCatalogueRow) {
    for (const manifest::Picture& picture : manifest::bait_pictures)
        EXPECT_NE(find_bait(picture.code), nullptr) << picture.file;
    for (const manifest::Picture& picture : manifest::catch_pictures) {
        const SpeciesRow* species = find_species(picture.code);
        ASSERT_NE(species, nullptr) << picture.file;
        EXPECT_NE(species->picture, nullptr) << picture.file;
    }
}

}  // namespace
}  // namespace kelvara
