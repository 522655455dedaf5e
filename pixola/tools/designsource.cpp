/*
 * Formats BASIC statements as strings and sends them over one channel to a replacement file. The
 * formatters only return text; source_file writes it and counts the bytes, and finish() checks
 * that count before the new file takes its name. When a write or finish() throws, the caller must
 * call discard(), as designscreen does.
 */
#include "pixola/tools/designsource.h"

#include "platform/services/files.h"
#include "platform/services/runtime.h"

namespace pixola {

namespace {

constexpr int channel = 1;

std::string num(i16 n) { return numtext(n) + " "; }

} // namespace

namespace basic {

std::string string_expr(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') {
            // Closes the literal, adds the quote and opens another: a"b becomes "a"+CHR$(34)+"b".
            out += "\"+CHR$(34)+\"";
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string textline(i16 row, i16 column, std::string_view text)
{
    return "gprt " + num(row) + "," + num(column) + "," + string_expr(text);
}

std::string box_line(i16 x0, i16 y0, i16 x1, i16 y1)
{
    return "rectangle " + num(x0) + "," + num(y0) + "," + num(x1) + "," + num(y1) + ",fc,bc,1";
}

std::string bound_line(i16 last) { return "bn=" + num(last); }

std::string region_line(i16 i, const region& r)
{
    std::string des(r.des.begin(), r.des.end());
    for (char& c : des) {
        if (c == '\0') {
            c = ' ';
        }
    }
    // The subscript shared by all five assignments; i = 3 gives "( 3 )=".
    const std::string at = "(" + num(i) + ")=";
    return "x0" + at + num(r.x0) + ":y0" + at + num(r.y0) + ":x1" + at + num(r.x1) + ":y1" + at + num(r.y1) +
           ":des$" + at + string_expr(des);
}

} // namespace basic

source_file::source_file(std::string_view name) : made_(filecreatereplacement(name, channel)) {}

void source_file::line(std::string_view text)
{
    fileprint(channel, text);
    // The 2 counts the line's carriage return and line feed.
    written_ += static_cast<std::int64_t>(text.size()) + 2;
}

void source_file::finish()
{
    // The lines wait in the channel's buffer; its length shows a write the
    // host would lose when the file is closed.
    if (filebytes(channel) != written_) {
        throw diskfull(made_);
    }
    // Closing comes first, so the buffered lines are written before the file is renamed.
    fileclose(channel);
    filereplace(made_);
}

void source_file::discard()
{
    fileclose(channel);
    filediscard(made_);
}

} // namespace pixola
