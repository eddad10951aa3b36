#include <utility>

#include "platform/text_rasteriser.h"

namespace kelvara {

std::string face_for(std::string_view name) {
    // The game names the classic Japanese system faces; these are the installed faces drawn in their
    // place (the system has no alias for those names).
    static constexpr std::pair<std::string_view, std::string_view> faces[] = {
        {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"},
    };
    if (name.empty()) return "IPAGothic";
    for (const auto& [game_name, face] : faces)
        if (name == game_name) return std::string(face);
    return std::string(name);
}

}  // namespace kelvara
