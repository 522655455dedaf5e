// First steps: pixels, lines and the write modes. Copy (mode 0) stores the
// colour, exclusive or (mode 3) draws and, drawn again, erases, AND and OR
// (modes 1, 2) mix with what is there, and mode 8 takes its colours from a
// pattern. Any key ends the program.
#include <pixola/pixola.h>
#include <platform/sdl/start.h>

using namespace pixola;

namespace {

void pixels()
{
    for (i16 x = 0; x < 320; x += 4) { // a dotted rainbow along the top
        plot(x, 4, static_cast<i16>(32 + x / 4 % 72));
    }
    for (i16 i = 0; i < 400; ++i) { // and a scatter of stars below it
        plot(rndint(320), static_cast<i16>(10 + rndint(40)), 15);
    }
}

void lines()
{
    for (i16 i = 0; i <= 16; ++i) { // a fan from the bottom-left corner
        drawline(0, 199, static_cast<i16>(i * 9), 60, static_cast<i16>(32 + i));
    }
    drawline(150, 60, 150, 199, 15); // a column and a row
    drawline(0, 130, 150, 130, 15);
}

void write_modes()
{
    setwmode(0);
    for (i16 y = 60; y < 140; ++y) { // mode 0: a plain block of yellow, 14
        drawline(170, y, 310, y, 14);
    }
    setwmode(3); // exclusive or: a cross over the block and the sky
    drawline(160, 55, 319, 105, 15);
    drawline(160, 105, 319, 55, 15);
    drawline(200, 50, 280, 50, 12); // drawn twice: gone again
    drawline(200, 50, 280, 50, 12);
    setwmode(1); // AND with 11 keeps the bits 14 and 11 share: green, 10
    for (i16 y = 110; y < 140; ++y) {
        drawline(170, y, 310, y, 11);
    }
    setwmode(2); // OR with 1 sets the low bit: 10 becomes 11
    drawline(170, 125, 310, 125, 1);
    setwmode(8); // a checkerboard of the foreground and background colours
    setfgd(14);
    setbkg(1);
    for (i16 y = 150; y < 190; ++y) {
        drawline(170, y, 310, y, 0);
    }
    setwmode(0);
}

} // namespace

int main(int argc, char** argv)
{
    return sdl::runprogram(argc, argv, "First steps", [] {
        pixels();
        lines();
        write_modes();
        getkey();
    });
}
