#include "records/book_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <vector>

#include "game/catalogue.h"
#include "game/species_tables.h"
#include "platform/language.h"
#include "records/catch_log.h"
#include "records/screen_text.h"

namespace kelvara {
namespace {

// Everything on the pages is written in ink; axes, scales and what has not happened yet in a paler
// ink, so the facts stand out.
constexpr Colour ink = rgb(52, 40, 28);
constexpr Colour pale_ink = rgb(160, 140, 112);

constexpr Font title_font{mincho, 44, 9};
constexpr Font name_font{mincho, 32, 9};
constexpr Font lead_font{mincho, 20, 8};  // a page's first line
constexpr Font heading_font{gothic, 16, 7};
constexpr Font body_font{gothic, 16, 4};
constexpr Font note_font{gothic, 14, 4};
constexpr Font scale_font{gothic, 12, 4};

// Where a page is written: the plain paper of the book picture (x 52..384 and 416..748, y 42..640)
// less a margin.
struct PageArea {
    int left, right;
    constexpr int centre() const { return (left + right) / 2; }
    constexpr int width() const { return right - left; }
};
constexpr PageArea left_page{68, 368};
constexpr PageArea right_page{432, 732};
constexpr int page_number_y = 614;
// A remembered fact's lines stand in from its heading.
constexpr int indent = 12;
constexpr int heading_step = 23;  // from a heading to its first line
constexpr int line_step = 21;
constexpr int block_gap = 14;  // after the last line of a group
constexpr int contents_step = 24;
constexpr int time_column_step = 156;
// The last page's title, also its line in the contents.
constexpr std::string_view oddments_title = N_("貝とゴミ");

// A chart of bars standing on a base line.
struct ChartBox {
    int left, top, width, height;
    constexpr int bottom() const { return top + height; }
};
constexpr ChartBox cover_chart{right_page.left + 30, 180, 270, 220};
constexpr ChartBox length_chart{left_page.left + 30, 452, 260, 110};
constexpr ChartBox shell_length_chart{left_page.left + 30, 522, 260, 70};
// A picture on a page is scaled to fit a box of this size about its centre.
struct PictureBox {
    int x, y, width, height;
};
constexpr PictureBox fish_picture_box{left_page.centre(), 250, 300, 210};
constexpr PictureBox shell_picture_box{left_page.centre(), 215, 180, 150};
// The junk stands in three rows on the right page, its picture left of its name and count.
constexpr int junk_row_top = 70;
constexpr int junk_row_step = 150;
constexpr int junk_picture_x = right_page.left + 60;
constexpr int junk_text_x = right_page.left + 135;

// --- texts ---

std::string number(long long value) {
    return std::to_string(value);
}
std::string cm_text(int size_cm) {
    return std::to_string(size_cm) + " cm";
}

// The space between two facts on one line: the cooler's full-width space in Japanese.
std::string_view gap() {
    return spoken_language() == Language::english ? "  " : "　";
}
// Between the names of a list.
std::string_view list_separator() {
    return spoken_language() == Language::english ? ", " : "、";
}

// The bytes of the UTF-8 character at `at` (a stray byte counts as a character of its own), and
// whether it is drawn half-width.
struct Character {
    std::size_t bytes;
    bool half;
};
Character character_at(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t bytes = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    bytes = std::min(bytes, text.size() - at);
    for (std::size_t i = 1; i < bytes; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) bytes = i;
    bool half = lead < 0x80;
    if (bytes == 3) {
        const unsigned code = ((lead & 0x0Fu) << 12) | ((byte(at + 1) & 0x3Fu) << 6) | (byte(at + 2) & 0x3Fu);
        half = code >= 0xFF61 && code <= 0xFF9F;  // the half-width kana
    }
    return {bytes, half};
}

// A text cut short with "…" where it would be wider than `width`: a spot's file name can be long.
std::string fitted(std::string_view text, int size, int width) {
    if (text_width(text, size) <= width) return std::string(text);
    const std::string_view ellipsis = "…";
    std::size_t end = 0;
    for (int taken = 0; end < text.size();) {
        const Character c = character_at(text, end);
        const int next = taken + text_width(text.substr(end, c.bytes), size);
        if (next + text_width(ellipsis, size) > width) break;
        taken = next;
        end += c.bytes;
    }
    return std::string(text.substr(0, end)) + std::string(ellipsis);
}

// A spot's file name as one line: a line break or tab in it (the journal keeps them) is a space.
std::string one_line(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return text;
}

// Names in a list, as many to a line as fit in `width`; a comma ends each but the last.
std::vector<std::string> wrapped(const std::vector<std::string>& names, int size, int width) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A line's closing separator may reach a little past the edge, as Japanese type lets it.
        if (!line.empty() && text_width(line, size) + text_width(names[i], size) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += names[i];
        if (i + 1 < names.size()) line += list_separator();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The names of a set of baits, in the menu's order.
std::vector<std::string> bait_names(BaitSet baits) {
    std::vector<std::string> names;
    for (BaitCode bait = bait_first; bait <= bait_last; ++bait)
        if (baits & bait_bit(bait)) names.push_back(translated(bait_text(bait)));
    return names;
}

std::string month_day(const CalendarDate& date) {
    return number(date.month) + "/" + number(date.day);
}

// --- drawing ---

enum class Align { left, centre, right };

void write(Painter& painter, const Font& font, int x, int y, std::string_view text, Align align = Align::left,
           Colour colour = ink) {
    set_font(painter, font);
    const int width = text_width(text, font.size);
    painter.draw_text(align == Align::left     ? x
                      : align == Align::centre ? x - width / 2
                                               : x - width,
                      y, colour, text);
}

// A text of several lines, split at its line breaks (where the translation chose to break it); the
// y below it.
int write_lines(Painter& painter, const Font& font, int x, int y, std::string_view text, int step) {
    while (true) {
        const std::size_t end = text.find('\n');
        write(painter, font, x, y, text.substr(0, end));
        y += step;
        if (end == std::string_view::npos) return y;
        text.remove_prefix(end + 1);
    }
}

// How a picture stands on the page. A catch picture is a portrait, hanging head up from the line: a
// fish is turned a quarter anticlockwise to lie head left, as on the catch screen; the shell and the
// junk stand as they hang.
enum class Pose { lying, standing };

// A picture as large as fits the box about its centre.
void draw_fitted(Painter& painter, ImageHandle picture, const PictureBox& box, Pose pose) {
    int width = 0, height = 0;
    if (painter.image_size(picture, width, height) != 0 || width <= 0 || height <= 0) return;
    if (pose == Pose::lying) std::swap(width, height);
    const double scale =
        std::min(static_cast<double>(box.width) / width, static_cast<double>(box.height) / height);
    painter.draw_image_centred(box.x, box.y, scale, pose == Pose::lying ? -quarter_turn : 0.0, picture, 1, 0);
}

// Bars of `values` side by side over the box's width, the largest its whole height, with the
// axes, the largest value at the top of the scale, and labels under the first and the last bar. All
// zero draws the axes and the labels alone: the frame of what is to come.
void draw_bars(Painter& painter, std::span<const int> values, const ChartBox& box,
               std::string_view first_label, std::string_view last_label) {
    const int axis_x = box.left - 3;
    painter.draw_line(axis_x, box.bottom(), box.left + box.width + 2, box.bottom(), pale_ink, 1);
    painter.draw_line(axis_x, box.top, axis_x, box.bottom(), pale_ink, 1);
    write(painter, scale_font, box.left, box.bottom() + 5, first_label);
    write(painter, scale_font, box.left + box.width, box.bottom() + 5, last_label, Align::right);
    if (values.empty()) return;
    const int largest = *std::max_element(values.begin(), values.end());
    if (largest <= 0) return;
    painter.draw_line(axis_x - 4, box.top, axis_x, box.top, pale_ink, 1);
    write(painter, scale_font, axis_x - 6, box.top - 6, number(largest), Align::right);

    const double pitch = static_cast<double>(box.width) / static_cast<double>(values.size());
    const int thickness = std::clamp(static_cast<int>(pitch * 0.7), 1, 14);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] <= 0) continue;
        const int x = box.left + static_cast<int>(pitch * (static_cast<double>(i) + 0.5));
        // Even one catch among many shows.
        const int h =
            std::max(1, static_cast<int>(std::lround(static_cast<double>(values[i]) * box.height / largest)));
        painter.draw_line(x, box.bottom(), x, box.bottom() - h, book_bar_colour, thickness);
    }
}

// --- the pages ---

// The book's contents: a line a page after the cover, its fish named once caught, its page number
// at the end of a leader.
void draw_contents(Painter& painter, const BookSummary& summary, int y) {
    write(painter, heading_font, left_page.left, y, translated(N_("[目次]")));
    y += heading_step + 3;
    const int mark_x = left_page.left + indent;
    const int name_x = mark_x + body_font.size + 6;
    const int number_right = left_page.right - indent;
    for (int page = book_first_fish_page; page < book_page_count; ++page) {
        bool found = false;
        std::string name;
        if (const SpeciesCode fish = fish_of_page(page); fish != none) {
            found = summary.facts(fish).count > 0;
            name = found ? translated(species_name(fish)) : translated(N_("？？？"));
        } else {
            for (const SpeciesCode oddment : book_oddments) found = found || summary.facts(oddment).count > 0;
            name = translated(oddments_title);
        }
        const Colour colour = found ? ink : pale_ink;
        write(painter, body_font, mark_x, y, found ? "●" : "○", Align::left, colour);
        write(painter, body_font, name_x, y, name, Align::left, colour);
        const std::string page_number = number(page + 1);
        write(painter, body_font, number_right, y, page_number, Align::right, colour);
        const int leader_from = name_x + text_width(name, body_font.size) + 8;
        const int leader_to = number_right - text_width(page_number, body_font.size) - 8;
        if (leader_to > leader_from)
            painter.draw_line(leader_from, y + body_font.size - 3, leader_to, y + body_font.size - 3,
                              pale_ink, 1);
        y += contents_step;
    }
}

void draw_cover(Painter& painter, const BookSummary& summary, int today) {
    write(painter, title_font, left_page.centre(), 62, translated(N_("釣り図鑑")), Align::centre);
    painter.draw_line(left_page.left + 40, 126, left_page.right - 40, 126, pale_ink, 1);
    write(painter, lead_font, left_page.left + indent, 146,
          filled(translated(N_("釣った魚　%d種 / %d種")),
                 {number(summary.species_caught()), number(book_fish.size())}));
    write(painter, lead_font, left_page.left + indent, 176,
          filled(translated(N_("持ち帰った魚と貝　%d")), {number(summary.kept())}));
    draw_contents(painter, summary, 226);

    write(painter, heading_font, right_page.left, 130,
          filled(translated(N_("[最近%d日の釣果]")), {number(book_chart_days)}));
    std::array<int, book_chart_days> kept{};
    const int first_day = today - (book_chart_days - 1);
    for (int i = 0; i < book_chart_days; ++i)
        kept[static_cast<std::size_t>(i)] = summary.kept_on(first_day + i);
    draw_bars(painter, kept, cover_chart, month_day(calendar_date(first_day)),
              month_day(calendar_date(today)));
    write(painter, note_font, right_page.centre(), 540, translated(N_("←→ でページをめくる")), Align::centre);
}

// One remembered catch under its heading, with its length: when and where, and on which bait. The
// y below it.
int draw_remembered(Painter& painter, int y, std::string_view heading, const RememberedCatch& remembered,
                    bool with_bait) {
    const int x = right_page.left;
    const int width = right_page.width() - indent;
    write(painter, heading_font, x, y,
          translated(heading) + std::string(gap()) + cm_text(remembered.size_cm));
    y += heading_step;
    const std::string unknown = translated(N_("不明"));
    write(painter, body_font, x + indent, y,
          filled(translated(N_("日時：%s")), {remembered.when ? book_date_text(*remembered.when) : unknown}));
    y += line_step;
    write(
        painter, body_font, x + indent, y,
        fitted(filled(translated(N_("釣り場：%s")), {remembered.spot ? one_line(*remembered.spot) : unknown}),
               body_font.size, width));
    y += line_step;
    if (with_bait) {
        write(painter, body_font, x + indent, y,
              fitted(filled(translated(N_("エサ：%s")),
                            {remembered.bait ? translated(bait_text(*remembered.bait)) : unknown}),
                     body_font.size, width));
        y += line_step;
    }
    return y + block_gap;
}

// A heading and a list of names under it; the y below it.
int draw_list(Painter& painter, int y, std::string_view heading, const std::vector<std::string>& names) {
    write(painter, heading_font, right_page.left, y, translated(heading));
    y += heading_step;
    const std::vector<std::string> lines = names.empty()
                                               ? std::vector<std::string>{translated(N_("不明"))}
                                               : wrapped(names, body_font.size, right_page.width() - indent);
    for (const std::string& line : lines) {
        write(painter, body_font, right_page.left + indent, y, line);
        y += line_step;
    }
    return y + block_gap;
}

// The four fishing times, two to a line, each marked whether the fish has bitten in it.
void draw_times(Painter& painter, int y, const CatchFacts& facts) {
    write(painter, heading_font, right_page.left, y, translated(N_("[釣れた時間帯]")));
    y += heading_step;
    int slot = 0;
    for (const TimeRow& row : time_table) {
        if (row.code < time_day || row.code > time_night_lamp) continue;
        const bool bit = facts.bit_in(row.code);
        write(painter, note_font, right_page.left + indent + (slot % 2) * time_column_step,
              y + (slot / 2) * line_step, std::string(bit ? "●" : "○") + " " + translated(row.menu_text),
              Align::left, bit ? ink : pale_ink);
        ++slot;
    }
}

std::string_view depth_hint(DepthRule rule) {
    switch (rule) {
        case DepthRule::anywhere:
            return N_("タナ：どこでも食う");
        case DepthRule::bottom_fifth:
            return N_("タナ：底べったり");
        case DepthRule::bottom_two_fifths:
            return N_("タナ：底の近く");
        case DepthRule::mid_water:
            return N_("タナ：中層（底から離す）");
    }
    return "";
}

std::string_view time_hint(TimeRule rule) {
    switch (rule) {
        case TimeRule::any:
            return N_("時間：いつでも");
        case TimeRule::not_daytime:
            return N_("時間：薄暮時と夜（日中は食わない）");
        case TimeRule::night_with_lamp:
            return N_("時間：電灯をつけた夜だけ");
        case TimeRule::daytime:
            return N_("時間：日中だけ");
    }
    return "";
}

// What the journal tells of a fish caught.
void draw_facts(Painter& painter, const CatchFacts& facts) {
    int y = 62;
    write(painter, lead_font, right_page.left, y,
          filled(translated(N_("釣った数　%d尾")), {number(facts.count)}));
    y += 42;
    if (facts.biggest) y = draw_remembered(painter, y, N_("[いちばん大きな一尾]"), *facts.biggest, true);
    if (facts.first) y = draw_remembered(painter, y, N_("[はじめての一尾]"), *facts.first, false);
    if (facts.latest) y = draw_remembered(painter, y, N_("[いちばん新しい一尾]"), *facts.latest, false);
    y = draw_list(painter, y, N_("[釣れたエサ]"), bait_names(facts.baits));
    draw_times(painter, y, facts);
}

// How to catch a fish not caught yet: where and when it bites, and on what.
void draw_hint(Painter& painter, SpeciesCode fish) {
    int y = 62;
    write(painter, lead_font, right_page.left, y, translated(N_("まだ釣れていない")));
    y += 42;
    if (const std::optional<WhereAndWhen> where = where_and_when(fish)) {
        write(painter, heading_font, right_page.left, y, translated(N_("[釣り方のヒント]")));
        y += heading_step;
        std::vector<std::string> lines = {translated(depth_hint(where->depth)),
                                          translated(time_hint(where->time))};
        if (where->refused_hook != none)
            lines.push_back(
                filled(translated(N_("ハリ：%sは大きすぎる")), {translated(hook_text(where->refused_hook))}));
        for (const std::string& line : lines) {
            write(painter, body_font, right_page.left + indent, y, line);
            y += line_step;
        }
        y += block_gap;
    }
    draw_list(painter, y, N_("[食うエサ]"), bait_names(baits_taken_by(fish)));
}

void draw_fish_pages(Painter& painter, const GamePictures& pictures, const BookSummary& summary,
                     SpeciesCode fish) {
    const CatchFacts& facts = summary.facts(fish);
    const bool caught = facts.count > 0;
    write(painter, name_font, left_page.centre(), 64,
          caught ? translated(species_name(fish)) : translated(N_("？？？")), Align::centre);
    draw_fitted(painter, caught ? catalogue_picture(pictures, fish) : book_shadow(pictures, fish),
                fish_picture_box, Pose::lying);
    write(painter, heading_font, left_page.left, 404, translated(N_("[釣れた大きさ]")));
    const SizeRange range = size_range_of(fish);
    draw_bars(painter, facts.sizes, length_chart, number(range.least) + "cm", number(range.greatest) + "cm");

    if (caught)
        draw_facts(painter, facts);
    else
        draw_hint(painter, fish);
}

// The shell on the left page; the junk on the right, one to a row.
static_assert(book_oddments[0] == sazae, "the shell has the left page, the junk the right");
void draw_oddments(Painter& painter, const GamePictures& pictures, const BookSummary& summary) {
    const std::string_view brought_up = N_("引き上げた数　%d");
    write(painter, name_font, left_page.centre(), 64, translated(oddments_title), Align::centre);
    const CatchFacts& shell = summary.facts(sazae);
    const bool shell_caught = shell.count > 0;
    draw_fitted(painter, shell_caught ? catalogue_picture(pictures, sazae) : book_shadow(pictures, sazae),
                shell_picture_box, Pose::standing);
    int y = 318;
    write(painter, lead_font, left_page.centre(), y,
          shell_caught ? translated(species_name(sazae)) : translated(N_("？？？")), Align::centre);
    y += 40;
    write(painter, body_font, left_page.left + indent, y,
          filled(translated(brought_up), {number(shell.count)}));
    y += line_step;
    if (shell.biggest) {
        write(painter, body_font, left_page.left + indent, y,
              filled(translated(N_("最大　%s")), {cm_text(shell.biggest->size_cm)}));
    }
    y += line_step + block_gap + 10;
    write_lines(painter, note_font, left_page.left + indent, y,
                translated(N_("根掛かりを外すと、底からはがれて\n上がってくることがある")), line_step);
    write(painter, heading_font, left_page.left, shell_length_chart.top - 34, translated(N_("[釣れた大きさ]")));
    const SizeRange shell_range = size_range_of(sazae);
    draw_bars(painter, shell.sizes, shell_length_chart, number(shell_range.least) + "cm",
              number(shell_range.greatest) + "cm");

    for (std::size_t i = 1; i < book_oddments.size(); ++i) {  // the junk
        const SpeciesCode junk = book_oddments[i];
        const CatchFacts& facts = summary.facts(junk);
        const bool found = facts.count > 0;
        const int top = junk_row_top + static_cast<int>(i - 1) * junk_row_step;
        draw_fitted(painter, found ? catalogue_picture(pictures, junk) : book_shadow(pictures, junk),
                    {junk_picture_x, top + 55, 110, 110}, Pose::standing);
        write(painter, lead_font, junk_text_x, top + 30,
              found ? translated(species_name(junk)) : translated(N_("？？？")));
        write(painter, body_font, junk_text_x, top + 64,
              filled(translated(brought_up), {number(facts.count)}));
    }
    write_lines(painter, note_font, right_page.left + indent, junk_row_top + 3 * junk_row_step + 20,
                translated(N_("ゴミは数えるだけで、\nクーラーには入らない")), line_step);
}

}  // namespace

CalendarDate calendar_date(int day_number) {
    // Civil from days, counting years from March so the leap day ends a year.
    const long long z = static_cast<long long>(day_number) + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long day_of_era = z - era * 146097;
    const long long year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const long long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const long long month_from_march = (5 * day_of_year + 2) / 153;
    const int day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
    const int month = static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
    return {static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

std::string book_date_text(const LocalDateTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return text;
}

int text_width(std::string_view text, int size) {
    long long halves = 0, wholes = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character c = character_at(text, at);
        ++(c.half ? halves : wholes);
        at += c.bytes;
    }
    // A half-width character's advance is rounded to whole pixels, up at an odd size.
    return static_cast<int>(wholes * size + halves * ((size + 1) / 2));
}

void draw_fish_book(Painter& painter, const GamePictures& pictures, const BookSummary& summary, int page,
                    int today) {
    painter.draw_image(0, 0, pictures.img_book, 0);
    if (page >= 0 && page < book_page_count) {
        painter.set_font_type(2);
        if (page == book_cover_page)
            draw_cover(painter, summary, today);
        else if (page == book_oddments_page)
            draw_oddments(painter, pictures, summary);
        else
            draw_fish_pages(painter, pictures, summary, fish_of_page(page));
        write(painter, note_font, right_page.centre(), page_number_y,
              number(page + 1) + " / " + number(book_page_count), Align::centre);
        if (page > 0)
            painter.draw_image(book_previous_button.x, book_previous_button.y, pictures.img_book_prev, 1);
        if (page < book_page_count - 1)
            painter.draw_image(book_next_button.x, book_next_button.y, pictures.img_book_next, 1);
    }
    painter.draw_image(book_back_button.x, book_back_button.y, pictures.img_book_back_method, 1);
}

}  // namespace kelvara
