// Every picture the game asks the kit for at start-up, in either language, is in the painted game
// folder under that exact name and decodes with the game's own decoder; a strip is large enough for
// the cells the game cuts from it. The list is what the game really asks for, so a picture added to
// the game's tables is checked without being named here.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/program.h"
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

// What is wrong with a requested picture in the game folder; empty when nothing is.
std::string fault_of(const std::string& game_folder, const PictureRequest& request) {
    const std::string file = game_file_path(game_folder, request.path);
    if (!std::filesystem::is_regular_file(file)) return "is missing";
    const DecodedPicture picture = decode_picture(file);
    if (!picture.kept) return "does not decode";
    if (request.count == 0) return "";
    std::ostringstream fault;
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

}  // namespace
}  // namespace kelvara
