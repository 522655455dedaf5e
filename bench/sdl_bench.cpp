// The SDL peers on 8-bit surfaces that share one colour table, so that every
// blit copies indices: SDL2_gfx lines through the software renderer, colour-
// key blits plain and run-length encoded, scaled blits and rectangle fills;
// SDL_image's decoder on the short-run picture; and a whole present of a
// frame through SDL's software renderer into a 960 x 720 window.
#include "bench/rows.h"
#include "bench/scenes.h"

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>
#include <SDL_image.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#ifdef PIXOLA_HAVE_SDL
#include "platform/host.h"
#include "platform/sdl/sdlpicture.h"
#endif

namespace {

namespace bs = bench_scenes;

SDL_Surface* screen()
{
    static SDL_Surface* s = [] {
        SDL_Surface* t = SDL_CreateRGBSurfaceWithFormat(0, bs::width, bs::height, 8, SDL_PIXELFORMAT_INDEX8);
        std::array<SDL_Color, 256> colours{};
        for (int i = 0; i < 256; ++i) {
            colours[static_cast<std::size_t>(i)] = {static_cast<Uint8>(i), static_cast<Uint8>(255 - i),
                                                    static_cast<Uint8>(i * 7), 255};
        }
        SDL_SetPaletteColors(t->format->palette, colours.data(), 0, 256);
        return t;
    }();
    return s;
}

SDL_Surface* surface_of(const std::uint8_t* pixels, int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_SetSurfacePalette(s, screen()->format->palette);
    for (int y = 0; y < h; ++y) {
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, pixels + y * w,
                    static_cast<std::size_t>(w));
    }
    return s;
}

void clearscreen()
{
    SDL_Surface* s = screen();
    for (int y = 0; y < s->h; ++y) {
        std::memset(static_cast<Uint8*>(s->pixels) + y * s->pitch, 0, static_cast<std::size_t>(s->w));
    }
}

long changed_pixels()
{
    SDL_Surface* s = screen();
    long n = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            n += row[x] != 0;
        }
    }
    return n;
}

// Runs op once on a clear screen and fails the case if it drew nothing.
void repeat(benchmark::State& state, long pixels, const std::function<void()>& op)
{
    clearscreen();
    op();
    if (changed_pixels() == 0) {
        return state.SkipWithError("the peer drew nothing");
    }
    for (auto _ : state) {
        op();
        benchmark::DoNotOptimize(screen()->pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * pixels);
}

void peer_gfx_lines(benchmark::State& state)
{
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(screen());
    const auto ends = bs::lines_of(static_cast<int>(state.range(0)));
    repeat(state, state.range(0) * static_cast<long>(ends.size()), [&] {
        Uint32 c = 0xFF000000;
        for (const auto& e : ends) {
            lineColor(r, static_cast<Sint16>(e.x0), static_cast<Sint16>(e.y0), static_cast<Sint16>(e.x1),
                      static_cast<Sint16>(e.y1), c += 0x010305);
        }
        SDL_RenderFlush(r);
    });
    SDL_DestroyRenderer(r);
}
BENCHMARK(peer_gfx_lines)->Apply(bench_rows::line_lengths);

// The fan of bench/scenes.h through SDL2_gfx, a peer of drawline's fan.
void peer_gfx_fan(benchmark::State& state)
{
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(screen());
    repeat(state, bs::fan_pixels(), [&] {
        for (int k = 0; k < bs::fan_lines; ++k) {
            lineRGBA(r, 0, 0, static_cast<Sint16>(bs::fan_end(k)), static_cast<Sint16>(bs::height - 1),
                     static_cast<Uint8>(k + 1), 0, 0, 255); // opaque: SDL's own line, no blending
        }
        SDL_RenderFlush(r);
    });
    SDL_DestroyRenderer(r);
}
BENCHMARK(peer_gfx_fan);

// The 1000 sprites with colour 0 as the key, plain or run-length encoded
// (the encoding happens at the first blit, before the timing).
void peer_sdl_sprites(benchmark::State& state, bool rle)
{
    const auto pixels = bs::sprite();
    SDL_Surface* s = surface_of(pixels.data(), 16, 16);
    SDL_SetColorKey(s, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(s, rle ? 1 : 0);
    const auto places = bs::sprite_places();
    repeat(state, 1000L * 256, [&] {
        for (auto [x, y] : places) {
            SDL_Rect to{x, y, 16, 16};
            SDL_BlitSurface(s, nullptr, screen(), &to);
        }
    });
    SDL_FreeSurface(s);
}
BENCHMARK_CAPTURE(peer_sdl_sprites, colorkey, false);
BENCHMARK_CAPTURE(peer_sdl_sprites, rle, true);

// SDL_BlitScaled turns indexed surfaces down; SDL_SoftStretch is its
// nearest-pixel scaler for surfaces of one format.
void peer_sdl_stretch(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const bool shrink = w == 0;
    const int sw = shrink ? 320 : w, sh = shrink ? 200 : (w == 16 ? 16 : w * 5 / 8);
    const auto pixels = bs::stretch_source(sw, sh);
    SDL_Surface* s = surface_of(pixels.data(), sw, sh);
    SDL_Rect to{0, 0, shrink ? 160 : bs::width, shrink ? 100 : bs::height};
    repeat(state, to.w * to.h, [&] {
        SDL_Rect t = to;
        SDL_SoftStretch(s, nullptr, screen(), &t);
    });
    SDL_FreeSurface(s);
}
BENCHMARK(peer_sdl_stretch)->Apply(bench_rows::stretch_sources);

void peer_sdl_fillrect(benchmark::State& state)
{
    Uint32 c = 0;
    repeat(state, bs::bytes, [&] { SDL_FillRect(screen(), nullptr, ++c & 0xFF ? c & 0xFF : 1); });
}
BENCHMARK(peer_sdl_fillrect);

// The 200 rows of the screen, one fill each.
void peer_sdl_fillrows(benchmark::State& state)
{
    repeat(state, bs::bytes, [&] {
        for (int y = 0; y < bs::height; ++y) {
            SDL_Rect row{0, y, bs::width, 1};
            SDL_FillRect(screen(), &row, static_cast<Uint32>(y + 1));
        }
    });
}
BENCHMARK(peer_sdl_fillrows);

void peer_sdlimage_pcx_shortrun_memory(benchmark::State& state)
{
    const auto& file = bs::short_run_pcx();
    const auto decode = [&] {
        SDL_RWops* in = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
        SDL_Surface* s = IMG_LoadPCX_RW(in);
        SDL_RWclose(in);
        return s;
    };
    SDL_Surface* s = decode();
    long wrong = s == nullptr || s->w != bs::width || s->h != bs::height || s->format->BytesPerPixel != 1;
    for (int y = 0; wrong == 0 && y < bs::height; ++y) {
        wrong += bs::changed(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                             bs::short_run_screen().pixels.data() + y * bs::width, bs::width);
    }
    if (s) {
        SDL_FreeSurface(s);
    }
    if (wrong != 0) {
        return state.SkipWithError("the peer decoded a different picture");
    }
    for (auto _ : state) {
        SDL_Surface* d = decode();
        benchmark::DoNotOptimize(d->pixels);
        SDL_FreeSurface(d);
    }
}
BENCHMARK(peer_sdlimage_pcx_shortrun_memory);

#ifdef PIXOLA_HAVE_SDL
// One presented frame as the window backend does it: the frame through the
// colour table into a streaming texture, cleared and copied to the 960 x 720
// window, presented. The dummy video driver's window keeps its pixels in
// memory, so this is the software renderer's whole work without a display.
void present_software(benchmark::State& state)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return state.SkipWithError("no video driver");
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 960, 720, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STREAMING, bs::width, bs::height)
                                    : nullptr;
    if (texture == nullptr) {
        state.SkipWithError("no software renderer");
    } else {
        const bs::screen& s = bs::game_screen();
        std::array<std::uint16_t, 32> masks{};
        masks.fill(0x0FF0);
        const pixola::host::cursorview cursor{true, 160, 170, 8, 8, masks.data()};
        std::array<std::uint32_t, 256> argb{};
        const SDL_Rect whole{0, 0, 960, 720};
        for (auto _ : state) {
            void* texels = nullptr;
            int pitch = 0;
            SDL_LockTexture(texture, nullptr, &texels, &pitch);
            pixola::sdl::build_palette(s.dac.data(), argb.data());
            pixola::sdl::convert(s.pixels.data(), argb.data(), cursor, static_cast<std::uint32_t*>(texels),
                                 pitch / 4);
            SDL_UnlockTexture(texture);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, &whole);
            SDL_RenderPresent(renderer);
        }
        state.SetItemsProcessed(state.iterations() * bs::bytes);
    }
    if (texture) {
        SDL_DestroyTexture(texture);
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(present_software)->Unit(benchmark::kMicrosecond);
#endif

} // namespace
