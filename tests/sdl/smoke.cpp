// The windowed backend end to end, driven by smoke.sh under a virtual X
// server:
//   sdl_smoke run                 opens the window over the real run-time
//                                 services, shows a known picture, reads
//                                 the injected keys and mouse button, sounds
//                                 tone(1200, 2), then a string of nine
//                                 notes, and waits for the window
//                                 to close
//   sdl_smoke checkshot FILE      the window's screenshot (binary PPM) shows
//                                 that picture
//   sdl_smoke checkcursor FILE    and later the mouse driver's cursor over it
//   sdl_smoke checksound FILE     the disk-audio file (48 kHz mono S16)
//                                 holds about 0.11 s of a 1200 Hz square wave,
//                                 then nine notes of 14.7 ms with no gap
// Each prints what it found and ends with status 0 when it was right.
#include "platform/sdl/sdlbackend.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "platform/services/sound.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace pixola;

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The picture: red on the left, green on the right, the lower left quarter
// light blue; intensities chosen so that widening them to 8 bits shows.
void draw_pattern()
{
    machine::dacwrite(1, 63, 0, 0);   // 255, 0, 0
    machine::dacwrite(2, 0, 40, 0);   // 0, 162, 0
    machine::dacwrite(3, 21, 42, 63); // 85, 170, 255
    std::uint8_t* fb = machine::framebuffer();
    for (int y = 0; y < machine::screenheight; ++y) {
        for (int x = 0; x < machine::screenwidth; ++x) {
            fb[y * machine::screenwidth + x] = x >= 160 ? 2 : y >= 100 ? 3 : 1;
        }
    }
}

std::string visible(const std::string& keys)
{
    std::string out;
    for (unsigned char c : keys) {
        out += std::to_string(c) + " ";
    }
    return out;
}

// Shows a 16 x 16 black cursor, waits for the left button and reports where
// the driver saw it. The frame buffer under the cursor must stay as drawn.
void point_at()
{
    std::array<std::uint16_t, 32> masks{}; // screen mask 0, cursor mask 0: colour 0
    machine::mouseregs r;
    r.ax = 9;
    r.masks = masks.data();
    machine::mousedriver(r);
    r = {};
    r.ax = 1;
    machine::mousedriver(r);
    do {
        sleepuntil(timermicros() + 10000);
        r = {};
        r.ax = 3;
        machine::mousedriver(r);
    } while ((r.bx & 1) == 0);
    say("mouse " + std::to_string(r.cx) + " " + std::to_string(r.dx));
    sleepuntil(timermicros() + 300000);
    const bool kept = pointcolour(r.cx / 2 + 5, r.dx + 5) == 2;
    say(kept ? "cursor shown" : "cursor drawn into the frame buffer");
}

double cpu_seconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int run()
{
    host::use(sdl::make(sdl::config{}));
    double cpustart = 0;
    std::int64_t wallstart = 0;
    try {
        if (!setgraphics()) {
            say("no window");
            return 1;
        }
        draw_pattern();
        sleepuntil(timermicros() + 300000); // a frame or more is presented
        say("ready");
        // xdotool key a shift+a Left ctrl+a Return F1
        const std::string want{'a', 'A', '\0', 75, 1, 13, '\0', 59};
        std::string got;
        while (got.size() < want.size()) {
            got += getkey();
        }
        say(got == want ? "keys ok" : "keys wrong: " + visible(got));
        point_at();
        tone(1200, 2);
        sleepuntil(timermicros() + 300000);
        // Nine notes of 1/64 at tempo 255 follow each other with no gap
        // beyond each note's silent eighth.
        playnotes("T255L64CGBCGBCGB");
        sleepuntil(timermicros() + 600000); // the tones play out into the file
        say("played");
        cpustart = cpu_seconds();
        wallstart = host::current().nowus();
        for (;;) {
            getkey();
        }
    } catch (const host::quit& q) {
        if (wallstart != 0) {
            // Not timermicros: as a poll point it would end the run again.
            const double wall = static_cast<double>(host::current().nowus() - wallstart) / 1e6;
            const double cpu = cpu_seconds() - cpustart;
            say((cpu < 0.5 * wall ? "idle ok: " : "busy while waiting: ") + std::to_string(cpu) +
                " s of cpu in " + std::to_string(wall) + " s");
        }
        say("quit " + std::to_string(q.status));
        host::trace().onexit(q.status);
        return q.status;
    }
}

bool near(const unsigned char* px, int r, int g, int b)
{
    return std::abs(px[0] - r) <= 2 && std::abs(px[1] - g) <= 2 && std::abs(px[2] - b) <= 2;
}

struct probe {
    int x, y, r, g, b;
};

// 4:3 fills the whole 960 x 720 window: pixel row 100 lands at y 360.
constexpr probe picture[] = {
    {2, 2, 255, 0, 0},        {240, 180, 255, 0, 0},  {477, 357, 255, 0, 0},
    {720, 180, 0, 162, 0},    {957, 717, 0, 162, 0},  {483, 2, 0, 162, 0},
    {240, 540, 85, 170, 255}, {2, 717, 85, 170, 255}, {240, 363, 85, 170, 255},
};
// The black cursor over pixels 160..175 x 100..115, the window's 480..527 x 360..417.
constexpr probe cursor[] = {
    {484, 364, 0, 0, 0},   {523, 413, 0, 0, 0},   {500, 390, 0, 0, 0},   {474, 390, 85, 170, 255},
    {533, 390, 0, 162, 0}, {500, 424, 0, 162, 0}, {500, 354, 0, 162, 0},
};

// Compares a binary PPM screenshot of the window with the probes.
int checkshot(const char* path, std::span<const probe> probes)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, maxval = 0;
    in >> magic >> w >> h >> maxval;
    in.get();
    std::vector<unsigned char> rgb(static_cast<std::size_t>(std::max(0, w * h * 3)));
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    if (magic != "P6" || maxval != 255 || !in || w != 960 || h != 720) {
        say("screenshot unreadable or not 960 x 720 x 8 bits: " + magic + " " + std::to_string(w) + " x " +
            std::to_string(h) + " max " + std::to_string(maxval));
        return 1;
    }
    int bad = 0;
    for (const probe& p : probes) {
        const unsigned char* px = &rgb[static_cast<std::size_t>((p.y * w + p.x) * 3)];
        if (!near(px, p.r, p.g, p.b)) {
            say("pixel " + std::to_string(p.x) + "," + std::to_string(p.y) + " is " + std::to_string(px[0]) +
                " " + std::to_string(px[1]) + " " + std::to_string(px[2]));
            ++bad;
        }
    }
    say(bad == 0 ? "screenshot ok" : "screenshot wrong");
    return bad == 0 ? 0 : 1;
}

// One burst of sound: where it starts and ends, and its longest quiet run.
struct burst {
    std::size_t first, last, quiet;
};

std::vector<burst> bursts(const std::vector<std::int16_t>& s, int peak)
{
    const auto loud = [peak](std::int16_t v) { return std::abs(int{v}) > peak / 10; };
    constexpr std::size_t apart = 48000 / 20; // 50 ms of quiet separates two bursts
    std::vector<burst> out;
    std::size_t quiet = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!loud(s[i])) {
            ++quiet;
            continue;
        }
        if (out.empty() || quiet >= apart) {
            out.push_back({i, i, 0});
        } else {
            out.back().quiet = std::max(out.back().quiet, quiet);
        }
        out.back().last = i + 1;
        quiet = 0;
    }
    return out;
}

int checksound(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> s(bytes.size() / 2);
    std::copy_n(bytes.data(), s.size() * 2, reinterpret_cast<char*>(s.data()));
    int peak = 0;
    for (auto v : s) {
        peak = std::max(peak, std::abs(int{v}));
    }
    const auto found = bursts(s, peak);
    if (peak == 0 || found.size() != 2) {
        say("sound wrong: " + std::to_string(found.size()) + " bursts in " + std::to_string(s.size()) +
            " samples, a tone and a note string expected");
        return 1;
    }
    // The first burst is the tone, the second the notes.
    const burst& tone = found[0];
    int crossings = 0;
    for (std::size_t i = tone.first + 1; i < tone.last; ++i) {
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    }
    const double seconds = static_cast<double>(tone.last - tone.first) / 48000.0;
    const double hz = crossings / 2.0 / seconds;
    const double dbfs = 20.0 * std::log10(peak / 32768.0);
    const bool toneok =
        seconds > 0.10 && seconds < 0.12 && hz > 1180 && hz < 1220 && dbfs > -13 && dbfs < -11;
    say((toneok ? "sound ok: " : "sound wrong: ") + std::to_string(seconds) + " s at " + std::to_string(hz) +
        " Hz, peak " + std::to_string(dbfs) + " dBFS");
    const burst& notes = found[1];
    const double notesms = static_cast<double>(notes.last - notes.first) / 48.0;
    const double notesgapms = static_cast<double>(notes.quiet) / 48.0;
    // The silent eighth between two notes, inside the fades, is about 0.7 ms
    // below a tenth of the level; a note that lost its start would show more.
    const bool notesok = notesms > 125 && notesms < 140 && notesgapms < 1.2;
    say((notesok ? "notes ok: " : "notes wrong: ") + std::to_string(notesms) + " ms, longest quiet " +
        std::to_string(notesgapms) + " ms");
    const bool ok = toneok && notesok;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "run") {
        return run();
    }
    if (mode == "checkshot" && argc > 2) {
        return checkshot(argv[2], picture);
    }
    if (mode == "checkcursor" && argc > 2) {
        return checkshot(argv[2], cursor);
    }
    if (mode == "checksound" && argc > 2) {
        return checksound(argv[2]);
    }
    std::fprintf(stderr,
                 "usage: sdl_smoke run | checkshot FILE.ppm | checkcursor FILE.ppm | checksound FILE.raw\n");
    return 2;
}
