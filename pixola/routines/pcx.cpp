// PCX pictures. The decoder and the encoder work on bytes (the decoder pulls
// them in chunks, the encoder hands them to a sink); loadpcx and savepcx put
// the file channels under them.
#include "pixola/routines/pcx.h"

#include "pixola/core/bytewords.h"
#include "pixola/core/gfxstate.h"
#include "pixola/core/pixels.h"
#include "pixola/devices/palette.h"
#include "platform/services/files.h"
#include "platform/services/machine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace pixola {
namespace {

constexpr int screenwidth = machine::screenwidth;
constexpr int screenheight = machine::screenheight;
constexpr std::size_t smallest_file = pcxheaderbytes + pcxpaletteblock;
constexpr u8 palette_marker = 12;
constexpr u8 count_bits = 0xC0;
constexpr int longest_run = 63;
constexpr int save_channel = 1;
// Files up to this size are read whole (a 320 x 200 picture takes at most
// 129 KB), larger ones in chunks.
constexpr std::int64_t whole_file_bytes = 1 << 18;

std::span<const u8> bytes(const std::string& s) { return {reinterpret_cast<const u8*>(s.data()), s.size()}; }

i16 le16(std::span<const u8> b, std::size_t at) { return static_cast<i16>(pixola::le16(&b[at])); }

// What loadpcx draws of an accepted picture.
struct picture {
    int columns;      // of each line, from column 0
    int rows;         // from row 0
    int bytesperline; // decoded bytes in each scan line
    palstring palette;
};

std::optional<picture> accept(std::span<const u8> header, std::span<const u8> block)
{
    if (header.size() != pcxheaderbytes || block.size() != pcxpaletteblock || block[0] != palette_marker) {
        return std::nullopt;
    }
    if (header[0] != 10 || header[1] != 5 || header[2] != 1 || header[3] != 8 || header[65] != 1) {
        return std::nullopt;
    }
    // The extents in full width, so that no header makes them wrap.
    const int width = le16(header, 8) - le16(header, 4) + 1;
    const int height = le16(header, 10) - le16(header, 6) + 1;
    const int bytesperline = le16(header, 66);
    if (width < 1 || height < 1 || bytesperline < 1) {
        return std::nullopt;
    }
    picture p{std::min({width, bytesperline, screenwidth}), std::min(height, screenheight), bytesperline,
              palstring(palbytes, '\0')};
    for (std::size_t k = 0; k < palbytes; ++k) {
        p.palette[k] = static_cast<char>(block[k + 1] / 4);
    }
    return p;
}

// The image data byte by byte, fetching a chunk only when the last one is
// used up; after the first empty chunk nothing more is fetched. The place
// in the current chunk is the decoder's own, so that it stays in registers
// while the decoder stores bytes.
class data_reader {
public:
    struct place {
        const u8* at = nullptr;
        const u8* end = nullptr;
    };

    explicit data_reader(std::function<std::span<const u8>()> next) : next_(std::move(next)) {}

    bool get(place& in, u8& b)
    {
        if (in.at == in.end && !refill(in)) {
            return false;
        }
        b = *in.at++;
        return true;
    }

private:
    bool refill(place& in)
    {
        const std::span<const u8> chunk = ended_ ? std::span<const u8>{} : next_();
        ended_ = chunk.empty();
        in = {chunk.data(), chunk.data() + chunk.size()};
        return !ended_;
    }

    std::function<std::span<const u8>()> next_;
    bool ended_ = false;
};

// A scan line's shown bytes, with room behind them for the last word of a
// run stored eight bytes at a time.
using line_buffer = std::array<u8, screenwidth + 8>;

// Stores a run as whole words, as most runs are short: the bytes past its
// end are stored again by the runs that follow, or lie past what is shown.
void store_run(line_buffer& line, int at, int n, u8 value)
{
    const std::uint64_t word = byte_words::broadcast(value);
    for (int k = 0; k < n; k += 8) {
        byte_words::store(line.data() + at + k, word);
    }
}

// Decodes a scan line into line[0..columns - 1], dropping the bytes past
// the screen and the surplus of a run past the line's end. Returns the
// bytes decoded; fewer than BytesPerLine when the data ran out.
int decode_line(const picture& p, data_reader& data, data_reader::place& in, line_buffer& line)
{
    int filled = 0;
    while (filled < p.bytesperline) {
        u8 b = 0, value = 0;
        int count = 1;
        if (in.end - in.at >= 2) {
            // A dithered picture mixes lone pixels and runs at random: with
            // both bytes at hand, the two are told apart without a branch.
            b = in.at[0];
            const u8 next = in.at[1];
            const bool run = (b & count_bits) == count_bits;
            count = run ? b & longest_run : 1;
            value = run ? next : b;
            in.at += run ? 2 : 1;
        } else {
            if (!data.get(in, b)) {
                break;
            }
            value = b;
            if ((b & count_bits) == count_bits) {
                count = b & longest_run;
                if (!data.get(in, value)) {
                    break;
                }
            }
        }
        count = std::min(count, p.bytesperline - filled);
        store_run(line, filled, std::clamp(p.columns - filled, 0, count), value);
        filled += count;
    }
    return filled;
}

// Each decoded line goes to its screen row as putspan would store it: every
// entry is a colour, so the first min(decoded, columns) bytes, from column 0.
void draw_rows(const picture& p, data_reader& data)
{
    line_buffer line{};
    u8* const fb = machine::framebuffer();
    data_reader::place in;
    for (int row = 0; row < p.rows; ++row) {
        const int filled = decode_line(p, data, in, line);
        std::memcpy(fb + screenwidth * row, line.data(),
                    static_cast<std::size_t>(std::min(filled, p.columns)));
        if (filled < p.bytesperline) {
            return;
        }
    }
}

std::array<u8, pcxheaderbytes> make_header()
{
    std::array<u8, pcxheaderbytes> h{};
    const auto put16 = [&h](std::size_t at, int v) {
        h[at] = static_cast<u8>(v & 0xFF);
        h[at + 1] = static_cast<u8>(v >> 8);
    };
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = 8;
    put16(8, screenwidth - 1);
    put16(10, screenheight - 1);
    put16(12, screenwidth);
    put16(14, screenheight);
    h[65] = 1;
    put16(66, screenwidth);
    return h;
}

// Codes a run at `at` and returns the end of its code. A lone pixel below
// the count bytes is its own code, anything else a count byte and the
// value. Both bytes are stored either way and the second kept for a pair,
// so that the mix of the two in a dithered picture costs no branch.
u8* code_run(u8* at, int length, u8 value)
{
    const unsigned pair = static_cast<unsigned>(length != 1) | static_cast<unsigned>(value >= count_bits);
    const unsigned first = value ^ ((value ^ (count_bits + static_cast<unsigned>(length))) & (0U - pair));
    at[0] = static_cast<u8>(first);
    at[1] = value;
    return at + 1 + pair;
}

// The output buffer of savepcx. A row's codes go straight to its free part,
// which has room for a whole row and one byte more.
class outbuffer {
public:
    explicit outbuffer(const pcxsink& sink) : sink_(sink) {}

    u8* space() { return buf_.data() + n_; }
    void used(const u8* end) { n_ = static_cast<std::size_t>(end - buf_.data()); }
    void run(int length, u8 value) { used(code_run(space(), length, value)); }
    std::size_t waiting() const { return n_; }
    void flush()
    {
        if (n_ > 0) {
            sink_({buf_.data(), n_});
            n_ = 0;
        }
    }

private:
    const pcxsink& sink_;
    std::array<u8, pcxoutbytes> buf_{};
    std::size_t n_ = 0;
};

struct open_run {
    u8 value;
    int length;
};

using u64 = std::uint64_t;

// The index of the first byte in memory order among the top bits of ends.
int first_byte(u64 ends)
{
    return (std::endian::native == std::endian::little ? std::countr_zero(ends) : std::countl_zero(ends)) / 8;
}

// Codes a screen row but for its last run, which the caller emits. A run
// ends where a pixel differs from the next: eight pixels are tested at a
// time, and the runs ending among them are taken from the word of results
// (a dithered row has a new run every two or three pixels). A run goes out
// in pieces of 63 as they fill, and its rest at its end.
open_run encode_row(const u8* pixels, outbuffer& out)
{
    // The row padded with its last colour, so that the words read past its
    // end find no run ending there.
    std::array<u8, screenwidth + 8> row;
    std::memcpy(row.data(), pixels, screenwidth);
    std::fill(row.begin() + screenwidth, row.end(), pixels[screenwidth - 1]);
    u8* at = out.space();
    int start = 0;
    const auto close = [&](int end) {
        const u8 value = row[static_cast<std::size_t>(end)];
        int length = end + 1 - start;
        for (; length >= longest_run; length -= longest_run) {
            at = code_run(at, longest_run, value);
        }
        start = end + 1;
        return open_run{value, length};
    };
    for (int x = 0; x < screenwidth; x += 8) {
        u64 here = 0, next = 0;
        std::memcpy(&here, row.data() + x, sizeof here);
        std::memcpy(&next, row.data() + x + 1, sizeof next);
        for (u64 ends = byte_words::nonzero_tops(here ^ next); ends != 0; ends &= ends - 1) {
            const open_run rest = close(x + first_byte(ends));
            if (rest.length > 0) {
                at = code_run(at, rest.length, rest.value);
            }
        }
    }
    const open_run last = close(screenwidth - 1);
    out.used(at);
    return last;
}

// A screen row shown inverted (XOR 255 in write mode 3) for as long as it
// lives, so that a failed write still puts the row back.
class inverted_row {
public:
    explicit inverted_row(int y) : y_(static_cast<i16>(y)) { drawline(0, y_, screenwidth - 1, y_, 255); }
    ~inverted_row() { drawline(0, y_, screenwidth - 1, y_, 255); }
    inverted_row(const inverted_row&) = delete;
    inverted_row& operator=(const inverted_row&) = delete;

private:
    i16 y_;
};

class kept_channel {
public:
    explicit kept_channel(int ch) : ch_(ch) {}
    ~kept_channel() { fileclose(ch_); }
    kept_channel(const kept_channel&) = delete;
    kept_channel& operator=(const kept_channel&) = delete;

private:
    int ch_;
};

} // namespace

void loadpcxbytes(std::span<const u8> file)
{
    if (file.size() <= smallest_file) {
        return;
    }
    const auto p = accept(file.first(pcxheaderbytes), file.last(pcxpaletteblock));
    if (!p) {
        return;
    }
    setpal(p->palette);
    bool given = false;
    data_reader in([&]() -> std::span<const u8> {
        if (std::exchange(given, true)) {
            return {};
        }
        return file.subspan(pcxheaderbytes, file.size() - smallest_file);
    });
    draw_rows(*p, in);
}

void loadpcx(std::string_view name)
{
    // A binary open would create a missing file.
    if (!fileexists(name)) {
        return;
    }
    const int ch = freechannel();
    fileopen(name, filemode::binary, ch);
    const kept_channel closer(ch);
    // A file longer than a channel can seek in is no picture of ours; one
    // that only starts like a picture has no palette at its true end.
    const std::int64_t n = filebytes(ch);
    if (n <= static_cast<std::int64_t>(smallest_file) || n > INT32_MAX) {
        return;
    }
    // A picture of the usual size comes in with one read and is decoded
    // from memory: the same header, palette block and data as below.
    if (n <= whole_file_bytes) {
        loadpcxbytes(bytes(fileread(static_cast<int>(n), ch)));
        return;
    }
    // A larger file is read in chunks, so that the rows past the screen
    // are never read.
    const std::string header = fileread(pcxheaderbytes, ch);
    fileseek(ch, static_cast<std::int32_t>(n - static_cast<std::int64_t>(pcxpaletteblock) + 1));
    const std::string block = fileread(pcxpaletteblock, ch);
    const auto p = accept(bytes(header), bytes(block));
    if (!p) {
        return;
    }
    setpal(p->palette);
    fileseek(ch, pcxheaderbytes + 1);
    std::int64_t left = n - static_cast<std::int64_t>(smallest_file);
    std::string chunk;
    data_reader in([&] {
        chunk = fileread(static_cast<int>(std::min<std::int64_t>(left, pcxchunkbytes)), ch);
        left -= static_cast<std::int64_t>(chunk.size());
        return bytes(chunk);
    });
    draw_rows(*p, in);
}

void savepcxbytes(const pcxsink& sink)
{
    const gfxguard kept;
    setwmode(3);
    sink(make_header());
    outbuffer out(sink);
    const u8* fb = machine::framebuffer();
    for (int y = 0; y < screenheight; ++y) {
        const open_run last = encode_row(fb + screenwidth * y, out);
        const inverted_row shown(y);
        // A row whose last run closed at 63 pixels has no open run left: an
        // empty pair (192, value) there would cost other readers the palette
        // behind the last row.
        if (last.length > 0) {
            out.run(last.length, last.value);
        }
        if (out.waiting() >= pcxflushbytes) {
            out.flush();
        }
    }
    out.flush();

    palstring palette(palbytes, '\0');
    getpal(palette);
    std::array<u8, pcxpaletteblock> block{};
    block[0] = palette_marker;
    for (std::size_t k = 0; k < palbytes; ++k) {
        block[k + 1] = static_cast<u8>((palette[k] & 63) * 4);
    }
    sink(block);
}

void savepcx(std::string_view name)
{
    // The picture goes to a new file of its own beside the target and
    // replaces the target only once it is whole.
    const replacement made = filecreatereplacement(name, save_channel);
    try {
        {
            const kept_channel closer(save_channel);
            std::int64_t written = 0;
            savepcxbytes([&written](std::span<const u8> b) {
                filewrite(save_channel, {reinterpret_cast<const char*>(b.data()), b.size()});
                written += static_cast<std::int64_t>(b.size());
            });
            // The length also shows a write the host lost on its way out.
            if (filebytes(save_channel) != written) {
                throw diskfull(made);
            }
        }
        filereplace(made);
    } catch (...) {
        filediscard(made);
        throw;
    }
}

} // namespace pixola
