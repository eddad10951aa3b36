#include "app/resources.h"

#include "game/catalogue.h"
#include "platform/language.h"

namespace kelvara {

const MenuResource& main_menu() {
    static const MenuResource menu = [] {
        MenuResource m;
        m.push_back({N_("閉じる"), command::close, {}});
        m.push_back({N_("クーラー"), 0, {{command::open_cooler, N_("クーラーの中を見る"), false},
                                    {command::empty_cooler, N_("クーラーを空にする"), false}}});
        m.push_back({N_("オプション"), 0, {{command::bait_lost_events, N_("\"エサ落ち\"や\"ハリス切れ\"の演出"), true},
                                      {command::indicator, N_("\"エサ落ちインディケーター\"の表示"), true},
                                      {command::sound_effects, N_("効果音"), true}}});
        m.push_back({N_("アタリ頻度"), 0, {{40026, N_("１ (最少)"), false},
                                      {40027, N_("２ (少)"), false},
                                      {40028, N_("３ (中)"), true},
                                      {40029, N_("４ (多)"), false},
                                      {40030, N_("５ (最多)"), false}}});
        m.push_back({N_("ヒット確率"), 0, {{40033, N_("１ (最低)"), false},
                                      {40034, N_("２ (低)"), false},
                                      {40035, N_("３ (標準)"), true},
                                      {40036, N_("４ (高)"), false},
                                      {40037, N_("５ (最高)"), false}}});
        m.push_back({N_("釣り場の変更"), command::change_spot, {}});

        MenuEntry times{N_("釣り時刻の設定"), 0, {}};
        for (const TimeRow& t : time_table) times.items.push_back({t.command, t.menu_text, false});
        m.push_back(std::move(times));

        MenuEntry tackle{N_("仕掛けの交換"), 0, {}};
        for (const TackleRow& h : hook_table) tackle.items.push_back({h.command, h.text, h.code == 20003});
        for (const TackleRow& s : sinker_table) tackle.items.push_back({s.command, s.text, s.code == 30005});
        tackle.items.push_back({command::no_sinker, N_("オモリなし"), false});
        m.push_back(std::move(tackle));

        MenuEntry baits{N_("エサの交換"), 0, {}};
        for (const BaitRow& b : bait_table) baits.items.push_back({b.command, b.menu_text, false});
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
