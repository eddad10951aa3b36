#include "app/resources.h"

#include "game/catalogue.h"

namespace kelvara {

const MenuResource& main_menu() {
    static const MenuResource menu = [] {
        MenuResource m;
        m.push_back({"閉じる", command::close, {}});
        m.push_back({"クーラー", 0, {{command::open_cooler, "クーラーの中を見る", false},
                                    {command::empty_cooler, "クーラーを空にする", false}}});
        m.push_back({"オプション", 0, {{command::bait_lost_events, "\"エサ落ち\"や\"ハリス切れ\"の演出", true},
                                      {command::indicator, "\"エサ落ちインディケーター\"の表示", true},
                                      {command::sound_effects, "効果音", true}}});
        m.push_back({"アタリ頻度", 0, {{40026, "１ (最少)", false},
                                      {40027, "２ (少)", false},
                                      {40028, "３ (中)", true},
                                      {40029, "４ (多)", false},
                                      {40030, "５ (最多)", false}}});
        m.push_back({"ヒット確率", 0, {{40033, "１ (最低)", false},
                                      {40034, "２ (低)", false},
                                      {40035, "３ (標準)", true},
                                      {40036, "４ (高)", false},
                                      {40037, "５ (最高)", false}}});
        m.push_back({"釣り場の変更", command::change_spot, {}});

        MenuEntry times{"釣り時刻の設定", 0, {}};
        for (const TimeRow& t : time_table) times.items.push_back({t.command, t.menu_text, false});
        m.push_back(std::move(times));

        MenuEntry tackle{"仕掛けの交換", 0, {}};
        for (const TackleRow& h : hook_table) tackle.items.push_back({h.command, h.text, h.code == 20003});
        for (const TackleRow& s : sinker_table) tackle.items.push_back({s.command, s.text, s.code == 30005});
        tackle.items.push_back({command::no_sinker, "オモリなし", false});
        m.push_back(std::move(tackle));

        MenuEntry baits{"エサの交換", 0, {}};
        for (const BaitRow& b : bait_table) baits.items.push_back({b.command, b.menu_text, false});
        m.push_back(std::move(baits));
        return m;
    }();
    return menu;
}

const SpotDialogResource& spot_dialog_resource() {
    static constexpr SpotDialogResource dialog{
        "釣り場の変更",
        "変更",
        "ｷｬﾝｾﾙ",
        "◆ 釣り場の画像ファイルを選択して\"変更\"　　ボタンを押下して下さい。",
        "★ 新たにデータを追加する場合は、画像の　サイズを 800X750pixels にトリミングして、　画像ファイルを"
        "\"background\"フォルダに　　コピーして下さい。(BMP/JPEG/PNG形式　の画像ファイル以外は無効です。)",
    };
    return dialog;
}

}  // namespace kelvara
