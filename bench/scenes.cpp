#include "bench/scenes.h"

#include "game/skyplink.h"
#include "game/stages.h"
#include "pixola/core/gfxstate.h"
#include "pixola/routines/pcx.h"
#include "platform/headless/headless.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/runtime.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

namespace benchscenes {

picture maze()
{
    picture p;
    p.fill(wall);
    constexpr int cw = width / 2, ch = height / 2;
    std::vector<bool> seen(cw * ch, false);
    std::vector<std::pair<int, int>> path{{0, 0}};
    std::mt19937 rng(12345);
    seen[0] = true;
    p[0] = 0;
    while (!path.empty()) {
        const auto [cx, cy] = path.back();
        std::array<std::pair<int, int>, 4> next{};
        int n = 0;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = cx + dx, ny = cy + dy;
            if (nx >= 0 && nx < cw && ny >= 0 && ny < ch && !seen[ny * cw + nx]) {
                next[n++] = {nx, ny};
            }
        }
        if (n == 0) {
            path.pop_back();
            continue;
        }
        const auto [nx, ny] = next[rng() % static_cast<unsigned>(n)];
        seen[ny * cw + nx] = true;
        p[(cy + ny) * width + (cx + nx)] = 0; // the wall between the two cells
        p[2 * ny * width + 2 * nx] = 0;
        path.push_back({nx, ny});
    }
    return p;
}

picture checker()
{
    picture p;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            p[y * width + x] = (x % 2 == 1 && y % 2 == 1) ? wall : 0;
        }
    }
    return p;
}

picture blank()
{
    picture p;
    p.fill(0);
    return p;
}

std::array<std::uint8_t, 256> sprite()
{
    std::array<std::uint8_t, 256> s{};
    for (int i = 0; i < 256; ++i) {
        const int x = i % 16, y = i / 16;
        s[i] = static_cast<std::uint8_t>(x == 0 || y == 0 || x == 15 || y == 15 ? 0 : 1 + (x * y) % 200);
    }
    return s;
}

std::vector<std::pair<int, int>> spriteplaces()
{
    std::mt19937 rng(3);
    std::vector<std::pair<int, int>> places(1000);
    for (auto& [x, y] : places) {
        x = static_cast<int>(rng() % 305);
        y = static_cast<int>(rng() % 185);
    }
    return places;
}

long fanpixels()
{
    long n = 0;
    for (int k = 0; k < fanlines; ++k) n += std::max(fanend(k), height - 1) + 1;
    return n;
}

std::array<std::uint8_t, 256> stretchsource()
{
    // Word k of the image (after width and height) holds pixels 2k and 2k + 1.
    std::array<std::uint8_t, 256> s{};
    for (int k = 0; k < 128; ++k) {
        const int word = ((k + 2) * 37) & 0x7F7F;
        s[2 * k] = static_cast<std::uint8_t>(word & 0xFF);
        s[2 * k + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    return s;
}

namespace {

class quietbackend final : public pixola::host::backend {
public:
    bool opendisplay() override { return true; }
    bool haspointer() const override { return true; }
    double midnightseconds() const override { return 0; }
    std::int64_t nowus() override { return now_; }
    void pump(pixola::host::inputsink&) override { now_ += 1; }
    std::optional<int> quitstatus() override { return std::nullopt; }
    void present(const pixola::host::frameview&) override {}
    void sleepuntil(std::int64_t us) override { now_ = std::max(now_, us); }
    void waitevent(std::int64_t us) override { now_ = std::max(now_, us); }
    void sound(std::int64_t, std::int64_t, int) override {}

private:
    std::int64_t now_ = 0;
};

screen drawgame()
{
    namespace px = pixola;
    px::host::use(px::headless::make(std::make_unique<std::istringstream>(""), nullptr, {}));
    px::setgraphics();
    px::resetgfxstate();
    px::seedrandom(1);
    skyplink::game = skyplink::settings{};
    skyplink::prepare();
    skyplink::roundstart();
    skyplink::placecrosshair();
    screen s;
    std::memcpy(s.pixels.data(), px::machine::framebuffer(), bytes);
    px::machine::dacreadall(s.dac.data());
    return s;
}

} // namespace

void quietmachine()
{
    pixola::host::use(std::make_unique<quietbackend>());
    pixola::setgraphics();
    pixola::resetgfxstate();
}

const screen& gamescreen()
{
    static const screen s = drawgame();
    return s;
}

void showgamescreen()
{
    const screen& s = gamescreen();
    std::memcpy(pixola::machine::framebuffer(), s.pixels.data(), bytes);
    pixola::machine::dacwriteall(s.dac.data());
}

const std::vector<std::uint8_t>& gamepcx()
{
    static const std::vector<std::uint8_t> file = [] {
        showgamescreen();
        std::vector<std::uint8_t> out;
        pixola::savepcxbytes([&](std::span<const pixola::u8> b) { out.insert(out.end(), b.begin(), b.end()); });
        return out;
    }();
    return file;
}

long changed(const std::uint8_t* a, const std::uint8_t* b, int n)
{
    long d = 0;
    for (int i = 0; i < n; ++i) d += a[i] != b[i];
    return d;
}

} // namespace benchscenes
