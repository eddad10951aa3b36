// The fish book: the open book keeps light, even paper where the game sets each page's words and
// pictures, a darker spine between the pages and bare concrete in the rows below them, where the
// game draws its navigation; the page arrows point their ways and fit those rows; and every
// silhouette is its catch picture's own outline, filled with one dark slate.

#include "manifest_paths.h"
#include "picture_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace kelvara::art_test {
namespace {

constexpr int spine_x = 400;
constexpr int navigation_y = 660;  // from here down the game draws the way between pages

int luma(const Rgba& p) { return (299 * p.r + 587 * p.g + 114 * p.b) / 1000; }

struct PageArea {
    const char* side;
    int x0, x1, y0, y1;  // both ends included
};

std::ostream& operator<<(std::ostream& out, const PageArea& a) { return out << a.side; }

constexpr PageArea page_areas[] = {
    {"left page", 52, 384, 42, 640},
    {"right page", 416, 748, 42, 640},
};

class BookPage : public testing::TestWithParam<PageArea> {
protected:
    PictureFile book{"res/book.png"};
};

// Text and pictures set on the page stay readable only on light paper that is the same all over:
// no rule, crease or shadow of the book may cross the area.
TEST_P(BookPage, IsPlainLightPaper) {
    ASSERT_TRUE(book.loaded());
    const PageArea& a = GetParam();
    int lightest = 0;
    int darkest = 255;
    int cold = 0;
    for (int y = a.y0; y <= a.y1; ++y) {
        for (int x = a.x0; x <= a.x1; ++x) {
            const Rgba p = book.at(x, y);
            ASSERT_EQ(p.a, 255) << x << ", " << y;
            lightest = std::max(lightest, luma(p));
            darkest = std::min(darkest, luma(p));
            cold += p.b > p.r ? 1 : 0;
        }
    }
    EXPECT_GE(darkest, 200) << "the paper is too dark somewhere";
    EXPECT_LE(lightest - darkest, 32) << "something shows on the paper";
    EXPECT_EQ(cold, 0) << "the paper is cream, not blue or grey";
}

INSTANTIATE_TEST_SUITE_P(Book, BookPage, testing::ValuesIn(page_areas));

// The pages meet in a darker gutter, which tells the player the two pages apart.
TEST(Book, HasADarkerSpineBetweenThePages) {
    const PictureFile book("res/book.png");
    ASSERT_TRUE(book.loaded());
    for (int y = 60; y <= 620; y += 20) {
        const int spine = luma(book.at(spine_x, y));
        EXPECT_LT(spine + 40, luma(book.at(218, y))) << "at row " << y;
        EXPECT_LT(spine + 40, luma(book.at(582, y))) << "at row " << y;
    }
}

// The book is drawn as the whole screen, without transparency, and below the pages it is the very
// concrete of the catch screen: nothing of the book, its shadow or its ribbon reaches those rows.
TEST(Book, IsOpaqueAndLeavesTheRowsBelowThePagesToTheConcrete) {
    const PictureFile book("res/book.png");
    const PictureFile concrete("res/concrete_back.png");
    ASSERT_TRUE(book.loaded() && concrete.loaded());
    EXPECT_EQ(book.opaque_count(254), book.width() * book.height());
    int differing = 0;
    for (int y = navigation_y; y < book.height(); ++y) {
        for (int x = 0; x < book.width(); ++x) {
            const Rgba a = book.at(x, y);
            const Rgba b = concrete.at(x, y);
            differing += (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

// What the game draws in the rows below the book.
class NavigationPicture : public testing::TestWithParam<std::string> {};

TEST_P(NavigationPicture, FitsTheRowsBelowTheBook) {
    const PictureFile picture(GetParam());
    ASSERT_TRUE(picture.loaded());
    EXPECT_LE(picture.height(), 750 - navigation_y);
}

INSTANTIATE_TEST_SUITE_P(Book, NavigationPicture,
                         testing::Values("res/book_prev.png", "res/book_next.png", "res/book_back_method.png",
                                         "res/en/book_back_method.png"));

struct ArrowCase {
    const char* file;
    int points;  // -1 to the left, +1 to the right
};

std::ostream& operator<<(std::ostream& out, const ArrowCase& c) { return out << c.file; }

class PageArrow : public testing::TestWithParam<ArrowCase> {};

// The dark arrow on the cap narrows to its tip: the end it points to holds less of it than the other.
TEST_P(PageArrow, PointsItsWay) {
    const PictureFile arrow(std::string("res/") + GetParam().file);
    ASSERT_TRUE(arrow.loaded());
    // How much of the arrow is in each column; a stray dark pixel of the cap's edge is not arrow.
    std::vector<int> column(static_cast<std::size_t>(arrow.width()));
    for (int x = 0; x < arrow.width(); ++x) {
        for (int y = 0; y < arrow.height(); ++y)
            column[static_cast<std::size_t>(x)] +=
                arrow.alpha(x, y) > 200 && luma(arrow.at(x, y)) < 80 ? 1 : 0;
    }
    const auto is_arrow = [](int count) { return count >= 3; };
    const auto first = std::find_if(column.begin(), column.end(), is_arrow);
    ASSERT_NE(first, column.end()) << "no arrow on the cap";
    const auto last = std::find_if(column.rbegin(), column.rend(), is_arrow).base();
    const auto quarter = (last - first) / 4;
    ASSERT_GE(quarter, 2) << "the arrow is hardly there";
    const int left_end = std::accumulate(first, first + quarter, 0);
    const int right_end = std::accumulate(last - quarter, last, 0);
    if (GetParam().points < 0)
        EXPECT_LT(left_end * 2, right_end);
    else
        EXPECT_LT(right_end * 2, left_end);
}

INSTANTIATE_TEST_SUITE_P(Book, PageArrow,
                         testing::Values(ArrowCase{"book_prev.png", -1}, ArrowCase{"book_next.png", +1}));

std::vector<manifest::Picture> silhouettes() {
    std::vector<manifest::Picture> rows;
    for (const manifest::Picture& picture : manifest::book_pictures)
        if (picture.code != 0) rows.push_back(picture);
    return rows;
}

const manifest::Picture* catch_picture_of(int code) {
    for (const manifest::Picture& picture : manifest::catch_pictures)
        if (picture.code == code) return &picture;
    return nullptr;
}

class Silhouette : public testing::TestWithParam<manifest::Picture> {};

// The game puts the silhouette where the catch picture goes once it is caught, so the two must be
// one outline: the same size and the same alpha at every pixel. Inside it is a single dark slate,
// lighter only toward the outline.
TEST_P(Silhouette, IsItsCatchPictureInDarkSlate) {
    const manifest::Picture* row = catch_picture_of(GetParam().code);
    ASSERT_NE(row, nullptr) << "no catch picture has the code " << GetParam().code;
    const PictureFile shadow(painted(GetParam()));
    const PictureFile caught(painted(*row));
    ASSERT_TRUE(shadow.loaded() && caught.loaded());
    ASSERT_EQ(shadow.width(), caught.width());
    ASSERT_EQ(shadow.height(), caught.height());
    int other_alpha = 0;
    int shown = 0;
    int off_colour = 0;
    int slate = 0;
    for (int y = 0; y < shadow.height(); ++y) {
        for (int x = 0; x < shadow.width(); ++x) {
            const Rgba p = shadow.at(x, y);
            other_alpha += p.a != caught.alpha(x, y) ? 1 : 0;
            if (p.a < 128) continue;
            ++shown;
            off_colour += (p.r > 100 || p.g > 100 || p.b > 110 || p.b < p.r + 8) ? 1 : 0;
            slate += (std::abs(p.r - 38) <= 4 && std::abs(p.g - 44) <= 4 && std::abs(p.b - 56) <= 4) ? 1 : 0;
        }
    }
    EXPECT_EQ(other_alpha, 0) << "not the catch picture's outline";
    ASSERT_GT(shown, 0);
    EXPECT_EQ(off_colour, 0) << "not dark slate everywhere";
    EXPECT_GT(slate, shown / 2) << "not one colour inside";
}

INSTANTIATE_TEST_SUITE_P(Book, Silhouette, testing::ValuesIn(silhouettes()));

}  // namespace
}  // namespace kelvara::art_test
