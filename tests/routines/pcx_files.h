// Hand-made PCX files for the loader's tests and the fuzzer's seeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixola::test {

struct pcx_file {
    int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    int bytesperline = 1;
    std::vector<std::uint8_t> signature{10, 5, 1, 8};
    int planes = 1;
    std::vector<std::uint8_t> data;
    std::uint8_t marker = 12;
    std::vector<std::uint8_t> palette = std::vector<std::uint8_t>(768, 0); // 0..255 each

    std::vector<std::uint8_t> bytes() const
    {
        std::vector<std::uint8_t> f;
        f.reserve(128 + data.size() + 1 + palette.size());
        f.resize(128);
        for (std::size_t i = 0; i < signature.size() && i < 4; ++i) {
            f[i] = signature[i];
        }
        const auto put16 = [&f](std::size_t at, int v) {
            f[at] = static_cast<std::uint8_t>(v & 0xFF);
            f[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
        };
        put16(4, xmin);
        put16(6, ymin);
        put16(8, xmax);
        put16(10, ymax);
        f[65] = static_cast<std::uint8_t>(planes);
        put16(66, bytesperline);
        f.insert(f.end(), data.begin(), data.end());
        f.push_back(marker);
        f.insert(f.end(), palette.begin(), palette.end());
        return f;
    }
};

// A picture of width x height whose rows are coded as plain bytes (pixel
// values below 192), row r pixel x = (r * 7 + x) % 192.
inline pcx_file plain_picture(int width, int height)
{
    pcx_file p;
    p.xmax = width - 1;
    p.ymax = height - 1;
    p.bytesperline = width;
    for (int r = 0; r < height; ++r) {
        for (int x = 0; x < width; ++x) {
            p.data.push_back(static_cast<std::uint8_t>((r * 7 + x) % 192));
        }
    }
    for (int k = 0; k < 768; ++k) {
        p.palette[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k % 256);
    }
    return p;
}

// A plain_picture 320 wide whose data are `lone` plain bytes, then 40 times
// five pixels of 200 as a run (0xC5, 200), a plain 9 and 193 as a run of
// one (0xC1, 193), then plain 77s to the end: runs that straddle where a
// reader's chunks of data end.
inline pcx_file runs_after(std::size_t lone, int height)
{
    pcx_file p = plain_picture(320, height);
    p.data.resize(lone);
    for (int k = 0; k < 40; ++k) {
        p.data.insert(p.data.end(), {0xC5, 200, 9, 0xC1, 193});
    }
    p.data.resize(static_cast<std::size_t>(320 * height), 77);
    return p;
}

} // namespace pixola::test
