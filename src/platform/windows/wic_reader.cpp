// Picture files decoded by WIC, the Windows Imaging Component.

// windows.h first: the WIC headers use its types.
// clang-format off
#include <windows.h>
#include <wincodec.h>
// clang-format on
#include <wrl/client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/picture_decoding.h"
#include "platform/picture_files.h"
#include "platform/picture_header.h"
#include "platform/picture_reader.h"

namespace kelvara {
namespace {

using Microsoft::WRL::ComPtr;

// COM on the calling thread while one file is read: files are read on several threads at once, and
// each call leaves its thread's COM as it found it. A thread whose COM was started single-threaded
// (a window's thread) refuses the change of mode, and WIC works there as it is.
class ComOnThisThread {
  public:
    ComOnThisThread() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~ComOnThisThread() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComOnThisThread(const ComOnThisThread&) = delete;
    ComOnThisThread& operator=(const ComOnThisThread&) = delete;

    bool usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

  private:
    HRESULT result_;
};

struct HandleClose {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleClose>;

// The game's paths are UTF-8 with '/' between names; Windows wants UTF-16. A path that is not valid
// UTF-8, or holds a NUL that would end it early, names no file.
std::wstring windows_path(const std::string& utf8) {
    constexpr std::size_t longest_path = 32767;
    if (utf8.empty() || utf8.size() > longest_path || utf8.find('\0') != std::string::npos) return {};
    const int length = static_cast<int>(utf8.size());
    const int wide_length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
    if (wide_length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, wide.data(), wide_length) !=
        wide_length)
        return {};
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}

// The whole of a regular file on a disk of at most max_picture_file_bytes. The checks are made on the
// opened file, so what was checked is what is read; a pipe, a device or a folder is never read.
std::optional<std::vector<BYTE>> read_whole_file(const std::wstring& path) {
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return std::nullopt;
    FILE_STANDARD_INFO info{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandleEx(file.get(), FileStandardInfo, &info, sizeof info) || info.Directory ||
        info.EndOfFile.QuadPart <= 0 || info.EndOfFile.QuadPart > max_picture_file_bytes)
        return std::nullopt;
    std::vector<BYTE> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(info.EndOfFile.QuadPart));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    // A file that shrinks while it is read is read to its new end; one that grows, to its old one.
    std::size_t length = 0;
    while (length < bytes.size()) {
        DWORD got = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - length, 1 << 20));
        if (!ReadFile(file.get(), bytes.data() + length, wanted, &got, nullptr)) return std::nullopt;
        if (got == 0) break;
        length += got;
    }
    bytes.resize(length);
    return bytes;
}

// The system's own decoder of the format a file's header names.
struct Decoder {
    GUID container;
    CLSID decoder;
};

Decoder decoder_of(PictureFormat format) {
    switch (format) {
        case PictureFormat::png: return {GUID_ContainerFormatPng, CLSID_WICPngDecoder};
        case PictureFormat::jpeg: return {GUID_ContainerFormatJpeg, CLSID_WICJpegDecoder};
        case PictureFormat::bmp: break;
    }
    return {GUID_ContainerFormatBmp, CLSID_WICBmpDecoder};
}

// Whether the decoded pixels carry an alpha channel of their own. An indexed picture has one only when
// its palette holds a colour that is not opaque (a PNG's transparent entries); the others say so in
// their pixel format.
bool has_alpha(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame, const WICPixelFormatGUID& format) {
    ComPtr<IWICComponentInfo> info;
    ComPtr<IWICPixelFormatInfo2> pixel_format;
    if (FAILED(factory->CreateComponentInfo(format, &info)) || FAILED(info.As(&pixel_format))) return false;
    WICPixelFormatNumericRepresentation representation{};
    if (SUCCEEDED(pixel_format->GetNumericRepresentation(&representation)) &&
        representation == WICPixelFormatNumericRepresentationIndexed) {
        ComPtr<IWICPalette> palette;
        BOOL palette_alpha = FALSE;
        return SUCCEEDED(factory->CreatePalette(&palette)) && SUCCEEDED(frame->CopyPalette(palette.Get())) &&
               SUCCEEDED(palette->HasAlpha(&palette_alpha)) && palette_alpha;
    }
    BOOL transparency = FALSE;
    return SUCCEEDED(pixel_format->SupportsTransparency(&transparency)) && transparency;
}

// The frame's pixels as rows of R, G, B and, with `alpha`, straight A. They are converted to WIC's
// 32-bit BGRA first, the one format every converter (Wine's too) makes from every source, then
// reordered here.
std::optional<ReadPicture> frame_pixels(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame, UINT width,
                                        UINT height, bool alpha) {
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr,
                                     0.0, WICBitmapPaletteTypeCustom)))
        return std::nullopt;
    ReadPicture read;
    read.width = static_cast<int>(width);
    read.height = static_cast<int>(height);
    read.channels = alpha ? 4 : 3;
    read.stride = static_cast<std::ptrdiff_t>(width) * read.channels;
    // Converted a band of rows at a time, so the BGRA copy never takes more than about a megabyte.
    const UINT band = std::max<UINT>(1, (1u << 20) / (width * 4));
    std::shared_ptr<std::vector<BYTE>> pixels;
    std::vector<BYTE> bgra;
    try {
        pixels = std::make_shared<std::vector<BYTE>>(static_cast<std::size_t>(read.stride) * height);
        bgra.resize(static_cast<std::size_t>(width) * 4 * std::min(band, height));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    BYTE* d = pixels->data();
    for (UINT top = 0; top < height; top += band) {
        const UINT rows = std::min(band, height - top);
        const WICRect rectangle{0, static_cast<INT>(top), static_cast<INT>(width), static_cast<INT>(rows)};
        if (FAILED(converter->CopyPixels(&rectangle, width * 4, static_cast<UINT>(bgra.size()), bgra.data())))
            return std::nullopt;
        for (const BYTE* s = bgra.data(); s != bgra.data() + static_cast<std::size_t>(width) * 4 * rows;
             s += 4) {
            *d++ = s[2], *d++ = s[1], *d++ = s[0];
            if (alpha) *d++ = s[3];
        }
    }
    read.pixels = pixels->data();
    read.owner = std::move(pixels);
    return read;
}

std::optional<ReadPicture> decode(std::vector<BYTE>& bytes, const Decoder& header) {
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    GUID container{};
    UINT width = 0, height = 0;
    WICPixelFormatGUID format{};
    // Only the system's decoder of the format the header names is asked, never every codec installed.
    // Made by its class directly: WIC's own search of its codecs took milliseconds a file under Wine.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(factory.GetAddressOf()))) ||
        FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(bytes.data(), static_cast<DWORD>(bytes.size()))) ||
        (FAILED(CoCreateInstance(header.decoder, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(decoder.ReleaseAndGetAddressOf()))) &&
         FAILED(factory->CreateDecoder(header.container, &GUID_VendorMicrosoft, &decoder))) ||
        FAILED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand)) ||
        FAILED(decoder->GetContainerFormat(&container)) || container != header.container ||
        FAILED(decoder->GetFrame(0, &frame)) || FAILED(frame->GetSize(&width, &height)) ||
        !picture_size_allowed(width, height) || FAILED(frame->GetPixelFormat(&format)))
        return std::nullopt;
    return frame_pixels(factory.Get(), frame.Get(), width, height,
                        has_alpha(factory.Get(), frame.Get(), format));
}

}  // namespace

std::optional<ReadPicture> read_picture_file(const std::string& file) {
    if (!could_be_picture_file(file)) return std::nullopt;
    const std::wstring path = windows_path(file);
    if (path.empty()) return std::nullopt;
    std::optional<std::vector<BYTE>> bytes = read_whole_file(path);
    if (!bytes) return std::nullopt;
    const std::optional<PictureHeader> header = read_openable_picture_header(*bytes);
    if (!header) return std::nullopt;
    const ComOnThisThread com;
    if (!com.usable()) return std::nullopt;
    return decode(*bytes, decoder_of(header->format));
}

void prepare_picture_reader() {
    // From here on the process keeps its multithreaded COM: each worker's call joins it, where it would
    // otherwise start it and, with its file read, tear it down and unload WIC again. It stays until the
    // process ends.
    static const bool kept = [] {
        CO_MTA_USAGE_COOKIE cookie{};
        return SUCCEEDED(CoIncrementMTAUsage(&cookie));
    }();
    (void)kept;
    // The first factory loads WIC; that happens here, before any worker runs.
    const ComOnThisThread com;
    ComPtr<IWICImagingFactory> factory;
    if (com.usable())
        (void)CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                               IID_PPV_ARGS(factory.GetAddressOf()));
}

}  // namespace kelvara
