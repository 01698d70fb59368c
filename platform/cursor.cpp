// Cursors from .cur files (the ICO/CUR container) to SDL cursors.
#include <SDL.h>

#include <cstring>
#include <map>

#include "platform/image.h"
#include "platform/bytes.h"
#include "platform/os.h"

namespace os {

namespace {

using bytes::Le16;
using bytes::Le32;

// The decoded pixels are kept next to the SDL cursor, so LoadedCursorImage works even when sdl is
// null.
struct Loaded {
    CursorImage image;
    SDL_Cursor* sdl = nullptr;  // none where the display has no cursors
};
// Handles count up from 1 and are never reused, so 0 stays free as LoadCursorFile's failure value.
std::map<Cursor, Loaded> cursors;
Cursor nextCursor = 1;

// The DIB inside an icon entry: BITMAPINFOHEADER with double height (colour rows, then the AND mask).
bool DecodeDib(const uint8_t* p, size_t size, CursorImage& out, std::string& error)
{
    // The default error for each later plain false; only the unsupported-format case replaces it.
    error = "damaged cursor image";
    if (size < 40) return false;
    const uint32_t headerSize = Le32(p);
    const int32_t width = static_cast<int32_t>(Le32(p + 4));
    // The height covers the colour rows plus the mask rows, so a 32x32 cursor stores 64.
    const int32_t height2 = static_cast<int32_t>(Le32(p + 8));
    const uint32_t bits = Le16(p + 14);
    uint32_t colours = Le32(p + 32);
    if (headerSize < 40 || headerSize > size || width <= 0 || width > 256 || height2 <= 0 || height2 > 512 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
        error = "unsupported cursor image";
        return false;
    }
    const int height = height2 / 2;
    if (height <= 0) return false;
    size_t pos = headerSize;
    if (bits <= 8) {
        // A palette count of 0 or above 2^bits means the full 2^bits entries; true-colour images
        // have no palette.
        if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
    } else {
        colours = 0;
    }
    const uint8_t* palette = p + pos;
    pos += size_t(colours) * 4;
    // Rows are padded to 4 bytes. At width 32 and 4 bits a row is 128 bits, or 16 bytes; the 1-bit
    // mask of 32 pixels takes 4.
    const size_t xorStride = ((size_t(width) * bits + 31) / 32) * 4;
    const size_t andStride = ((size_t(width) + 31) / 32) * 4;
    // The comparison uses size - pos so the products cannot run past the buffer.
    if (pos > size || xorStride * height > size - pos) return false;
    const uint8_t* xorRows = p + pos;
    pos += xorStride * height;
    // Some files leave the mask out; then everything is opaque (a 32-bit image brings its own alpha).
    const bool hasMask = pos <= size && andStride * height <= size - pos;
    const uint8_t* andRows = p + pos;

    out.width = width;
    out.height = height;
    out.rgba.assign(size_t(width) * height * 4, 0);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // DIB rows are stored bottom-up, so output row y reads stored row height-1-y.
        const uint8_t* row = xorRows + xorStride * (height - 1 - y);
        const uint8_t* mask = andRows + andStride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint8_t* d = out.rgba.data() + (size_t(y) * width + x) * 4;
            uint8_t r, g, b, a = 255;
            if (bits <= 8) {
                // Pixels are packed high bits first: at 4 bits, x=3 lies in byte 1 with shift
                // 8-4-4=0, the low nibble.
                const uint32_t shift = 8 - bits - (x * bits) % 8;
                const uint32_t index = (row[x * bits / 8] >> shift) & ((1u << bits) - 1);
                // An index past the palette rejects the whole image.
                if (index >= colours) return false;
                const uint8_t* c = palette + index * 4;
                // Palette entries and true-colour pixels are stored blue, green, red.
                r = c[2], g = c[1], b = c[0];
            } else {
                const uint8_t* c = row + x * (bits / 8);
                r = c[2], g = c[1], b = c[0];
                if (bits == 32) {
                    a = c[3];
                    anyAlpha = anyAlpha || a != 0;
                }
            }
            // A set mask bit makes the pixel transparent; 32-bit pixels keep their own alpha here.
            if (hasMask && (bits != 32) && ((mask[x / 8] >> (7 - x % 8)) & 1)) a = 0;
            d[0] = r, d[1] = g, d[2] = b, d[3] = a;
        }
    }
    // A 32-bit image whose alpha is all zero uses the mask instead.
    if (bits == 32 && !anyAlpha) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* mask = andRows + andStride * (height - 1 - y);
            for (int x = 0; x < width; ++x)
                out.rgba[(size_t(y) * width + x) * 4 + 3] =
                    hasMask && ((mask[x / 8] >> (7 - x % 8)) & 1) ? 0 : 255;
        }
    }
    return true;
}

}  // namespace

bool DecodeCursor(const std::vector<uint8_t>& file, CursorImage& out, std::string& error)
{
    const uint8_t* p = file.data();
    // Needs the 6-byte header (reserved 0, type 1 icon or 2 cursor, non-zero count) and the first
    // 16-byte directory entry, whose bytes 8 and 12 hold the image size and offset.
    if (file.size() < 6 + 16 || Le16(p) != 0 || (Le16(p + 2) != 1 && Le16(p + 2) != 2) || Le16(p + 4) == 0) {
        error = "not a cursor file";
        return false;
    }
    const bool isCursor = Le16(p + 2) == 2;
    const uint8_t* entry = p + 6;  // the first image is the cursor
    const uint32_t bytes = Le32(entry + 8), offset = Le32(entry + 12);
    if (offset > file.size() || bytes > file.size() - offset || bytes == 0) {
        error = "damaged cursor file";
        return false;
    }
    CursorImage img;
    const uint8_t* data = p + offset;
    // An embedded PNG goes to image::Decode; anything else is read as a DIB without a file header.
    if (bytes >= 8 && std::memcmp(data, "\x89PNG", 4) == 0) {
        image::Image png;
        if (!image::Decode(data, bytes, png, error)) return false;
        img.width = png.width;
        img.height = png.height;
        img.rgba = std::move(png.rgba);
    } else if (!DecodeDib(data, bytes, img, error)) {
        return false;
    }
    // In cursor files the entry's bytes 4 and 6 hold the hotspot; icons use the top-left corner.
    img.hotX = isCursor ? static_cast<int>(Le16(entry + 4)) : 0;
    img.hotY = isCursor ? static_cast<int>(Le16(entry + 6)) : 0;
    // A hotspot past the image is moved onto its last pixel.
    if (img.hotX >= img.width) img.hotX = img.width - 1;
    if (img.hotY >= img.height) img.hotY = img.height - 1;
    // out is written only on success.
    out = std::move(img);
    return true;
}

Cursor LoadCursorFile(const std::string& path)
{
    std::vector<uint8_t> file;
    CursorImage img;
    std::string error;
    if (!ReadFile(path, file) || !DecodeCursor(file, img, error)) return 0;
    // A file that decodes is loaded even where the display cannot show cursors (offscreen): the
    // handle is kept and simply shows nothing there.
    Loaded loaded;
    // The surface only borrows img.rgba, so it is freed before img is moved into loaded.
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32,
                                                                  img.width * 4, SDL_PIXELFORMAT_RGBA32)) {
        loaded.sdl = SDL_CreateColorCursor(surface, img.hotX, img.hotY);
        SDL_FreeSurface(surface);
    }
    loaded.image = std::move(img);
    cursors[nextCursor] = std::move(loaded);
    return nextCursor++;
}

const CursorImage* LoadedCursorImage(Cursor cursor)
{
    auto it = cursors.find(cursor);
    return it != cursors.end() ? &it->second.image : nullptr;
}

void SetCursor(Cursor cursor)
{
    auto it = cursors.find(cursor);
    // Unknown handles, and handles without an SDL cursor, leave the shown cursor unchanged.
    if (it != cursors.end() && it->second.sdl) SDL_SetCursor(it->second.sdl);
}

void FreeCursor(Cursor cursor)
{
    auto it = cursors.find(cursor);
    if (it == cursors.end()) return;
    if (it->second.sdl) SDL_FreeCursor(it->second.sdl);
    cursors.erase(it);
}

}  // namespace os
