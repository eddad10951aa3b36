/*
 * Carries whole files between the browser page and the game's own folders, through the kit's
 * downloads and file chooser. What the player brings in arrives in the chooser's callback as bytes
 * in memory; it is checked there first, and only then is the stored file replaced. A refusal or a
 * failed write ends in a message box.
 */
#include "app/page_transfers.h"

#include <span>

#include "app/spot_dialog.h"
#include "platform/file.h"
#include "platform/language.h"
#include "platform/picture_files.h"
#include "platform/picture_header.h"
#include "records/catch_log.h"

namespace kelvara {
namespace {

constexpr std::string_view caption = "Kelvara";
constexpr std::string_view export_text = N_("クーラーを書き出す");
constexpr std::string_view import_text = N_("クーラーを読み込む");
constexpr std::string_view add_spot_text = N_("釣り場を追加…");
constexpr std::string_view import_question = N_("クーラーの中身を、読み込むデータと入れ替えますか？");
constexpr std::string_view imported_message = N_("クーラーを読み込みました。");
constexpr std::string_view import_failed_message = N_("クーラーを読み込めませんでした。クーラーはそのままです。");
constexpr std::string_view spot_name_refused =
    N_("この名前のファイルは釣り場に追加できません。ファイルの名前を変えて下さい。");
constexpr std::string_view spot_picture_refused =
    N_("この画像ファイルは釣り場に追加できません。(BMP/JPEG/PNG形式の画像ファイル以外は無効です。)");
constexpr std::string_view spot_failed_message = N_("釣り場を追加できませんでした。");

// The file name the cooler is carried out as: the desktops' own.
constexpr std::string_view catch_log_name = "data.kvr";

void export_cooler(WebKit& kit) {
    std::string bytes;
    // Any answer but a file leaves the bytes empty, and the download is offered all the same.
    if (read_small_file(catch_log_file(kit), max_brought_catch_log_bytes, bytes) != Found::file) bytes.clear();
    kit.offer_download(catch_log_name, bytes);
}

void import_cooler(WebKit& kit, const std::string& bytes) {
    // The check comes before the question, so the player is asked to give up the old contents only
    // for a log that passed.
    if (const CatchLogProblem problem = check_catch_log(bytes); problem != CatchLogProblem::nothing) {
        kit.message_box(catch_log_problem_text(problem), caption, MessageButtons::ok);
        return;
    }
    if (kit.message_box(import_question, caption, MessageButtons::yes_no) != MessageAnswer::yes) return;
    const std::string file = catch_log_file(kit);
    // When the preparation fails, the write is not tried and the failure message is shown.
    const bool replaced = prepare_record_file(kit.folders(), file) && replace_file_atomically(file, bytes);
    kit.message_box(replaced ? imported_message : import_failed_message, caption, MessageButtons::ok);
}

// A spot is taken on the same terms as a picture put in the desktops' background folder: a plain
// file name, and a picture file of a format and a size the game opens.
void add_spot(WebKit& kit, const std::string& name, const std::string& bytes) {
    // The name is joined to a path below and later keys the spot's depth in the settings file,
    // hence no separators and no '='.
    if (!is_plain_file_name(name)) {
        kit.message_box(spot_name_refused, caption, MessageButtons::ok);
        return;
    }
    const auto* start = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (bytes.size() > static_cast<std::size_t>(max_picture_file_bytes) ||
        !read_openable_picture_header(std::span(start, bytes.size()))) {
        kit.message_box(spot_picture_refused, caption, MessageButtons::ok);
        return;
    }
    const GameFolders folders = kit.folders();
    const std::string file = folders.player_spots + "/" + name;
    if (!prepare_record_file(folders, file) || !replace_file_atomically(file, bytes)) {
        kit.message_box(spot_failed_message, caption, MessageButtons::ok);
        return;
    }
    // The list is read again first, so that it holds the new name when it is selected. The game's
    // own spot changes only once the dialog's choice is applied.
    fill_spot_list(kit);
    kit.select_spot(name);
}

}  // namespace

// The callbacks hold the kit by reference and run long after this returns, so the kit must outlive
// them; in main() it does.
void add_page_transfers(WebKit& kit) {
    kit.add_page_command("クーラー", export_text, [&kit] { export_cooler(kit); });
    kit.add_page_command("クーラー", import_text, [&kit] {
        kit.choose_file(".kvr,application/octet-stream,text/plain",
                        [&kit](const std::string&, const std::string& bytes) { import_cooler(kit, bytes); });
    });
    kit.add_spot_dialog_button(add_spot_text, [&kit] {
        kit.choose_file("image/png,image/jpeg,image/bmp,.png,.jpg,.jpeg,.bmp",
                        [&kit](const std::string& name, const std::string& bytes) { add_spot(kit, name, bytes); });
    });
}

}  // namespace kelvara
