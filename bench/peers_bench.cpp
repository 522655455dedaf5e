// The peers: the same work done by Allegro 4 on an 8-bit memory bitmap and
// by SDL2_image's PCX decoder, in the same program as pixola's own cases so
// that the table compares times measured side by side. Each case first
// checks once that the peer really drew (changed pixels, or a decoded
// picture equal to the source).
#include "bench/rows.h"
#include "bench/scenes.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#define ALLEGRO_NO_MAGIC_MAIN
#include <SDL_image.h>
#include <allegro.h>

namespace {

namespace bs = bench_scenes;

// Times Allegro's drawing, filling, stretching and PCX routines, and SDL2_image's PCX decoding, on
// pictures supplied by bench_scenes. The drawing cases share one 8-bit bitmap, made here together
// with Allegro's start-up, and hand their work to repeat(), which tries it once, puts the start
// picture back and then loops. The PCX loading cases compare a first decode with the expected
// screen before timing starts, and the memory cases for Allegro go through a packfile over a byte
// vector. Allegro must be installed before it makes or loads a bitmap, so code that might run
// first calls canvas().
BITMAP* canvas()
{
    // The static initialiser runs the lambda once, on the first call, so later callers get the
    // same bitmap and Allegro is not installed twice. SYSTEM_NONE needs no window or display.
    static BITMAP* bmp = [] {
        if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
            std::abort();
        }
        // Depth and conversion mode are global in Allegro. Eight bits without conversion keep
        // loaded pictures as palette indices, which the byte-for-byte checks on b->line rely on.
        set_color_depth(8);
        set_color_conversion(COLORCONV_NONE);
        return create_bitmap_ex(8, bs::width, bs::height);
    }();
    return bmp;
}

// Copies a packed w x h picture into a new bitmap, which the caller must destroy. Going row by row
// through line[] avoids relying on how the bitmap lays its rows out in memory.
BITMAP* from_pixels(const std::uint8_t* pixels, int w, int h)
{
    canvas();
    BITMAP* b = create_bitmap_ex(8, w, h);
    for (int y = 0; y < h; ++y) {
        std::memcpy(b->line[y], pixels + y * w, static_cast<std::size_t>(w));
    }
    return b;
}

void show(BITMAP* b, const std::uint8_t* pixels)
{
    for (int y = 0; y < bs::height; ++y) {
        std::memcpy(b->line[y], pixels + y * bs::width, bs::width);
    }
}

bs::picture snapshot(BITMAP* b)
{
    bs::picture p;
    for (int y = 0; y < bs::height; ++y) {
        std::memcpy(p.data() + y * bs::width, b->line[y], bs::width);
    }
    return p;
}

// Runs op once on the given picture and fails the case if nothing changed.
bool drew(benchmark::State& state, const bs::picture& start, const std::function<void()>& op)
{
    BITMAP* b = canvas();
    show(b, start.data());
    op();
    const bs::picture after = snapshot(b);
    // An op that paints the values already there counts as drawing nothing, so its colours have to
    // differ from the start picture.
    if (bs::changed(start.data(), after.data()) == 0) {
        state.SkipWithError("the peer drew nothing");
        return false;
    }
    return true;
}

// Runs the check in drew(), then times op alone. pixels is what one op is credited with, and the
// item rate is derived from it.
void repeat(benchmark::State& state, const bs::picture& start, long pixels, const std::function<void()>& op)
{
    if (!drew(state, start, op)) {
        return;
    }
    BITMAP* b = canvas();
    // drew() has left op's result on the canvas, so the start picture is put back. It is not
    // restored between iterations: op draws over its own earlier output, and an XOR case
    // alternately sets and undoes its pixels.
    show(b, start.data());
    for (auto _ : state) {
        op();
        benchmark::DoNotOptimize(b->line[0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * pixels);
}

void peer_putpixel(benchmark::State& state)
{
    BITMAP* b = canvas();
    repeat(state, bs::blank(), bs::bytes, [b] {
        for (int y = 0; y < bs::height; ++y) {
            for (int x = 0; x < bs::width; ++x) {
                putpixel(b, x, y, (x ^ y) & 0xFF);
            }
        }
    });
}
BENCHMARK(peer_putpixel);

void peer_line_fan(benchmark::State& state)
{
    BITMAP* b = canvas();
    // The mode is global to Allegro's primitives, so it is set before repeat() makes its check and
    // reset afterwards; left at XOR it would carry over into the next case.
    drawing_mode(static_cast<int>(state.range(0)), nullptr, 0, 0);
    repeat(state, bs::blank(), bs::fan_pixels(), [b] {
        for (int k = 0; k < bs::fan_lines; ++k) {
            // k + 1 avoids colour 0, which would change nothing in XOR mode.
            line(b, 0, 0, bs::fan_end(k), bs::height - 1, k + 1);
        }
    });
    solid_mode();
}
BENCHMARK(peer_line_fan)->ArgName("mode")->Arg(DRAW_MODE_SOLID)->Arg(DRAW_MODE_XOR);

// The 200-vertex star filled (Allegro's polygon() draws no outline): the
// peer of the fill polyfill does once its vertices are entered.
void peer_polygon_star(benchmark::State& state)
{
    BITMAP* b = canvas();
    const auto points = bs::star_points();
    std::vector<int> xy;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        xy.insert(xy.end(), {points[i][0], points[i][1]});
    }
    const int n = static_cast<int>(xy.size() / 2);
    // One untimed fill counts the pixels the star covers, and that number becomes the item count
    // per iteration.
    show(b, bs::blank().data());
    polygon(b, n, xy.data(), 9);
    const long filled = static_cast<long>(bs::changed(bs::blank().data(), snapshot(b).data()));
    repeat(state, bs::blank(), filled, [&] { polygon(b, n, xy.data(), 9); });
}
BENCHMARK(peer_polygon_star);

void peer_hline(benchmark::State& state)
{
    BITMAP* b = canvas();
    drawing_mode(static_cast<int>(state.range(0)), nullptr, 0, 0);
    repeat(state, bs::blank(), bs::bytes, [b] {
        for (int y = 0; y < bs::height; ++y) {
            hline(b, 0, y, bs::width - 1, y + 1);
        }
    });
    solid_mode();
}
BENCHMARK(peer_hline)->ArgName("mode")->Arg(DRAW_MODE_SOLID)->Arg(DRAW_MODE_XOR);

// The fill patterns of the pattern write modes: a two-colour 8 x 8 checker,
// an 8 x 8 colour pattern and a 16 x 16 colour tile.
BITMAP* pattern(int size, bool twocolour)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size));
    for (int i = 0; i < size * size; ++i) {
        const int x = i % size, y = i / size;
        // The checker holds 7 where x + y is even and 0 elsewhere. The colour pattern starts at 1
        // and so has no zero pixels: at x = 15, y = 15 of the 16 x 16 tile it is 1 + (105 + 45) %
        // 250 = 151.
        px[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(twocolour ? ((x + y) % 2 == 0 ? 7 : 0) : 1 + (x * 7 + y * 3) % 250);
    }
    return from_pixels(px.data(), size, size);
}

// With a patsize of 0 no pattern is made and twocolour has no effect. Otherwise the size must be a
// power of two, as Allegro requires of pattern bitmaps.
void peer_rectfill(benchmark::State& state, int mode, int patsize, bool twocolour)
{
    BITMAP* b = canvas();
    BITMAP* pat = patsize > 0 ? pattern(patsize, twocolour) : nullptr;
    drawing_mode(mode, pat, 0, 0);
    repeat(state, bs::blank(), bs::bytes, [b] { rectfill(b, 0, 0, bs::width - 1, bs::height - 1, 9); });
    // The order matters: drawing_mode() keeps a pointer to pat, so the mode is switched back
    // before the bitmap is destroyed.
    solid_mode();
    if (pat) {
        destroy_bitmap(pat);
    }
}
BENCHMARK_CAPTURE(peer_rectfill, solid, DRAW_MODE_SOLID, 0, false);
BENCHMARK_CAPTURE(peer_rectfill, xor, DRAW_MODE_XOR, 0, false);
BENCHMARK_CAPTURE(peer_rectfill, solid_pattern8, DRAW_MODE_SOLID_PATTERN, 8, true);
BENCHMARK_CAPTURE(peer_rectfill, copy_pattern8, DRAW_MODE_COPY_PATTERN, 8, false);
BENCHMARK_CAPTURE(peer_rectfill, copy_pattern16, DRAW_MODE_COPY_PATTERN, 16, false);

// masked picks draw_sprite, which skips pixels of colour 0, over blit, which copies them all. Both
// are credited with 1000 x 256 = 256,000 pixels per iteration, so their item rates stay
// comparable.
void peer_sprites(benchmark::State& state, bool masked)
{
    BITMAP* b = canvas();
    const auto pixels = bs::sprite();
    BITMAP* s = from_pixels(pixels.data(), 16, 16);
    const auto places = bs::sprite_places();
    repeat(state, bs::blank(), 1000L * 256, [&] {
        for (auto [x, y] : places) {
            if (masked) {
                draw_sprite(b, s, x, y);
            } else {
                blit(s, b, 0, 0, x, y, 16, 16);
            }
        }
    });
    destroy_bitmap(s);
}
BENCHMARK_CAPTURE(peer_sprites, blit, false);
BENCHMARK_CAPTURE(peer_sprites, draw_sprite, true);

void peer_textout(benchmark::State& state)
{
    BITMAP* b = canvas();
    const std::string text = " SKYPLINK  Level 5 -- 64 Shots - 0 Score";
    // The text is 40 characters of 8 x 8 cells, hence 40 x 64 = 2560 pixels. A background of 0
    // rather than -1 makes Allegro paint the whole cell, not just the letter strokes.
    repeat(state, bs::blank(), 40L * 64, [&] { textout_ex(b, font, text.c_str(), 0, 0, 15, 0); });
}
BENCHMARK(peer_textout);

void peer_ellipsefill(benchmark::State& state)
{
    BITMAP* b = canvas();
    // The pixel count passed is 0, so this case is read by its time, not by an item rate.
    repeat(state, bs::blank(), 0, [b] { ellipsefill(b, 160, 100, 90, 60, 9); });
}
BENCHMARK(peer_ellipsefill);

void peer_ellipse(benchmark::State& state)
{
    BITMAP* b = canvas();
    repeat(state, bs::blank(), 0, [b] { ellipse(b, 160, 100, 90, 60, 9); });
}
BENCHMARK(peer_ellipse);

// A packfile over a byte vector, for decoding from and encoding to memory.
struct mem_file {
    // Borrowed, not owned: the vector must outlive the packfile that uses it.
    std::vector<std::uint8_t>* bytes;
    // Read position, kept between 0 and bytes->size() by the callbacks below; writing leaves it
    // alone.
    std::size_t at = 0;
};

int mf_close(void*) { return 0; }
int mf_getc(void* u)
{
    auto* f = static_cast<mem_file*>(u);
    return f->at < f->bytes->size() ? (*f->bytes)[f->at++] : EOF;
}
// Steps back one byte without storing c, so it is right only for the byte just read. At position 0
// there is nothing to step back over and EOF is returned.
int mf_ungetc(int c, void* u)
{
    auto* f = static_cast<mem_file*>(u);
    if (f->at == 0) {
        return EOF;
    }
    --f->at;
    return c;
}
// Reads short when fewer than n bytes are left: with 10 left and n = 128 it copies 10 and returns
// 10, and at the end it returns 0.
long mf_read(void* p, long n, void* u)
{
    auto* f = static_cast<mem_file*>(u);
    const long left = static_cast<long>(f->bytes->size() - f->at);
    const long k = n < left ? n : left;
    std::memcpy(p, f->bytes->data() + f->at, static_cast<std::size_t>(k));
    f->at += static_cast<std::size_t>(k);
    return k;
}
int mf_putc(int c, void* u)
{
    static_cast<mem_file*>(u)->bytes->push_back(static_cast<std::uint8_t>(c));
    return c;
}
long mf_write(const void* p, long n, void* u)
{
    auto* f = static_cast<mem_file*>(u);
    const auto* b = static_cast<const std::uint8_t*>(p);
    f->bytes->insert(f->bytes->end(), b, b + n);
    return n;
}
// Moves from the current position, not from the start, and stops at the end when offset points
// past it.
int mf_seek(void* u, int offset)
{
    auto* f = static_cast<mem_file*>(u);
    f->at = std::min(f->bytes->size(), f->at + static_cast<std::size_t>(offset));
    return 0;
}
int mf_eof(void* u)
{
    auto* f = static_cast<mem_file*>(u);
    return f->at >= f->bytes->size();
}
int mf_error(void*) { return 0; }

// The order has to match the fields of Allegro's PACKFILE_VTABLE. Several callbacks share a
// signature, so a swapped pair would still compile.
const PACKFILE_VTABLE mem_vtable = {mf_close, mf_getc, mf_ungetc, mf_read, mf_putc,
                                    mf_write, mf_seek, mf_eof,    mf_error};

// The peer's PCX file of b, written into out (emptied first) through a packfile.
void save_pcx_memory(std::vector<std::uint8_t>& out, BITMAP* b, RGB* pal)
{
    // clear() keeps the vector's capacity, so repeated saves into one buffer can reuse its memory.
    out.clear();
    mem_file f{&out};
    PACKFILE* pf = pack_fopen_vtable(&mem_vtable, &f);
    save_pcx_pf(pf, b, pal);
    pack_fclose(pf);
}

// Times save_pcx_memory of b into one buffer kept from write to write.
void time_save_pcx_memory(benchmark::State& state, BITMAP* b, RGB* pal)
{
    std::vector<std::uint8_t> out;
    // Reserved before the loop so that growing the vector stays out of the timing while the file
    // fits in 200,000 bytes.
    out.reserve(200000);
    for (auto _ : state) {
        save_pcx_memory(out, b, pal);
        benchmark::DoNotOptimize(out.data());
    }
    // A 256-colour PCX file has a 128-byte header and a 769-byte palette block, so anything under
    // 897 bytes can hold no pixels.
    if (out.size() < 128 + 769) {
        state.SkipWithError("the peer wrote no picture");
    }
}

BITMAP* decode_memory(std::vector<std::uint8_t>& file, RGB* pal)
{
    mem_file f{&file};
    PACKFILE* pf = pack_fopen_vtable(&mem_vtable, &f);
    BITMAP* b = load_pcx_pf(pf, pal);
    pack_fclose(pf);
    return b;
}

// A decoded picture must be the game screen itself.
bool decoded_right(benchmark::State& state, const std::uint8_t* const* rows, int w, int h)
{
    const bs::screen& s = bs::game_screen();
    // A wrong size counts as one error, which stops the loop before it starts, so rows of another
    // width are not compared over bs::width bytes.
    long wrong = w == bs::width && h == bs::height ? 0 : 1;
    for (int y = 0; y < h && wrong == 0; ++y) {
        wrong += bs::changed(rows[y], s.pixels.data() + y * bs::width, bs::width);
    }
    if (wrong != 0) {
        state.SkipWithError("the peer decoded a different picture");
    }
    return wrong == 0;
}

// Takes ownership of b: it is destroyed here whether it matches or not, so callers must not use it
// again. Null is reported as a failed decode.
bool decoded_as(benchmark::State& state, BITMAP* b, const bs::screen& want)
{
    if (b == nullptr) {
        state.SkipWithError("the peer could not decode the picture");
        return false;
    }
    long wrong = b->w == bs::width && b->h == bs::height ? 0 : 1;
    for (int y = 0; y < b->h && wrong == 0; ++y) {
        wrong += bs::changed(b->line[y], want.pixels.data() + y * bs::width, bs::width);
    }
    destroy_bitmap(b);
    if (wrong != 0) {
        state.SkipWithError("the peer decoded a different picture");
    }
    return wrong == 0;
}

// Times Allegro decoding file from memory, once its first decode is seen to be want.
bool time_peer_load_memory(benchmark::State& state, std::vector<std::uint8_t> file, const bs::screen& want)
{
    canvas();
    RGB pal[256];
    // The timing loop does not test for null; it relies on this first decode having shown that the
    // same bytes load.
    if (!decoded_as(state, decode_memory(file, pal), want)) {
        return false;
    }
    for (auto _ : state) {
        BITMAP* b = decode_memory(file, pal);
        benchmark::DoNotOptimize(b->line[0]);
        destroy_bitmap(b);
    }
    return true;
}

// Times Allegro loading file from a scratch file of its own, likewise.
bool time_peer_load_file(benchmark::State& state, const char* what, const std::vector<std::uint8_t>& file,
                         const bs::screen& want)
{
    canvas();
    const std::string name = bs::write_scratch_file(what, file);
    if (name.empty()) {
        state.SkipWithError("cannot write the scratch file");
        return false;
    }
    RGB pal[256];
    const bool right = decoded_as(state, load_pcx(name.c_str(), pal), want);
    if (right) {
        for (auto _ : state) {
            BITMAP* b = load_pcx(name.c_str(), pal);
            benchmark::DoNotOptimize(b->line[0]);
            destroy_bitmap(b);
        }
    }
    // Reached with a right or a wrong picture alike, so the scratch file is removed either way.
    std::filesystem::remove(name);
    return right;
}

void peer_load_pcx_memory(benchmark::State& state)
{
    if (time_peer_load_memory(state, bs::game_pcx(), bs::game_screen())) {
        state.SetItemsProcessed(state.iterations() * bs::bytes);
    }
}
BENCHMARK(peer_load_pcx_memory);

void peer_load_pcx_file(benchmark::State& state)
{
    if (time_peer_load_file(state, "load", bs::game_pcx(), bs::game_screen())) {
        state.SetItemsProcessed(state.iterations() * bs::bytes);
    }
}
BENCHMARK(peer_load_pcx_file);

// The game screen on a bitmap with its palette widened to Allegro's RGB.
BITMAP* game_bitmap(RGB* pal)
{
    const bs::screen& s = bs::game_screen();
    // dac is a flat list of r, g, b: colour 2 comes from entries 6, 7 and 8.
    for (int i = 0; i < 256; ++i) {
        pal[i].r = s.dac[3 * i];
        pal[i].g = s.dac[3 * i + 1];
        pal[i].b = s.dac[3 * i + 2];
    }
    return from_pixels(s.pixels.data(), bs::width, bs::height);
}

void peer_save_pcx_memory(benchmark::State& state)
{
    RGB pal[256];
    BITMAP* b = game_bitmap(pal);
    time_save_pcx_memory(state, b, pal);
    state.SetItemsProcessed(state.iterations() * bs::bytes);
    destroy_bitmap(b);
}
BENCHMARK(peer_save_pcx_memory);

void peer_save_pcx_file(benchmark::State& state)
{
    RGB pal[256];
    BITMAP* b = game_bitmap(pal);
    const std::string name = bs::scratch_file("save");
    for (auto _ : state) {
        // Each pass writes to the same name. SkipWithError does not leave the loop by itself,
        // hence the break.
        if (save_pcx(name.c_str(), b, pal) != 0) {
            state.SkipWithError("the peer could not write the file");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * bs::bytes);
    std::filesystem::remove(name);
    destroy_bitmap(b);
}
BENCHMARK(peer_save_pcx_file);

// Allegro decoding the game screen as it writes it itself.
void peer_load_pcx_own_memory(benchmark::State& state)
{
    if (time_peer_load_memory(state, bs::peer_pcx(), bs::game_screen())) {
        state.SetItemsProcessed(state.iterations() * bs::bytes);
    }
}
BENCHMARK(peer_load_pcx_own_memory);

// Returns a surface the caller must free, or null. IMG_LoadPCX_RW leaves the stream open, so it is
// closed here whether or not decoding worked.
SDL_Surface* sdl_decode(const std::vector<std::uint8_t>& file)
{
    SDL_RWops* in = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_Surface* s = IMG_LoadPCX_RW(in);
    SDL_RWclose(in);
    return s;
}

void peer_sdlimage_pcx_memory(benchmark::State& state)
{
    const std::vector<std::uint8_t>& file = bs::game_pcx();
    SDL_Surface* s = sdl_decode(file);
    // decoded_right() compares one byte per pixel, so a surface in another format is turned away.
    // Null is tested first because format is read through s.
    if (s == nullptr || s->format->BytesPerPixel != 1) {
        if (s) {
            SDL_FreeSurface(s);
        }
        return state.SkipWithError("the peer could not decode the picture");
    }
    // SDL may pad its rows, so each row's start is computed from pitch, not from the width.
    std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        rows[static_cast<std::size_t>(y)] = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    }
    const bool right = decoded_right(state, rows.data(), s->w, s->h);
    SDL_FreeSurface(s);
    if (!right) {
        return;
    }
    for (auto _ : state) {
        SDL_Surface* d = sdl_decode(file);
        benchmark::DoNotOptimize(d->pixels);
        SDL_FreeSurface(d);
    }
    state.SetItemsProcessed(state.iterations() * bs::bytes);
}
BENCHMARK(peer_sdlimage_pcx_memory);

} // namespace

// The other inputs: lines of one length, fills from three seeds and over
// growing areas, stretches from other sources, the short-run picture.
namespace {

void peer_allegro_lines(benchmark::State& state)
{
    BITMAP* b = canvas();
    const auto ends = bs::lines_of(static_cast<int>(state.range(0)));
    repeat(state, bs::blank(), state.range(0) * static_cast<long>(ends.size()), [&] {
        int c = 0;
        for (const auto& e : ends) {
            line(b, e.x0, e.y0, e.x1, e.y1, ++c);
        }
    });
}
BENCHMARK(peer_allegro_lines)->Apply(bench_rows::line_lengths);

// A fill changes the picture it starts from, so p is copied back before each one. That copy of the
// whole screen is part of the measured time.
void peer_fillfrom(benchmark::State& state, const bs::picture& p, bs::seed at)
{
    BITMAP* b = canvas();
    repeat(state, p, bs::bytes, [&] {
        show(b, p.data());
        floodfill(b, at.x, at.y, 9);
    });
}

void peer_allegro_flood(benchmark::State& state, bs::picture (*make)())
{
    peer_fillfrom(state, make(), bs::seed_of(state.range(0)));
}
BENCHMARK_CAPTURE(peer_allegro_flood, blank, bs::blank)->Apply(bench_rows::fill_seeds_and_bottom);
BENCHMARK_CAPTURE(peer_allegro_flood, checker, bs::checker)->Apply(bench_rows::fill_seeds);
BENCHMARK_CAPTURE(peer_allegro_flood, maze, bs::maze)->Apply(bench_rows::fill_seeds);
BENCHMARK_CAPTURE(peer_allegro_flood, pillars, bs::pillars)->Apply(bench_rows::fill_seeds);

void peer_allegro_flood_box(benchmark::State& state)
{
    peer_fillfrom(state, bs::box(static_cast<int>(state.range(0))), {0, 0});
}
BENCHMARK(peer_allegro_flood_box)->Apply(bench_rows::box_sides);

void peer_allegro_flood_corridor(benchmark::State& state)
{
    peer_fillfrom(state, bs::maze(static_cast<int>(state.range(0))), {0, 0});
}
BENCHMARK(peer_allegro_flood_corridor)->Apply(bench_rows::corridor_widths);

void peer_allegro_stretch(benchmark::State& state)
{
    BITMAP* b = canvas();
    const int w = static_cast<int>(state.range(0));
    const bool shrink = w == 0;
    // A range value of 0 selects shrinking, 320 x 200 to 160 x 100, which writes 16,000 pixels.
    // Otherwise w is the source width and the target is the full canvas: 16 gives a 16 x 16
    // source, other widths keep 8 : 5, so 160 gives 160 x 100.
    const int sw = shrink ? 320 : w, sh = shrink ? 200 : (w == 16 ? 16 : w * 5 / 8);
    const auto pixels = bs::stretch_source(sw, sh);
    BITMAP* s = from_pixels(pixels.data(), sw, sh);
    repeat(state, bs::blank(), shrink ? 16000 : bs::bytes, [&] {
        stretch_blit(s, b, 0, 0, sw, sh, 0, 0, shrink ? 160 : bs::width, shrink ? 100 : bs::height);
    });
    destroy_bitmap(s);
}
BENCHMARK(peer_allegro_stretch)->Apply(bench_rows::stretch_sources);

void peer_load_pcx_shortrun_memory(benchmark::State& state)
{
    time_peer_load_memory(state, bs::short_run_pcx(), bs::short_run_screen());
}
BENCHMARK(peer_load_pcx_shortrun_memory);

void peer_load_pcx_shortrun_file(benchmark::State& state)
{
    time_peer_load_file(state, "short", bs::short_run_pcx(), bs::short_run_screen());
}
BENCHMARK(peer_load_pcx_shortrun_file);

void peer_save_pcx_shortrun_memory(benchmark::State& state)
{
    const bs::screen& s = bs::short_run_screen();
    RGB pal[256];
    for (int i = 0; i < 256; ++i) {
        pal[i] = {s.dac[3 * i], s.dac[3 * i + 1], s.dac[3 * i + 2], 0};
    }
    BITMAP* b = from_pixels(s.pixels.data(), bs::width, bs::height);
    time_save_pcx_memory(state, b, pal);
    destroy_bitmap(b);
}
BENCHMARK(peer_save_pcx_shortrun_memory);

void peer_load_pcx_runs(benchmark::State& state)
{
    const bs::screen& s = bs::run_screen(static_cast<int>(state.range(0)));
    const std::vector<std::uint8_t> file = bs::pcx_of(s);
    // The counter is attached only when the picture decoded correctly, so the time can be set
    // against what pcx_codes() finds in the file.
    if (time_peer_load_memory(state, file, s)) {
        state.counters["codes"] = static_cast<double>(bs::pcx_codes(file));
    }
}
BENCHMARK(peer_load_pcx_runs)->Apply(bench_rows::run_lengths);

} // namespace

// Encodes the game screen with Allegro once, on the first call, and returns the same bytes from
// then on. game_bitmap() goes through from_pixels() and canvas(), so Allegro is installed even if
// no case has drawn yet.
const std::vector<std::uint8_t>& bench_scenes::peer_pcx()
{
    static const std::vector<std::uint8_t> bytes = [] {
        RGB pal[256];
        BITMAP* b = game_bitmap(pal);
        std::vector<std::uint8_t> out;
        save_pcx_memory(out, b, pal);
        destroy_bitmap(b);
        return out;
    }();
    return bytes;
}
