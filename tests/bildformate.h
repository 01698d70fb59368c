#pragma once
// One small picture in every format the image reader knows, for the tests of the reader and of
// those who read image headers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/image.h"

namespace bildformate {

// A 2 x 2 picture: red, green / blue, half-transparent white (top row first).
inline const uint8_t kPixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

inline void Put16(std::vector<uint8_t>& v, uint32_t x) { v.push_back(x & 255), v.push_back(x >> 8); }
inline void Put32(std::vector<uint8_t>& v, uint32_t x) { Put16(v, x & 0xffff), Put16(v, x >> 16); }

// BMP of 4, 8, 16 (X1R5G5B5), 24 or 32 bits; with an alpha mask, a 32-bit file with colour masks in a
// 108-byte header (what editors write when there is alpha).
inline std::vector<uint8_t> Bmp(int bits, bool topDown, bool alphaMask = false)
{
    std::vector<uint8_t> v{'B', 'M'};
    const int stride = ((2 * bits + 31) / 32) * 4;
    const uint32_t header = alphaMask ? 108 : 40;
    const uint32_t paletteSize = bits <= 8 ? 4 * 4 : 0;
    const uint32_t offset = 14 + header + paletteSize;
    Put32(v, offset + stride * 2), Put32(v, 0), Put32(v, offset);
    Put32(v, header), Put32(v, 2), Put32(v, topDown ? uint32_t(-2) : 2u), Put16(v, 1), Put16(v, bits);
    Put32(v, alphaMask ? 3 : 0), Put32(v, stride * 2), Put32(v, 2835), Put32(v, 2835), Put32(v, bits <= 8 ? 4 : 0), Put32(v, 0);
    if (alphaMask) {
        Put32(v, 0xff000000), Put32(v, 0x00ff0000), Put32(v, 0x0000ff00), Put32(v, 0x000000ff);  // bytes A B G R
        v.resize(14 + header, 0);
    }
    if (bits <= 8)
        for (int i = 0; i < 4; ++i) v.insert(v.end(), {kPixels[i * 4 + 2], kPixels[i * 4 + 1], kPixels[i * 4], 0});
    for (int r = 0; r < 2; ++r) {
        const int y = topDown ? r : 1 - r;
        std::vector<uint8_t> row;
        for (int x = 0; x < 2; ++x) {
            const uint8_t* p = kPixels + (y * 2 + x) * 4;
            const uint8_t index = uint8_t(y * 2 + x);
            if (bits == 4) {
                if (x == 0) row.push_back(uint8_t(index << 4));
                else row.back() |= index;
            } else if (bits == 8) {
                row.push_back(index);
            } else if (bits == 16) {
                Put16(row, uint32_t(p[0] >> 3) << 10 | uint32_t(p[1] >> 3) << 5 | uint32_t(p[2] >> 3));
            } else if (alphaMask) {
                row.insert(row.end(), {p[3], p[2], p[1], p[0]});
            } else {
                row.insert(row.end(), {p[2], p[1], p[0]});
                if (bits == 32) row.push_back(p[3]);  // padding: not alpha
            }
        }
        row.resize(stride, 0);
        v.insert(v.end(), row.begin(), row.end());
    }
    return v;
}

// The OS/2 kind: a 12-byte header with 16-bit sizes, bottom row first, 3-byte palette entries;
// 8 or 24 bits.
inline std::vector<uint8_t> Os2Bmp(int bits)
{
    std::vector<uint8_t> v{'B', 'M'};
    const int stride = ((2 * bits + 31) / 32) * 4;
    const uint32_t offset = 14 + 12 + (bits <= 8 ? 4 * 3 : 0);
    Put32(v, offset + stride * 2), Put32(v, 0), Put32(v, offset);
    Put32(v, 12), Put16(v, 2), Put16(v, 2), Put16(v, 1), Put16(v, bits);
    if (bits <= 8)
        for (int i = 0; i < 4; ++i) v.insert(v.end(), {kPixels[i * 4 + 2], kPixels[i * 4 + 1], kPixels[i * 4]});
    for (int y = 1; y >= 0; --y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < 2; ++x) {
            const uint8_t* p = kPixels + (y * 2 + x) * 4;
            if (bits == 8) row.push_back(uint8_t(y * 2 + x));
            else row.insert(row.end(), {p[2], p[1], p[0]});
        }
        row.resize(stride, 0);
        v.insert(v.end(), row.begin(), row.end());
    }
    return v;
}

inline std::vector<uint8_t> Tga(bool rle)
{
    std::vector<uint8_t> v{0, 0, uint8_t(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(v, 2), Put16(v, 2);
    v.push_back(32), v.push_back(0x08);  // bottom row first
    for (int r = 0; r < 2; ++r) {
        const int y = 1 - r;
        if (rle) v.push_back(0x01);  // a raw packet of 2 pixels
        for (int x = 0; x < 2; ++x) {
            const uint8_t* p = kPixels + (y * 2 + x) * 4;
            v.insert(v.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    return v;
}

// With a comment of so many bytes, the frame header lies that much further on (as behind a large
// EXIF block).
inline std::vector<uint8_t> Jpeg(unsigned comment = 0)
{
    // A flat grey 8 x 8 picture survives JPEG exactly enough to check.
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = 8, c.image_height = 8, c.input_components = 3, c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    if (comment > 0) {
        const std::vector<uint8_t> text(comment, 'x');
        jpeg_write_marker(&c, JPEG_COM, text.data(), comment);
    }
    std::vector<uint8_t> row(8 * 3, 128);
    while (c.next_scanline < 8) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<uint8_t> v(mem, mem + size);
    free(mem);
    return v;
}

inline std::vector<uint8_t> Png()
{
    const std::string path = ::testing::TempDir() + "/image_test_" + std::to_string(getpid()) + ".png";
    image::Image img{2, 2, std::vector<uint8_t>(kPixels, kPixels + 16)};
    std::string error;
    EXPECT_TRUE(image::SavePng(path, img, error)) << error;
    std::vector<uint8_t> v;
    FILE* f = std::fopen(path.c_str(), "rb");
    for (int ch; f && (ch = std::fgetc(f)) != EOF;) v.push_back(uint8_t(ch));
    if (f) std::fclose(f);
    std::remove(path.c_str());
    return v;
}

struct Format {
    const char* name;
    std::vector<uint8_t> file;
    bool alpha;  // the format carries the fourth pixel's alpha
};

inline std::vector<Format> Formats()
{
    return {{"png", Png(), true},
            {"bmp24", Bmp(24, false), false},
            {"bmp32 without alpha mask", Bmp(32, false), false},
            {"bmp32 top-down", Bmp(32, true), false},
            {"bmp32 with alpha mask", Bmp(32, false, true), true},
            {"bmp16", Bmp(16, false), false},
            {"bmp8", Bmp(8, false), false},
            {"bmp4", Bmp(4, true), false},
            {"bmp OS/2 8", Os2Bmp(8), false},
            {"bmp OS/2 24", Os2Bmp(24), false},
            {"tga", Tga(false), true},
            {"tga rle", Tga(true), true}};
}

// A small 4 x 4 DDS: DXT1 in its four-colour and its three-colour mode (whose fourth colour is
// transparent black), DXT3 and DXT5 alpha, and uncompressed A8R8G8B8.
inline std::vector<uint8_t> Dds(const char* fourCC, const std::vector<uint8_t>& pixels, uint32_t bits = 0)
{
    std::vector<uint8_t> v{'D', 'D', 'S', ' '};
    Put32(v, 124), Put32(v, 0x1007), Put32(v, 4), Put32(v, 4), Put32(v, 0), Put32(v, 0), Put32(v, 1);
    v.resize(76, 0);
    Put32(v, 32), Put32(v, bits ? 0x41 : 0x4);
    for (int i = 0; i < 4; ++i) v.push_back(bits ? 0 : uint8_t(fourCC[i]));
    Put32(v, bits), Put32(v, 0x00ff0000), Put32(v, 0x0000ff00), Put32(v, 0x000000ff), Put32(v, 0xff000000);
    v.resize(128, 0);
    v.insert(v.end(), pixels.begin(), pixels.end());
    return v;
}

// The lossless formats and the lossy and compressed ones, for the tests that take every format.
inline std::vector<Format> EveryFormat()
{
    std::vector<Format> formats = Formats();
    formats.push_back({"jpeg", Jpeg(), false});
    formats.push_back({"dds dxt5", Dds("DXT5", std::vector<uint8_t>(16, 0x5a)), true});
    formats.push_back({"dds a8r8g8b8", Dds("", std::vector<uint8_t>(64, 0x5a), 32), true});
    return formats;
}

}  // namespace bildformate
