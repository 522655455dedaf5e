// Keeping the rubber bands and the pointer visible on any picture. The
// library's outlines invert every bit of the colour they cross (c becomes
// c xor 255) and the pointer its low four (c xor 15); on a colour whose
// partner looks the same they vanish. Before a tool runs, the partners of
// the picture's most used colours are given colours that stand out, and
// afterwards the colour table is put back; the picture's own table is the
// one recorded meanwhile.
#pragma once

#include "apps/workbench/history.h"

#include "pixola/devices/palette.h"

#include <optional>

namespace workbench {

class lens {
public:
    void open();
    void close();
    // p with the picture's own colour table while the lens is open.
    picture real(picture p) const;

private:
    std::optional<pixola::palstring> kept_;
};

// The colour table a new picture starts with, made from the standard one
// (which the workbench's patterns draw from): its sixteen text colours and
// the rest up to 247, then a sky ramp from deep blue to the near white of
// 255, which stands out on colour 0, the paper.
pixola::palstring new_palette(const pixola::palstring& standard);

} // namespace workbench
