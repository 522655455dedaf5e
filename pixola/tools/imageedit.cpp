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

constexpr int xor_mode = 3;
constexpr int white = 255;
constexpr int left_button = 1, right_button = 2;
constexpr int area_width = 256, area_height = 192; // the enlarged picture's room
constexpr int grid_row = 8, undo_row = 16;         // the buttons' rows end there

// Pixel byte n of an imageblock, counted after its two header elements.
std::size_t element(std::size_t n) { return 2 + n / 2; }

u8 pixel_byte(std::span<const i16> block, std::size_t n)
{
    if (element(n) >= block.size()) {
        return 0;
    }
    const auto word = static_cast<u16>(block[element(n)]);
    return static_cast<u8>(n % 2 ? word >> 8 : word & 0xFF);
}

void set_pixel_byte(std::span<i16> block, std::size_t n, u8 b)
{
    if (element(n) >= block.size()) {
        return;
    }
    auto word = static_cast<u16>(block[element(n)]);
    word = n % 2 ? static_cast<u16>((word & 0x00FF) | (b << 8)) : static_cast<u16>((word & 0xFF00) | b);
    block[element(n)] = static_cast<i16>(word);
}

enum class preview_kind { single, tiled8, tiled16, untileable };

struct editor {
    std::span<i16> image;
    std::span<const i16> backup;
    int w = 0, h = 0;
    int cell_width = 0, cell_height = 0; // one enlarged cell
    int ax = 0, preview_y = 24;          // the preview's top-left pixel
    preview_kind preview = preview_kind::single;
    bool grid = false;
    // Nothing was drawn since the last UNDO.
    bool undone = false;
    // The cell painted last, while nothing else has been drawn since: a
    // button held on it would paint the same pixels again at every reading.
    int last_cell = -1;
    palbox box = editorbox();
    i16 lc = 0, rc = 0;

    bool on_picture(int x, int y) const { return x < cell_width * w && y < cell_height * h; }
    // Inside the preview, its first row and column left out; a picture one
    // pixel wide or high would have none, so its one column or row counts.
    static bool within(int p, int start, int size)
    {
        return size == 1 ? p == start : start < p && p < start + size;
    }
    bool on_preview(int x, int y) const { return within(x, ax, w) && within(y, preview_y, h); }
    bool on_colour(int x, int y) const
    {
        return box.x0 <= x && x < box.x0 + box.cols * box.cellw && box.y0 <= y &&
               y < box.y0 + box.rows * box.cellh;
    }
    int colour_at(int x, int y) const
    {
        return (y - box.y0) / box.cellh * box.cols + (x - box.x0) / box.cellw;
    }
    // The preview's copies of picture pixel (0, 0): a tile every step pixels, count x count of them.
    int tile_step() const { return preview == preview_kind::tiled8 ? 8 : 16; }
    int tile_count() const { return preview == preview_kind::tiled8 ? 6 : 3; }
};

editor layout(std::span<i16> image, std::span<const i16> backup)
{
    editor e;
    e.image = image;
    e.backup = backup;
    e.w = static_cast<u16>(image[0]) / 8;
    e.h = static_cast<u16>(image[1]);
    e.cell_width = area_width / e.w;
    e.cell_height = area_height / e.h;
    if (e.w > 16 || e.h > 16 || e.w != e.h) {
        e.ax = 288 - e.w / 2;
    } else {
        e.ax = 264;
        e.preview = e.w == 8    ? preview_kind::tiled8
                    : e.w == 16 ? preview_kind::tiled16
                                : preview_kind::untileable;
    }
    e.grid = e.w < 32 && e.h < 32;
    e.lc = getfgd();
    e.rc = getbkg();
    return e;
}

void fill_cell(const editor& e, int u, int v, int colour)
{
    rectangle(e.cell_width * u, e.cell_height * v, e.cell_width * u + e.cell_width - 1,
              e.cell_height * v + e.cell_height - 1, colour, 0, stylefilled);
}

// The grid lies on the last pixel row and column of every cell, in exclusive
// or: drawing it again takes it away.
void draw_grid(const editor& e)
{
    mousehide();
    setwmode(xor_mode);
    for (int r = 0; r < e.h; ++r) {
        const int y = e.cell_height * r + e.cell_height - 1;
        drawline(0, static_cast<i16>(y), static_cast<i16>(e.cell_width * e.w - 1), static_cast<i16>(y),
                 white);
    }
    for (int k = 0; k < e.w; ++k) {
        const int x = e.cell_width * k + e.cell_width - 1;
        drawline(static_cast<i16>(x), 0, static_cast<i16>(x), static_cast<i16>(e.cell_height * e.h - 1),
                 white);
    }
    setwmode(0);
    mouseshow();
}

void draw_cells(const editor& e)
{
    for (int v = 0; v < e.h; ++v) {
        for (int u = 0; u < e.w; ++u) {
            fill_cell(e, u, v, getimgpixel(static_cast<i16>(u), static_cast<i16>(v), e.image));
        }
    }
    if (e.grid) {
        draw_grid(e);
    }
}

void draw_preview(const editor& e)
{
    if (e.preview == preview_kind::single) {
        pastimage(e.ax, e.preview_y, e.image, 0);
        return;
    }
    if (e.preview == preview_kind::untileable) {
        beep();
        return;
    }
    for (int i = 0; i < e.tile_count(); ++i) {
        for (int j = 0; j < e.tile_count(); ++j) {
            pastimage(e.ax + e.tile_step() * i, e.preview_y + e.tile_step() * j, e.image, 0);
        }
    }
}

// A preview pixel past the screen's edge is left out: plot would move it
// onto the edge, over the pixel shown there.
void plot_preview(int x, int y, int colour)
{
    if (x >= 0 && x < machine::screenwidth && y >= 0 && y < machine::screenheight) {
        plot(static_cast<i16>(x), static_cast<i16>(y), static_cast<i16>(colour));
    }
}

void paint(const editor& e, int u, int v, i16 n)
{
    mousehide();
    set_pixel_byte(e.image, static_cast<std::size_t>(e.w) * v + u, static_cast<u8>(n));
    if (e.preview == preview_kind::single) {
        plot_preview(e.ax + u, e.preview_y + v, n);
    } else if (e.preview != preview_kind::untileable) {
        for (int i = 0; i < e.tile_count(); ++i) {
            for (int j = 0; j < e.tile_count(); ++j) {
                plot_preview(e.ax + e.tile_step() * i + u, e.preview_y + e.tile_step() * j + v, n);
            }
        }
    }
    fill_cell(e, u, v, n);
    if (e.grid) {
        // The cell's own stretch of the grid, short of its corner, which the
        // grid inverts twice. A cell one pixel wide or high has no stretch
        // on that side.
        setwmode(xor_mode);
        const int right = e.cell_width * u + e.cell_width - 1, bottom = e.cell_height * v + e.cell_height - 1;
        if (e.cell_height >= 2) {
            drawline(static_cast<i16>(right), static_cast<i16>(e.cell_height * v), static_cast<i16>(right),
                     static_cast<i16>(bottom - 1), white);
        }
        if (e.cell_width >= 2) {
            drawline(static_cast<i16>(e.cell_width * u), static_cast<i16>(bottom),
                     static_cast<i16>(right - 1), static_cast<i16>(bottom), white);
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
    if (e.undone && e.preview != preview_kind::untileable) {
        return;
    }
    mousehide();
    if (!e.undone) {
        e.grid = true;
        const auto count = static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h);
        for (std::size_t n = 0; n < count; ++n) {
            set_pixel_byte(e.image, n, pixel_byte(e.backup, n));
        }
        draw_cells(e);
        e.undone = true;
    }
    draw_preview(e);
    mouseshow();
}

void pick_colour(editor& e, int button, int x, int y)
{
    const auto colour = static_cast<i16>(e.colour_at(x, y));
    i16& picked = button == left_button ? e.lc : e.rc;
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
    rectangle(e.ax - 1, e.preview_y - 1, e.ax + e.w, e.preview_y + e.h, white, 0, styleoutline);
    const auto right = static_cast<i16>(e.cell_width * e.w), bottom = static_cast<i16>(e.cell_height * e.h);
    drawline(right, 0, right, bottom, white);
    drawline(static_cast<i16>(right + 1), 0, static_cast<i16>(right + 1), static_cast<i16>(bottom + 1),
             white);
    drawline(0, bottom, right, bottom, white);
    drawline(0, static_cast<i16>(bottom + 1), right, static_cast<i16>(bottom + 1), white);
    draw_cells(e);
    draw_preview(e);
    mouseshow();
}

// A click off the enlarged picture; true when it ends the editing.
bool click(editor& e, int button, int x, int y, i16& accepted)
{
    const bool besidepicture = x > e.cell_width * e.w;
    if (besidepicture && y < grid_row) {
        draw_grid(e);
        mousewaitup();
        e.grid = !e.grid;
        e.undone = false;
    } else if (besidepicture && y < undo_row && button == left_button) {
        undo(e);
    } else if (e.on_preview(x, y)) {
        accepted = button == left_button ? -1 : 0;
        return true;
    } else if (e.on_colour(x, y)) {
        pick_colour(e, button, x, y);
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
    if (w < 1 || w > area_width || h < 1 || h > area_height) {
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
            if (e.on_picture(x, y)) {
                if (b == left_button || b == right_button) {
                    const int u = x / e.cell_width, v = y / e.cell_height;
                    const i16 n = b == left_button ? e.lc : e.rc;
                    const bool same = v * e.w + u == e.last_cell &&
                                      getimgpixel(static_cast<i16>(u), static_cast<i16>(v), e.image) == n;
                    if (!same) {
                        e.undone = false;
                        paint(e, u, v, n);
                        e.last_cell = v * e.w + u;
                    }
                }
            } else if (b == left_button || b == right_button) {
                e.last_cell = -1;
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
