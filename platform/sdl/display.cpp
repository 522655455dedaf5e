#include "platform/sdl/sdlhost.h"

#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdlpicture.h"
#include "platform/services/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace pixola::sdl {

namespace {

constexpr int cursor_words = 32;

SDL_ScaleMode scale_mode(filter f)
{
    return f == filter::linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

// Without a display SDL falls back to drivers that draw nowhere; the program
// would then run blind instead of saying that it cannot show its picture.
// They stay usable when asked for by name (SDL_VIDEODRIVER).
bool visible_driver()
{
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') {
        return true;
    }
    const char* name = SDL_GetCurrentVideoDriver();
    for (const char* blind : {"offscreen", "dummy", "evdev"}) {
        if (name == nullptr || SDL_strcmp(name, blind) == 0) {
            return false;
        }
    }
    return true;
}

// SDL's own software renderer would scale the picture once more after our
// conversion; with it asked for, the picture goes into the window surface
// in our one pass instead.
bool software_asked()
{
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return asked != nullptr && SDL_strcasecmp(asked, "software") == 0;
}

// Whether the window surface takes our rows: four bytes a pixel. Unless
// told otherwise, SDL is asked for the display's own framebuffer (shared
// memory on X11) rather than a texture that a renderer would draw again,
// at the window's size, for every frame.
bool direct_surface(SDL_Window* w)
{
    if (SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) == nullptr) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_Surface* s = SDL_GetWindowSurface(w);
    return s != nullptr && s->format->BytesPerPixel == 4;
}

// Whether an OpenGL renderer draws on the processor (llvmpipe and the
// like), where its scaling costs more than our own pass.
bool processor_gl(SDL_Renderer* r)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using get_string = const unsigned char* (*)(unsigned);
    constexpr unsigned glrenderer = 0x1F01;
    const auto get = reinterpret_cast<get_string>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = get != nullptr ? reinterpret_cast<const char*>(get(glrenderer)) : nullptr;
    if (name == nullptr) {
        return false;
    }
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (SDL_strstr(name, soft) != nullptr) {
            return true;
        }
    }
    return false;
}

} // namespace

bool sdl_host::make_renderer()
{
    renderer_ = SDL_CreateRenderer(window_, -1, cfg_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (renderer_ == nullptr || !make_textures()) {
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    const int maxw = info.max_texture_width > 0 ? info.max_texture_width : 8192;
    const int maxh = info.max_texture_height > 0 ? info.max_texture_height : 8192;
    maxfactor_ = std::max(1, std::min(maxw / machine::screenwidth, maxh / machine::screenheight));
    return true;
}

bool sdl_host::opendisplay()
{
    if (window_ != nullptr) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    if (!visible_driver()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    const int w = 320 * cfg_.scale, h = (cfg_.aspect ? 240 : 200) * cfg_.scale;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg_.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(cfg_.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window_ == nullptr) {
        return false;
    }
    // A renderer on a graphics processor scales the 320 x 200 texture
    // itself; otherwise our pass goes into the window surface.
    if (!software_asked() && (!make_renderer() || processor_gl(renderer_))) {
        drop_renderer();
    }
    if (renderer_ == nullptr) {
        direct_ = direct_surface(window_);
        maxfactor_ = 64;
        if (!direct_ && !make_renderer()) {
            close_display();
            return false;
        }
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    focused_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    set_grab(wantgrab_);
    SDL_StartTextInput();
    displayopened_ = true;
    pixels_.assign(machine::framebytes, 0);
    composed_.assign(machine::framebytes, 0);
    haveframe_ = true; // black until the first frame
    repaint();
    return true;
}

void sdl_host::drop_renderer()
{
    if (target_ != nullptr) {
        SDL_DestroyTexture(target_);
    }
    if (picture_ != nullptr) {
        SDL_DestroyTexture(picture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    target_ = picture_ = nullptr;
    renderer_ = nullptr;
    targetfactors_ = {};
}

void sdl_host::close_display()
{
    drop_renderer();
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    window_ = nullptr;
    direct_ = false;
    scaler_.reset();
}

// The picture texture; the sharp stage's target follows the window size in draw.
bool sdl_host::make_textures()
{
    if (target_ != nullptr) {
        SDL_DestroyTexture(target_);
        target_ = nullptr;
        targetfactors_ = {};
    }
    if (picture_ != nullptr) {
        SDL_DestroyTexture(picture_);
    }
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 machine::screenwidth, machine::screenheight);
    return picture_ != nullptr;
}

void sdl_host::present(const host::frameview& frame)
{
    if (window_ == nullptr || frame.pixels == nullptr || frame.dac == nullptr) {
        return;
    }
    mark_changes(frame);
    std::memcpy(pixels_.data(), frame.pixels, machine::framebytes);
    std::memcpy(dac_.data(), frame.dac, dac_.size());
    cursor_ = frame.cursor;
    if (cursor_.masks != nullptr) {
        std::copy_n(cursor_.masks, cursor_words, masks_.begin());
        cursor_.masks = masks_.data();
    }
    haveframe_ = true;
    if (minimised_) {
        stale_ = true; // nothing is drawn that nobody can see
        return;
    }
    show();
}

// The rows of the kept frame that the new one changes: where its pixels
// differ, where it holds a colour whose intensities changed (palette
// cycling touches only the rows that show the cycled colours), and where
// the cursor was and is when it changed or its colours may have.
void sdl_host::mark_changes(const host::frameview& frame)
{
    std::array<bool, 256> recoloured{};
    bool anyrecoloured = false;
    for (std::size_t i = 0; i < recoloured.size(); ++i) {
        recoloured[i] = std::memcmp(dac_.data() + 3 * i, frame.dac + 3 * i, 3) != 0;
        anyrecoloured = anyrecoloured || recoloured[i];
    }
    const auto shows = [&](const std::uint8_t* row) {
        return std::any_of(row, row + machine::screenwidth, [&](std::uint8_t v) { return recoloured[v]; });
    };
    for (int r = 0; r < machine::screenheight; ++r) {
        const auto at = static_cast<std::size_t>(r * machine::screenwidth);
        const std::uint8_t* row = frame.pixels + at;
        if (std::memcmp(pixels_.data() + at, row, machine::screenwidth) != 0 ||
            (anyrecoloured && shows(row))) {
            dirty_.set(static_cast<std::size_t>(r));
        }
    }
    const auto& a = cursor_;
    const auto& b = frame.cursor;
    const bool same = a.shown == b.shown && a.x == b.x && a.y == b.y && a.hotx == b.hotx &&
                      a.hoty == b.hoty && (a.masks == nullptr) == (b.masks == nullptr) &&
                      (a.masks == nullptr || std::equal(a.masks, a.masks + cursor_words, b.masks));
    if (!same || anyrecoloured) {
        for (const auto& c : {a, b}) {
            const auto [top, end] = cursor_rows(c);
            for (int r = top; r < end; ++r) {
                dirty_.set(static_cast<std::size_t>(r));
            }
        }
    }
}

// The kept frame's changes to the window.
void sdl_host::show()
{
    if (direct_) {
        show_direct();
        return;
    }
    upload();
    draw();
}

// The whole window again, bars too, from the kept frame.
void sdl_host::repaint()
{
    whole_ = true;
    dirty_.set();
    stale_ = false;
    show();
}

// Our one pass into the window surface: only the rows a changed source row
// reaches are drawn and handed on.
void sdl_host::show_direct()
{
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (s == nullptr || s->format->BytesPerPixel != 4) {
        return;
    }
    const rect view = viewport(s->w, s->h, cfg_.aspect);
    if (!scaler_ || !(scaler_->view() == view)) {
        scaler_.emplace(view, cfg_.scaling, maxfactor_);
        whole_ = true;
    }
    if (whole_) {
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        dirty_.set();
    }
    std::memcpy(composed_.data(), pixels_.data(), machine::framebytes);
    lay_cursor(composed_.data(), cursor_);
    for (std::size_t i = 0; i < native_.size(); ++i) {
        native_[i] =
            SDL_MapRGB(s->format, widen(dac_[3 * i]), widen(dac_[3 * i + 1]), widen(dac_[3 * i + 2]));
    }
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
        return;
    }
    const auto [first, end] = scaler_->draw(composed_.data(), native_.data(), dirty_,
                                            static_cast<std::uint32_t*>(s->pixels), s->pitch / 4);
    if (SDL_MUSTLOCK(s)) {
        SDL_UnlockSurface(s);
    }
    if (whole_) {
        SDL_UpdateWindowSurface(window_);
    } else if (first < end) {
        const SDL_Rect band{view.x, first, view.w, end - first};
        SDL_UpdateWindowSurfaceRects(window_, &band, 1);
    }
    whole_ = false;
    dirty_.reset();
}

void sdl_host::screenshot()
{
    if (!haveframe_) {
        return;
    }
    const std::string dir = cfg_.screenshotdir.empty() ? default_shot_dir() : cfg_.screenshotdir;
    const bool big = four_by_three(cfg_.screenshotsize, cfg_.aspect);
    if (const std::string file = save_screenshot(dir, pixels_.data(), dac_.data(), big); !file.empty()) {
        std::printf("Screenshot saved: %s\n", file.c_str());
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "%s: cannot write a screenshot in %s\n", cfg_.name.c_str(), dir.c_str());
    }
}

// The kept frame into the picture texture.
void sdl_host::upload()
{
    void* texels = nullptr;
    int pitch = 0;
    if (!haveframe_ || SDL_LockTexture(picture_, nullptr, &texels, &pitch) != 0) {
        return;
    }
    build_palette(dac_.data(), argb_.data());
    convert(pixels_.data(), argb_.data(), cursor_, static_cast<std::uint32_t*>(texels),
            pitch / static_cast<int>(sizeof(std::uint32_t)));
    SDL_UnlockTexture(picture_);
}

// The picture's place in the renderer's output, in output pixels (more than
// window points on a high-density display).
rect sdl_host::picture_view() const
{
    const point out = output_size();
    return viewport(out.x, out.y, cfg_.aspect);
}

// The window's size in output pixels.
point sdl_host::output_size() const
{
    point out;
    if (direct_) {
        SDL_GetWindowSizeInPixels(window_, &out.x, &out.y);
    } else {
        SDL_GetRendererOutputSize(renderer_, &out.x, &out.y);
    }
    return out;
}

// A window point (mouse events) as an output pixel.
point sdl_host::to_pixels(int wx, int wy) const
{
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return sdl::to_pixels({wx, wy}, {ww, wh}, output_size());
}

void sdl_host::draw()
{
    const rect view = picture_view();
    if (cfg_.scaling == filter::sharp && SDL_RenderTargetSupported(renderer_)) {
        draw_sharp(view);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst{view.x, view.y, view.w, view.h};
    SDL_SetTextureScaleMode(picture_, scale_mode(cfg_.scaling));
    SDL_RenderCopy(renderer_, picture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

// Nearest neighbour up to whole multiples, then smoothed to the viewport:
// even pixels without the shimmer of uneven nearest-neighbour steps.
void sdl_host::draw_sharp(const rect& view)
{
    const point f = sharp_factors(view, maxfactor_);
    if (target_ == nullptr || !(f == targetfactors_)) {
        if (target_ != nullptr) {
            SDL_DestroyTexture(target_);
        }
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    machine::screenwidth * f.x, machine::screenheight * f.y);
        targetfactors_ = f;
    }
    const SDL_Rect dst{view.x, view.y, view.w, view.h};
    if (target_ != nullptr && SDL_SetRenderTarget(renderer_, target_) == 0) {
        SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, target_, nullptr, &dst);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetTextureScaleMode(picture_, SDL_ScaleModeLinear);
        SDL_RenderCopy(renderer_, picture_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
}

} // namespace pixola::sdl
