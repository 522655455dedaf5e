#include "pixola/tools/imageedit.h"

#include "pixola/core/gfxstate.h"
#include "pixola/core/image.h"
#include "pixola/core/pixels.h"
#include "pixola/devices/mouse.h"
#include "pixola/routines/rectangle.h"
#include "platform/services/machine.h"
#include "platform/services/runtime.h"
#include "platform/services/sound.h"

#include <cstddef>

namespace pixola {
namespace {

constexpr int xormode = 3;
constexpr int white = 255;
constexpr int leftbutton = 1, rightbutton = 2;
constexpr int areawidth = 256, areaheight = 192; // the enlarged picture's room
constexpr int gridrow = 8, undorow = 16;         // the buttons' rows end there

// Pixel byte n of an imageblock, counted after its two header elements.
std::size_t element(std::size_t n) { return 2 + n / 2; }

u8 pixelbyte(std::span<const i16> block, std::size_t n)
{
    if (element(n) >= block.size()) {
        return 0;
    }
    const auto word = static_cast<u16>(block[element(n)]);
    return static_cast<u8>(n % 2 ? word >> 8 : word & 0xFF);
}

void setpixelbyte(std::span<i16> block, std::size_t n, u8 b)
{
    if (element(n) >= block.size()) {
        return;
    }
    auto word = static_cast<u16>(block[element(n)]);
    word = n % 2 ? static_cast<u16>((word & 0x00FF) | (b << 8)) : static_cast<u16>((word & 0xFF00) | b);
    block[element(n)] = static_cast<i16>(word);
}

enum class previewkind { single, tiled8, tiled16, untileable };

struct editor {
    std::span<i16> image;
    std::span<const i16> backup;
    int w = 0, h = 0;
    int cw = 0, ch = 0;  // one enlarged cell
    int ax = 0, ay = 24; // the preview's top-left pixel
    previewkind preview = previewkind::single;
    bool grid = false;
    // Nothing was drawn since the last UNDO.
    bool undone = false;
    // The cell painted last, while nothing else has been drawn since: a
    // button held on it would paint the same pixels again at every reading.
    int lastcell = -1;
    palbox box = editorbox();
    i16 lc = 0, rc = 0;

    bool onpicture(int x, int y) const { return x < cw * w && y < ch * h; }
    // Inside the preview, its first row and column left out; a picture one
    // pixel wide or high would have none, so its one column or row counts.
    static bool within(int p, int start, int size)
    {
        return size == 1 ? p == start : start < p && p < start + size;
    }
    bool onpreview(int x, int y) const { return within(x, ax, w) && within(y, ay, h); }
    bool oncolour(int x, int y) const
    {
        return box.x0 <= x && x < box.x0 + box.cols * box.cellw && box.y0 <= y &&
               y < box.y0 + box.rows * box.cellh;
    }
    int colourat(int x, int y) const
    {
        return (y - box.y0) / box.cellh * box.cols + (x - box.x0) / box.cellw;
    }
    // The preview's copies of picture pixel (0, 0): a tile every step pixels, count x count of them.
    int tilestep() const { return preview == previewkind::tiled8 ? 8 : 16; }
    int tilecount() const { return preview == previewkind::tiled8 ? 6 : 3; }
};

editor layout(std::span<i16> image, std::span<const i16> backup)
{
    editor e;
    e.image = image;
    e.backup = backup;
    e.w = static_cast<u16>(image[0]) / 8;
    e.h = static_cast<u16>(image[1]);
    e.cw = areawidth / e.w;
    e.ch = areaheight / e.h;
    if (e.w > 16 || e.h > 16 || e.w != e.h) {
        e.ax = 288 - e.w / 2;
    } else {
        e.ax = 264;
        e.preview = e.w == 8    ? previewkind::tiled8
                    : e.w == 16 ? previewkind::tiled16
                                : previewkind::untileable;
    }
    e.grid = e.w < 32 && e.h < 32;
    e.lc = getfgd();
    e.rc = getbkg();
    return e;
}

void fillcell(const editor& e, int u, int v, int colour)
{
    rectangle(e.cw * u, e.ch * v, e.cw * u + e.cw - 1, e.ch * v + e.ch - 1, colour, 0, stylefilled);
}

// The grid lies on the last pixel row and column of every cell, in exclusive
// or: drawing it again takes it away.
void drawgrid(const editor& e)
{
    mousehide();
    setwmode(xormode);
    for (int r = 0; r < e.h; ++r) {
        const int y = e.ch * r + e.ch - 1;
        drawline(0, static_cast<i16>(y), static_cast<i16>(e.cw * e.w - 1), static_cast<i16>(y), white);
    }
    for (int k = 0; k < e.w; ++k) {
        const int x = e.cw * k + e.cw - 1;
        drawline(static_cast<i16>(x), 0, static_cast<i16>(x), static_cast<i16>(e.ch * e.h - 1), white);
    }
    setwmode(0);
    mouseshow();
}

void drawcells(const editor& e)
{
    for (int v = 0; v < e.h; ++v) {
        for (int u = 0; u < e.w; ++u) {
            fillcell(e, u, v, getimgpixel(static_cast<i16>(u), static_cast<i16>(v), e.image));
        }
    }
    if (e.grid) {
        drawgrid(e);
    }
}

void drawpreview(const editor& e)
{
    if (e.preview == previewkind::single) {
        pastimage(e.ax, e.ay, e.image, 0);
        return;
    }
    if (e.preview == previewkind::untileable) {
        beep();
        return;
    }
    for (int i = 0; i < e.tilecount(); ++i) {
        for (int j = 0; j < e.tilecount(); ++j) {
            pastimage(e.ax + e.tilestep() * i, e.ay + e.tilestep() * j, e.image, 0);
        }
    }
}

// A preview pixel past the screen's edge is left out: plot would move it
// onto the edge, over the pixel shown there.
void plotpreview(int x, int y, int colour)
{
    if (x >= 0 && x < machine::screenwidth && y >= 0 && y < machine::screenheight) {
        plot(static_cast<i16>(x), static_cast<i16>(y), static_cast<i16>(colour));
    }
}

void paint(const editor& e, int u, int v, i16 n)
{
    mousehide();
    setpixelbyte(e.image, static_cast<std::size_t>(e.w) * v + u, static_cast<u8>(n));
    if (e.preview == previewkind::single) {
        plotpreview(e.ax + u, e.ay + v, n);
    } else if (e.preview != previewkind::untileable) {
        for (int i = 0; i < e.tilecount(); ++i) {
            for (int j = 0; j < e.tilecount(); ++j) {
                plotpreview(e.ax + e.tilestep() * i + u, e.ay + e.tilestep() * j + v, n);
            }
        }
    }
    fillcell(e, u, v, n);
    if (e.grid) {
        // The cell's own stretch of the grid, short of its corner, which the
        // grid inverts twice. A cell one pixel wide or high has no stretch
        // on that side.
        setwmode(xormode);
        const int right = e.cw * u + e.cw - 1, bottom = e.ch * v + e.ch - 1;
        if (e.ch >= 2) {
            drawline(static_cast<i16>(right), static_cast<i16>(e.ch * v), static_cast<i16>(right),
                     static_cast<i16>(bottom - 1), white);
        }
        if (e.cw >= 2) {
            drawline(static_cast<i16>(e.cw * u), static_cast<i16>(bottom), static_cast<i16>(right - 1),
                     static_cast<i16>(bottom), white);
        }
        setwmode(0);
    }
    mouseshow();
}

// The picture comes straight from backup, not through the screen, which
// cannot hold a picture wider than 64 or taller than 176 pixels at the
// preview's place. A held UNDO is repeated at every reading. Once it is
// done, another one would draw the same pixels again, so it draws nothing
// and the reading loop idles as a bare one does; only the beep of a preview
// without a tiling sounds again, paced by the speaker.
void undo(editor& e)
{
    if (e.undone && e.preview != previewkind::untileable) {
        return;
    }
    mousehide();
    if (!e.undone) {
        e.grid = true;
        const auto count = static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h);
        for (std::size_t n = 0; n < count; ++n) {
            setpixelbyte(e.image, n, pixelbyte(e.backup, n));
        }
        drawcells(e);
        e.undone = true;
    }
    drawpreview(e);
    mouseshow();
}

void pickcolour(editor& e, int button, int x, int y)
{
    const auto colour = static_cast<i16>(e.colourat(x, y));
    i16& picked = button == leftbutton ? e.lc : e.rc;
    if (picked == colour) {
        return; // a held pick would draw the same bars again at every reading
    }
    picked = colour;
    e.undone = false;
    mousehide();
    setfgd(e.lc);
    setbkg(e.rc);
    showcolours(e.box, e.lc, e.rc);
    mouseshow();
}

void setup(editor& e)
{
    mousewaitup();
    setwmode(0);
    clearscreen();
    textpos(1, 35);
    printtext("GRID", false);
    textpos(2, 35);
    printtext("UNDO", false);
    textpos(12, 34);
    printusing("## x ##", {e.w, e.h});
    textpos(1, 1);
    drawpalette(e.box);
    setfgd(e.lc);
    setbkg(e.rc);
    showcolours(e.box, e.lc, e.rc);
    rectangle(e.ax - 1, e.ay - 1, e.ax + e.w, e.ay + e.h, white, 0, styleoutline);
    const auto right = static_cast<i16>(e.cw * e.w), bottom = static_cast<i16>(e.ch * e.h);
    drawline(right, 0, right, bottom, white);
    drawline(static_cast<i16>(right + 1), 0, static_cast<i16>(right + 1), static_cast<i16>(bottom + 1),
             white);
    drawline(0, bottom, right, bottom, white);
    drawline(0, static_cast<i16>(bottom + 1), right, static_cast<i16>(bottom + 1), white);
    drawcells(e);
    drawpreview(e);
    mouseshow();
}

// A click off the enlarged picture; true when it ends the editing.
bool click(editor& e, int button, int x, int y, i16& accepted)
{
    const bool besidepicture = x > e.cw * e.w;
    if (besidepicture && y < gridrow) {
        drawgrid(e);
        mousewaitup();
        e.grid = !e.grid;
        e.undone = false;
    } else if (besidepicture && y < undorow && button == leftbutton) {
        undo(e);
    } else if (e.onpreview(x, y)) {
        accepted = button == leftbutton ? -1 : 0;
        return true;
    } else if (e.oncolour(x, y)) {
        pickcolour(e, button, x, y);
    } else {
        tone(50, 1);
    }
    return false;
}

} // namespace

void editimage(i16& accepted, std::span<i16> image, std::span<const i16> backup)
{
    const int w = image.size() < 2 ? 0 : static_cast<u16>(image[0]) / 8;
    const int h = image.size() < 2 ? 0 : static_cast<u16>(image[1]);
    if (w < 1 || w > areawidth || h < 1 || h > areaheight) {
        accepted = 0;
        beep();
        return;
    }
    if (!machine::mousedriverpresent()) {
        accepted = 0; // no click could ever end the editing
        return;
    }
    editor e = layout(image, backup);
    {
        const gfxguard kept;
        setup(e);
        bool done = false;
        while (!done) {
            i16 b = 0, x = 0, y = 0;
            mousepos(b, x, y);
            if (e.onpicture(x, y)) {
                if (b == leftbutton || b == rightbutton) {
                    const int u = x / e.cw, v = y / e.ch;
                    const i16 n = b == leftbutton ? e.lc : e.rc;
                    const bool same = v * e.w + u == e.lastcell &&
                                      getimgpixel(static_cast<i16>(u), static_cast<i16>(v), e.image) == n;
                    if (!same) {
                        e.undone = false;
                        paint(e, u, v, n);
                        e.lastcell = v * e.w + u;
                    }
                }
            } else if (b == leftbutton || b == rightbutton) {
                e.lastcell = -1;
                done = click(e, b, x, y, accepted);
            }
        }
        mousehide();
    }
    // The colours picked stay the library's current ones.
    setfgd(e.lc);
    setbkg(e.rc);
}

} // namespace pixola
