/*
 * Encodes pictures in memory through WIC and returns the file's bytes. The public functions choose
 * a container and whether alpha is kept; encoded() then turns the pixels into plain rows, runs the
 * encoder into a memory stream and reads that stream back. Icons are put together by hand around
 * an encoded PNG. A WIC or COM call that fails ends in an exception naming the step.
 */
#include "support/made_pictures.h"

#include <windows.h>
// After windows.h, which the imaging headers assume.
#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace kelvara::testing {

namespace {

using Microsoft::WRL::ComPtr;

void check(HRESULT result, const char* doing) {
    if (FAILED(result)) throw std::runtime_error(std::string("cannot make a picture file: ") + doing);
}

// COM for the calling thread while a picture is saved.
class ComThread {
  public:
    // Only a successful start is matched by CoUninitialize(), and that includes the "already
    // started" answer. A thread already in the other threading mode gets a failure here, and its
    // COM must be left as it is.
    ComThread() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
    ~ComThread() {
        if (started_) CoUninitialize();
    }
    ComThread(const ComThread&) = delete;
    ComThread& operator=(const ComThread&) = delete;

  private:
    bool started_;
};

// The picture's rows as WIC takes them: BGR, or BGRA with the alpha not multiplied in.
std::vector<BYTE> rows_of(const PixelPicture& picture, bool with_alpha) {
    const int channels = with_alpha ? 4 : 3;
    std::vector<BYTE> rows(static_cast<std::size_t>(picture.width) * picture.height * channels);
    BYTE* to = rows.data();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Each pixel is one 32-bit value with alpha in the top byte and blue in the lowest,
            // its colours multiplied by alpha.
            const std::uint32_t p = picture.row(y)[x];
            const unsigned alpha = with_alpha ? p >> 24 : 0xff;
            const auto channel = [&](int shift) {
                const unsigned c = p >> shift & 0xff;
                // Divides the alpha out again, rounding to nearest: a stored 64 at alpha 128 gives
                // (16320 + 64) / 128 = 128. Alpha 0 would divide by zero and gives 0; a colour
                // above its alpha is capped at 255. Without alpha the divisor is 255 and the value
                // comes out unchanged.
                return static_cast<BYTE>(alpha == 0 ? 0 : std::min(255u, (c * 255 + alpha / 2) / alpha));
            };
            *to++ = channel(0);
            *to++ = channel(8);
            *to++ = channel(16);
            if (with_alpha) *to++ = static_cast<BYTE>(alpha);
        }
    return rows;
}

std::string encoded(const PixelPicture& picture, const GUID& container, bool with_alpha) {
    // Declared first so that it is destroyed last: the COM pointers below must be released before
    // COM is shut down.
    const ComThread com;
    ComPtr<IWICImagingFactory> factory;
    check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)),
          "no imaging factory");
    ComPtr<IStream> stream;
    // TRUE lets the stream free its memory when it is released.
    check(CreateStreamOnHGlobal(nullptr, TRUE, &stream), "no stream");
    ComPtr<IWICBitmapEncoder> encoder;
    check(factory->CreateEncoder(container, nullptr, &encoder), "no encoder for the format");
    check(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache), "the encoder does not start");
    ComPtr<IWICBitmapFrameEncode> frame;
    check(encoder->CreateNewFrame(&frame, nullptr), "no frame");
    check(frame->Initialize(nullptr), "the frame does not start");
    const UINT width = static_cast<UINT>(picture.width), height = static_cast<UINT>(picture.height);
    check(frame->SetSize(width, height), "the size is refused");
    WICPixelFormatGUID format = with_alpha ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR;
    const WICPixelFormatGUID asked = format;
    // WIC may replace `format` with the nearest one the encoder supports and still succeed. The
    // rows are laid out for the format asked for, so a replacement would garble them.
    check(frame->SetPixelFormat(&format), "the pixel format is refused");
    if (format != asked)
        throw std::runtime_error("cannot make a picture file: the encoder changed the pixels");
    std::vector<BYTE> rows = rows_of(picture, with_alpha);
    // Rows are packed without padding: ten pixels take 30 bytes, or 40 with alpha.
    const UINT stride = width * (with_alpha ? 4 : 3);
    check(frame->WritePixels(height, stride, static_cast<UINT>(rows.size()), rows.data()), "the pixels");
    // The frame has to be committed before the encoder, which then finishes the file.
    check(frame->Commit(), "the frame is not kept");
    check(encoder->Commit(), "the file is not finished");

    STATSTG stat{};
    check(stream->Stat(&stat, STATFLAG_NONAME), "the file's length");
    std::string bytes(static_cast<std::size_t>(stat.cbSize.QuadPart), '\0');
    // Encoding leaves the stream's position behind the written data, so reading must begin by
    // going back to the start.
    check(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), "the file's start");
    ULONG got = 0;
    check(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got), "the file's bytes");
    bytes.resize(got);
    return bytes;
}

// Low byte first, as icon files store numbers: 22 becomes 16 00 in hexadecimal.
void put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8 & 0xff);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xffff);
    put16(s, v >> 16);
}

// An icon holding the picture as a PNG, as icons have since Windows Vista: WIC reads icons but has no
// encoder for them.
std::string icon_of(const PixelPicture& picture) {
    const std::string png = encoded(picture, GUID_ContainerFormatPng, true);
    std::string icon;
    put16(icon, 0);  // reserved
    put16(icon, 1);  // an icon
    put16(icon, 1);  // one picture
    // One byte each, so a side of 256 is written as 0, which the icon format reads as 256.
    icon += static_cast<char>(picture.width & 0xff);
    icon += static_cast<char>(picture.height & 0xff);
    icon += '\0';  // no palette
    icon += '\0';
    put16(icon, 1);   // planes
    put16(icon, 32);  // bits per pixel
    put32(icon, static_cast<std::uint32_t>(png.size()));
    // The header's 6 bytes and the single entry's 16, so the PNG starts at byte 22.
    put32(icon, 6 + 16);  // where the picture starts
    return icon + png;
}

}  // namespace

std::string png_of(const PixelPicture& picture) {
    return encoded(picture, GUID_ContainerFormatPng, !picture.opaque);
}

std::string jpeg_of(const PixelPicture& picture) {
    return encoded(picture, GUID_ContainerFormatJpeg, false);
}

std::string saved_as(const PixelPicture& picture, std::string_view format) {
    if (format == "tiff") return encoded(picture, GUID_ContainerFormatTiff, false);
    if (format == "ico") return icon_of(picture);
    // Any other format gives an empty string, not an exception.
    return {};
}

bool write_png(const PixelPicture& picture, const std::string& file) {
    const std::string png = png_of(picture);
    std::ofstream out(std::filesystem::path(std::u8string(file.begin(), file.end())), std::ios::binary);
    out << png;
    // Flushed before the state is read, so a failure to write the buffered bytes counts too.
    return static_cast<bool>(out.flush());
}

}  // namespace kelvara::testing
