// The BASIC source the screen designer writes, line by line, and the file
// that takes it. Numbers appear as the run time prints them: a sign place,
// the digits and one blank.
#pragma once

#include "pixola/core/types.h"
#include "pixola/tools/designer.h"
#include "platform/services/files.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pixola {

namespace basic {

constexpr std::string_view dim_line = "dim ff as fillinfo";
constexpr std::string_view colour_line = "fc=getfgd:bc=getbkg";
constexpr std::string_view redim_line = "redim x0(bn),y0(bn),x1(bn),y1(bn),des$(bn)";

// A string expression whose value is text: one literal, or, where text
// holds double quotes, literals joined by CHR$(34), so that no typed
// character can end the literal early.
std::string string_expr(std::string_view text);

std::string textline(i16 row, i16 column, std::string_view text);
std::string box_line(i16 x0, i16 y0, i16 x1, i16 y1);
std::string bound_line(i16 last);
// Element i of the region arrays. Zero bytes of des (the record of an
// empty array) are written as blanks.
std::string region_line(i16 i, const region& r);

} // namespace basic

// Lines on channel 1 into a file beside name, which takes name's place in
// finish() once it is whole; discard() closes and removes it instead, so a
// failed write leaves whatever name held before.
class source_file {
public:
    explicit source_file(std::string_view name);
    source_file(const source_file&) = delete;
    source_file& operator=(const source_file&) = delete;

    // One line, ended by carriage return and line feed.
    void line(std::string_view text);
    void finish();
    void discard();

private:
    replacement made_;
    std::int64_t written_ = 0;
};

} // namespace pixola
