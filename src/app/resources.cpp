/*
 * Builds the menu bar and the spot dialog's texts as plain data for the kit to show. The menu's
 * groups come from the two option tables here and the catalogue's tables, the same rows
 * on_menu_command looks a command up in, so one row gives both the item and its effect.
 */
#include "app/resources.h"

#include "app/menu_marks.h"
#include "game/catalogue.h"
#include "game/globals.h"
#include "platform/language.h"

namespace kelvara {

// load_settings accepts only 1 to 5 here, so a row with a value beyond that would not survive a
// restart.
const std::array<OptionRow, 5> frequency_table = {{
    {command::frequency_1, 1, N_("１ (最少)")},
    {command::frequency_2, 2, N_("２ (少)")},
    {command::frequency_3, 3, N_("３ (中)")},
    {command::frequency_4, 4, N_("４ (多)")},
    {command::frequency_5, 5, N_("５ (最多)")},
}};

// The values centre on 0 while the labels count from 1: label 4 is stored as 1, label 1 as −2.
const std::array<OptionRow, 5> hit_table = {{
    {command::hit_1, -2, N_("１ (最低)")},
    {command::hit_2, -1, N_("２ (低)")},
    {command::hit_3, 0, N_("３ (標準)")},
    {command::hit_4, 1, N_("４ (高)")},
    {command::hit_5, 2, N_("５ (最高)")},
}};

const MenuResource& main_menu() {
    // Built at the first call and shared after it. MenuMarks starts from these marks and then
    // touches only items whose mark changed, so it and the attached menu must start out alike.
    static const MenuResource menu = [] {
        // Every item carries the mark it has at the start of a run.
        const GameGlobals start;
        auto item = [&start](MenuCommand command, std::string_view text) {
            return MenuItem{command, text, menu_marked(start, command)};
        };
        MenuResource m;
        // An entry with a command and no items acts when chosen; command 0 goes with the entries
        // that hold a list.
        m.push_back({N_("閉じる"), command::close, {}});
        m.push_back({N_("クーラー"), 0, {item(command::open_cooler, N_("クーラーの中を見る")),
                                    item(command::empty_cooler, N_("クーラーを空にする")),
                                    item(command::open_book, N_("釣り図鑑")),
                                    item(command::export_journal, N_("釣り日誌を書き出す")),
                                    item(command::clear_journal, N_("釣り日誌を消す"))}});
        m.push_back({N_("オプション"), 0, {item(command::bait_lost_events, N_("\"エサ落ち\"や\"ハリス切れ\"の演出")),
                                      item(command::indicator, N_("\"エサ落ちインディケーター\"の表示")),
                                      item(command::sound_effects, N_("効果音")),
                                      item(command::pad_rumble, N_("ゲームパッドの振動"))}});

        MenuEntry frequencies{N_("アタリ頻度"), 0, {}};
        for (const OptionRow& f : frequency_table) frequencies.items.push_back(item(f.command, f.text));
        m.push_back(std::move(frequencies));

        MenuEntry hits{N_("ヒット確率"), 0, {}};
        for (const OptionRow& h : hit_table) hits.items.push_back(item(h.command, h.text));
        m.push_back(std::move(hits));

        m.push_back({N_("釣り場の変更"), command::change_spot, {}});

        MenuEntry times{N_("釣り時刻の設定"), 0, {}};
        for (const TimeRow& t : time_table) times.items.push_back(item(t.command, t.menu_text));
        m.push_back(std::move(times));

        MenuEntry tackle{N_("仕掛けの交換"), 0, {}};
        for (const TackleRow& h : hook_table) tackle.items.push_back(item(h.command, h.text));
        for (const TackleRow& s : sinker_table) tackle.items.push_back(item(s.command, s.text));
        // Added by hand because it has no row in sinker_table: its own branch in on_menu_command
        // takes the sinker off and remembers that choice.
        tackle.items.push_back(item(command::no_sinker, N_("オモリなし")));
        m.push_back(std::move(tackle));

        MenuEntry baits{N_("エサの交換"), 0, {}};
        for (const BaitRow& b : bait_table) baits.items.push_back(item(b.command, b.menu_text));
        m.push_back(std::move(baits));
        return m;
    }();
    return menu;
}

const SpotDialogResource& spot_dialog_resource() {
    static constexpr SpotDialogResource dialog{
        N_("釣り場の変更"),
        N_("変更"),
        N_("ｷｬﾝｾﾙ"),
        N_("◆ 釣り場の画像ファイルを選択して\"変更\"　　ボタンを押下して下さい。"),
        N_("★ 新たにデータを追加する場合は、画像の　サイズを 800X750pixels にトリミングして、　画像ファイルを"
           "\"background\"フォルダに　　コピーして下さい。(BMP/JPEG/PNG形式　の画像ファイル以外は無効です。)"),
    };
    return dialog;
}

}  // namespace kelvara
