// Text laid out and rasterised by GDI+, for the painter to place.

#include "platform/windows/gdiplus_text.h"

// windows.h first: the GDI+ headers use its types without including it.
// clang-format off
#include <windows.h>
#include <gdiplus.h>
// clang-format on

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/picture_decoding.h"
#include "platform/text_rasteriser.h"

namespace kelvara {
namespace {

// GDI+ and the faces loaded from the game's font folder, kept while a rasteriser or the game still
// uses them: GDI+ must outlive every object made with it.
class TextLibrary {
  public:
    TextLibrary() {
        const Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok) faces_.emplace();
    }
    ~TextLibrary() {
        if (!faces_) return;
        faces_.reset();
        Gdiplus::GdiplusShutdown(token_);
    }
    TextLibrary(const TextLibrary&) = delete;
    TextLibrary& operator=(const TextLibrary&) = delete;

    bool started() const { return faces_.has_value(); }
    Gdiplus::PrivateFontCollection& faces() { return *faces_; }

  private:
    ULONG_PTR token_ = 0;
    std::optional<Gdiplus::PrivateFontCollection> faces_;
};

// The game's hold on the library, from the first use to end_text_rasterising.
std::shared_ptr<TextLibrary>& kept_library() {
    static std::shared_ptr<TextLibrary> library;
    return library;
}

std::shared_ptr<TextLibrary> text_library() {
    std::shared_ptr<TextLibrary>& library = kept_library();
    if (!library) library = std::make_shared<TextLibrary>();
    return library;
}

std::wstring utf16(std::string_view utf8, DWORD flags) {
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int length = static_cast<int>(utf8.size());
    const int wide_length = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), length, nullptr, 0);
    if (wide_length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
    if (MultiByteToWideChar(CP_UTF8, flags, utf8.data(), length, wide.data(), wide_length) != wide_length)
        return {};
    return wide;
}

std::string utf8(const wchar_t* wide) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, narrow.data(), length, nullptr, nullptr);
    narrow.pop_back();  // the terminating NUL
    return narrow;
}

// The game's text as the line shows it: every byte that is not UTF-8, and every NUL, becomes U+FFFD.
std::wstring shown_text(std::string_view text) {
    std::wstring shown = utf16(text, 0);
    std::replace(shown.begin(), shown.end(), L'\0', L'\uFFFD');
    return shown;
}

bool is_font_file(const std::wstring& name) {
    const std::size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return false;
    std::wstring extension = name.substr(dot);
    CharLowerBuffW(extension.data(), static_cast<DWORD>(extension.size()));
    return extension == L".ttf" || extension == L".otf" || extension == L".ttc";
}

std::vector<std::wstring> family_names(const Gdiplus::FontCollection& collection) {
    const int count = collection.GetFamilyCount();
    if (count <= 0) return {};
    const auto families = std::make_unique<Gdiplus::FontFamily[]>(static_cast<std::size_t>(count));
    int found = 0;
    collection.GetFamilies(count, families.get(), &found);
    std::vector<std::wstring> names;
    for (int i = 0; i < found; ++i) {
        WCHAR name[LF_FACESIZE] = {};
        if (families[static_cast<std::size_t>(i)].GetFamilyName(name, LANG_NEUTRAL) == Gdiplus::Ok)
            names.emplace_back(name);
    }
    return names;
}

std::unique_ptr<Gdiplus::FontFamily> family_named(const std::wstring& name,
                                                  const Gdiplus::FontCollection* collection) {
    if (name.empty()) return nullptr;
    auto family = std::make_unique<Gdiplus::FontFamily>(name.c_str(), collection);
    if (family->GetLastStatus() != Gdiplus::Ok || !family->IsAvailable()) return nullptr;
    return family;
}

// The name of the system's usual sans-serif face; empty when it has none (Wine without its own fonts).
std::wstring generic_sans_serif() {
    // Asked through the flat interface: the class's own accessor keeps a copy that would outlive GDI+.
    Gdiplus::GpFontFamily* generic = nullptr;
    if (Gdiplus::DllExports::GdipGetGenericFontFamilySansSerif(&generic) != Gdiplus::Ok || !generic)
        return {};
    WCHAR name[LF_FACESIZE] = {};
    const bool named = Gdiplus::DllExports::GdipGetFamilyName(generic, name, LANG_NEUTRAL) == Gdiplus::Ok;
    Gdiplus::DllExports::GdipDeleteFontFamily(generic);
    return named ? std::wstring(name) : std::wstring();
}

// The family a face is drawn in: the game's own of that name, else the system's, else the system's
// sans-serif face, else the game's usual face. Nothing only when none of them exists.
std::unique_ptr<Gdiplus::FontFamily> family_for(const std::string& face, TextLibrary& library) {
    const std::wstring name = utf16(face, MB_ERR_INVALID_CHARS);
    const std::wstring usual = utf16(face_for({}), MB_ERR_INVALID_CHARS);
    std::unique_ptr<Gdiplus::FontFamily> family;
    if (!(family = family_named(name, &library.faces())) && !(family = family_named(name, nullptr)) &&
        !(family = family_named(generic_sans_serif(), nullptr)) &&
        !(family = family_named(usual, &library.faces())))
        family = family_named(usual, nullptr);
    return family;
}

// Glyphs may reach past the line's layout box (a bold or slanted glyph's overhang); the picture is made
// larger by this part of the size on each side, then cut to what was painted.
int ink_margin(int size) {
    return size / 2 + 3;
}

class GdiplusTextRasteriser final : public TextRasteriser {
  public:
    explicit GdiplusTextRasteriser(std::shared_ptr<TextLibrary> library)
        : library_(std::move(library)),
          format_(Gdiplus::StringFormat::GenericTypographic()),
          scratch_(1, 1, PixelFormat32bppPARGB),
          measuring_(&scratch_) {
        // The typographic format puts the first glyph at the line's left edge, with no padding, as
        // Pango does; the line is never wrapped nor clipped.
        format_.SetFormatFlags(format_.GetFormatFlags() | Gdiplus::StringFormatFlagsNoWrap |
                               Gdiplus::StringFormatFlagsNoClip);
        measuring_.SetPageUnit(Gdiplus::UnitPixel);
    }

    TextPicture rasterise(std::string_view text, const TextStyle& style, Colour colour) override {
        if (!library_->started() || style.size < 1 || style.size > max_picture_side) return {};
        set_style(style);
        const std::wstring shown = shown_text(text);
        if (!font_ || shown.empty() || shown.size() > static_cast<std::size_t>(INT_MAX)) return {};
        const INT length = static_cast<INT>(shown.size());

        Gdiplus::RectF box;
        if (measuring_.MeasureString(shown.c_str(), length, font_.get(), Gdiplus::PointF(0, 0), &format_,
                                     &box) != Gdiplus::Ok ||
            !(box.Width >= 0 && box.Height >= 0))
            return {};
        const int margin = ink_margin(style.size);
        // A line longer than any picture may be (thousands of characters at the largest size) is cut
        // there: its end lies far off the screen wherever the line is drawn.
        const INT drawn = length_reaching(shown, box.Width, max_picture_side - margin);
        const int w = static_cast<int>(std::min(
            std::ceil(double{box.Width}) + 2 * margin + (overstrike_ ? 1 : 0), double{max_picture_side}));
        const int h = static_cast<int>(std::min(std::ceil(double{box.Height}) + 2 * margin,
                                                static_cast<double>(max_picture_pixels / w)));
        Gdiplus::Bitmap target(w, h, PixelFormat32bppPARGB);
        if (target.GetLastStatus() != Gdiplus::Ok) return {};
        {
            Gdiplus::Graphics graphics(&target);
            graphics.SetPageUnit(Gdiplus::UnitPixel);
            graphics.SetTextRenderingHint(rendering_hint(style));
            graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
            const Gdiplus::SolidBrush brush(Gdiplus::Color(255, static_cast<BYTE>(colour >> 16),
                                                           static_cast<BYTE>(colour >> 8),
                                                           static_cast<BYTE>(colour)));
            const auto at = static_cast<Gdiplus::REAL>(margin);
            for (int strike = 0; strike <= (overstrike_ ? 1 : 0); ++strike)
                if (graphics.DrawString(shown.c_str(), drawn, font_.get(),
                                        Gdiplus::PointF(at + static_cast<Gdiplus::REAL>(strike), at),
                                        &format_, &brush) != Gdiplus::Ok)
                    return {};
            graphics.Flush(Gdiplus::FlushIntentionSync);
        }
        const std::uint32_t solid = 0xff000000 | (colour & 0xffffff);
        return painted_part(target, -margin, -margin, style.smooth ? std::nullopt : std::optional(solid));
    }

  private:
    // Antialiased text is drawn in grey levels without fitting the glyphs to the pixel grid, as Pango
    // draws it with hinted metrics off; plain text is one bit a pixel, fitted to the grid.
    static Gdiplus::TextRenderingHint rendering_hint(const TextStyle& style) {
        return style.smooth ? Gdiplus::TextRenderingHintAntiAlias
                            : Gdiplus::TextRenderingHintSingleBitPerPixelGridFit;
    }

    // How many characters of the line reach into the first `visible` pixels of it. GDI+ draws every
    // glyph it is given, inside the picture or not, and a glyph of the largest sizes takes long.
    INT length_reaching(const std::wstring& line, Gdiplus::REAL width, int visible) {
        const INT length = static_cast<INT>(line.size());
        if (width <= static_cast<Gdiplus::REAL>(visible)) return length;
        // The shortest start of the line at least `visible` wide, found by halving: measuring is cheap.
        INT low = 1, high = length;
        while (low < high) {
            const INT middle = low + (high - low) / 2;
            Gdiplus::RectF box;
            measuring_.MeasureString(line.c_str(), middle, font_.get(), Gdiplus::PointF(0, 0), &format_,
                                     &box);
            if (box.Width >= static_cast<Gdiplus::REAL>(visible))
                high = middle;
            else
                low = middle + 1;
        }
        // And the character after it, whose glyph may reach back in, never half a surrogate pair.
        INT drawn = std::min(low + 1, length);
        if (drawn < length && IS_HIGH_SURROGATE(line[static_cast<std::size_t>(drawn) - 1])) ++drawn;
        return drawn;
    }

    void set_style(const TextStyle& style) {
        if (style_ && *style_ == style) return;
        const bool same_face = style_ && style_->face == style.face;
        style_ = style;
        font_.reset();
        if (!same_face) family_ = family_for(style.face, *library_);
        if (!family_) return;
        // The game's faces have no bold design. GDI+'s own emboldening widens every character's
        // advance, so a bold line would outgrow the room laid out for it; bold is drawn instead as the
        // regular glyphs struck twice, a pixel apart, with the regular advances, as the text is laid
        // out on every machine.
        const auto size = static_cast<Gdiplus::REAL>(style.size);
        overstrike_ = style.weight >= 600;
        font_ = std::make_unique<Gdiplus::Font>(family_.get(), size, Gdiplus::FontStyleRegular,
                                                Gdiplus::UnitPixel);
        if (font_->GetLastStatus() != Gdiplus::Ok || !font_->IsAvailable()) font_.reset();
        measuring_.SetTextRenderingHint(rendering_hint(style));
    }

    // The rasterised line cut to its painted pixels, placed relative to the text's top-left. Plain text
    // is one bit a pixel, `solid` where painted: grey levels GDI+ still gives it (Wine ignores the hint)
    // are cut at half.
    static TextPicture painted_part(Gdiplus::Bitmap& bitmap, int left, int top,
                                    std::optional<std::uint32_t> solid) {
        const int w = static_cast<int>(bitmap.GetWidth()), h = static_cast<int>(bitmap.GetHeight());
        Gdiplus::Rect whole(0, 0, w, h);
        Gdiplus::BitmapData data{};
        // GDI+'s premultiplied 32-bit pixels are the painter's: 0xAARRGGBB in native byte order.
        if (bitmap.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
            return {};
        const auto* bytes = static_cast<const unsigned char*>(data.Scan0);
        const auto pixel = [&](int x, int y) {
            const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(
                bytes + static_cast<std::ptrdiff_t>(y) * data.Stride)[x];
            return !solid ? p : (p >> 24) >= 0x80 ? *solid : 0;
        };
        int x0 = w, y0 = h, x1 = 0, y1 = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (pixel(x, y) != 0)
                    x0 = std::min(x0, x), x1 = std::max(x1, x + 1), y0 = std::min(y0, y), y1 = y + 1;
        TextPicture text;
        if (x0 < x1) {
            text = {PixelPicture(x1 - x0, y1 - y0, false), left + x0, top + y0};
            for (int y = y0; y < y1; ++y) {
                std::uint32_t* d = text.picture.row(y - y0);
                for (int x = x0; x < x1; ++x) *d++ = pixel(x, y);
            }
        }
        bitmap.UnlockBits(&data);
        return text;
    }

    std::shared_ptr<TextLibrary> library_;  // first: every GDI+ object below goes before it
    std::optional<TextStyle> style_;
    bool overstrike_ = false;  // bold: the line drawn twice, a pixel apart
    std::unique_ptr<Gdiplus::FontFamily> family_;
    std::unique_ptr<Gdiplus::Font> font_;
    Gdiplus::StringFormat format_;
    Gdiplus::Bitmap scratch_;
    Gdiplus::Graphics measuring_;
};

}  // namespace

std::vector<std::string> use_font_folder(const std::string& utf8_folder) {
    const std::shared_ptr<TextLibrary> library = text_library();
    std::wstring folder = utf16(utf8_folder, MB_ERR_INVALID_CHARS);
    if (!library->started() || folder.empty() || folder.find(L'\0') != std::wstring::npos) return {};
    std::replace(folder.begin(), folder.end(), L'/', L'\\');
    if (folder.back() != L'\\') folder += L'\\';

    std::vector<std::wstring> files;
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return {};
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && is_font_file(found.cFileName))
            files.emplace_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(files.begin(), files.end());

    const std::vector<std::wstring> before = family_names(library->faces());
    for (const std::wstring& file : files) library->faces().AddFontFile((folder + file).c_str());
    std::vector<std::string> added;
    for (const std::wstring& name : family_names(library->faces()))
        if (std::find(before.begin(), before.end(), name) == before.end())
            added.push_back(utf8(name.c_str()));
    return added;
}

void end_text_rasterising() {
    kept_library().reset();
}

std::unique_ptr<TextRasteriser> make_text_rasteriser() {
    return std::make_unique<GdiplusTextRasteriser>(text_library());
}

}  // namespace kelvara
