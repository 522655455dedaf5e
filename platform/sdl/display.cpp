#include "platform/sdl/sdlhost.h"

#include "platform/machine.h"
#include "platform/sdl/picture.h"
#include "platform/sdl/screenshot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace pixola::sdl {

namespace {

constexpr int cursorwords = 32;

SDL_ScaleMode scalemode(filter f)
{
    return f == filter::linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

// Without a display SDL falls back to drivers that draw nowhere; the program
// would then run blind instead of saying that it cannot show its picture.
// They stay usable when asked for by name (SDL_VIDEODRIVER).
bool visibledriver()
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

} // namespace

bool sdlhost::opendisplay()
{
    if (window_ != nullptr) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    if (!visibledriver()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    const int w = 320 * cfg_.scale, h = (cfg_.aspect ? 240 : 200) * cfg_.scale;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg_.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(cfg_.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window_ != nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, cfg_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    }
    if (renderer_ == nullptr || !maketextures()) {
        closedisplay();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    const int maxw = info.max_texture_width > 0 ? info.max_texture_width : 8192;
    const int maxh = info.max_texture_height > 0 ? info.max_texture_height : 8192;
    maxfactor_ = std::max(1, std::min(maxw / machine::screenwidth, maxh / machine::screenheight));
    focused_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    setgrab(wantgrab_);
    SDL_StartTextInput();
    displayopened_ = true;
    pixels_.assign(machine::framebytes, 0);
    haveframe_ = true; // black until the first frame
    upload();
    draw();
    return true;
}

void sdlhost::closedisplay()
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
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    target_ = picture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    targetfactors_ = {};
}

// The picture texture; the sharp stage's target follows the window size in draw.
bool sdlhost::maketextures()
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

void sdlhost::present(const host::frameview& frame)
{
    if (renderer_ == nullptr || frame.pixels == nullptr || frame.dac == nullptr) {
        return;
    }
    std::memcpy(pixels_.data(), frame.pixels, machine::framebytes);
    std::memcpy(dac_.data(), frame.dac, dac_.size());
    cursor_ = frame.cursor;
    if (cursor_.masks != nullptr) {
        std::copy_n(cursor_.masks, cursorwords, masks_.begin());
        cursor_.masks = masks_.data();
    }
    haveframe_ = true;
    if (minimised_) {
        stale_ = true; // nothing is drawn that nobody can see
        return;
    }
    upload();
    draw();
}

void sdlhost::screenshot()
{
    if (!haveframe_) {
        return;
    }
    const std::string dir = cfg_.screenshotdir.empty() ? defaultshotdir() : cfg_.screenshotdir;
    const bool big = fourbythree(cfg_.screenshotsize, cfg_.aspect);
    if (const std::string file = savescreenshot(dir, pixels_.data(), dac_.data(), big); !file.empty()) {
        std::printf("Screenshot saved: %s\n", file.c_str());
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "%s: cannot write a screenshot in %s\n", cfg_.name.c_str(), dir.c_str());
    }
}

// The kept frame into the picture texture.
void sdlhost::upload()
{
    void* texels = nullptr;
    int pitch = 0;
    if (!haveframe_ || SDL_LockTexture(picture_, nullptr, &texels, &pitch) != 0) {
        return;
    }
    buildpalette(dac_.data(), argb_.data());
    convert(pixels_.data(), argb_.data(), cursor_, static_cast<std::uint32_t*>(texels),
            pitch / static_cast<int>(sizeof(std::uint32_t)));
    SDL_UnlockTexture(picture_);
}

// The picture's place in the renderer's output, in output pixels (more than
// window points on a high-density display).
rect sdlhost::pictureview() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return viewport(w, h, cfg_.aspect);
}

// A window point (mouse events) as an output pixel.
point sdlhost::topixels(int wx, int wy) const
{
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return sdl::topixels({wx, wy}, {ww, wh}, {ow, oh});
}

void sdlhost::draw()
{
    const rect view = pictureview();
    if (cfg_.scaling == filter::sharp && SDL_RenderTargetSupported(renderer_)) {
        drawsharp(view);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst{view.x, view.y, view.w, view.h};
    SDL_SetTextureScaleMode(picture_, scalemode(cfg_.scaling));
    SDL_RenderCopy(renderer_, picture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

// Nearest neighbour up to whole multiples, then smoothed to the viewport:
// even pixels without the shimmer of uneven nearest-neighbour steps.
void sdlhost::drawsharp(const rect& view)
{
    const point f = sharpfactors(view, maxfactor_);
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
