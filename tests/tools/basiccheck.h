// Reads back the BASIC source the screen designer writes: each line must be
// one of its statement forms, with every string literal closed, and the
// lines must come in the file's order. The numbers and string values found
// come back, so that a test can say what a line holds.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pixola::test::basic_check {

enum class form { dim, colours, text, box, bound, redim, region };

struct statement {
    form what;
    std::vector<int> numbers;         // in the order they stand
    std::vector<std::string> strings; // each string expression's value
};

class reader {
public:
    explicit reader(std::string_view s) : s_(s) {}

    bool word(std::string_view w)
    {
        if (s_.substr(at_).starts_with(w)) {
            at_ += w.size();
            return true;
        }
        return false;
    }

    // A number as the run time prints it: a sign place, digits, one blank.
    bool number(std::vector<int>& out)
    {
        if (at_ >= s_.size() || (s_[at_] != ' ' && s_[at_] != '-')) {
            return false;
        }
        const bool negative = s_[at_++] == '-';
        const auto first = at_;
        int v = 0;
        while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) {
            v = v * 10 + (s_[at_++] - '0');
        }
        const auto digits = at_ - first;
        if (digits == 0 || (digits > 1 && s_[first] == '0') || (negative && v == 0) || !word(" ")) {
            return false;
        }
        out.push_back(negative ? -v : v);
        return true;
    }

    // Literals, each closed on its line, joined by +CHR$(34)+.
    bool string(std::vector<std::string>& out)
    {
        std::string value;
        for (;;) {
            if (!word("\"")) {
                return false;
            }
            const auto close = s_.find('"', at_);
            if (close == std::string_view::npos) {
                return false;
            }
            value += s_.substr(at_, close - at_);
            at_ = close + 1;
            if (!word("+CHR$(34)+")) {
                break;
            }
            value += '"';
        }
        out.push_back(value);
        return true;
    }

    bool ended() const { return at_ == s_.size(); }

private:
    std::string_view s_;
    std::size_t at_ = 0;
};

inline bool text_form(reader& r, statement& st)
{
    return r.word("gprt ") && r.number(st.numbers) && r.word(",") && r.number(st.numbers) && r.word(",") &&
           r.string(st.strings);
}

inline bool box_form(reader& r, statement& st)
{
    return r.word("rectangle ") && r.number(st.numbers) && r.word(",") && r.number(st.numbers) &&
           r.word(",") && r.number(st.numbers) && r.word(",") && r.number(st.numbers) && r.word(",fc,bc,1");
}

// x0(i)=..:y0(i)=..:x1(i)=..:y1(i)=..:des$(i)="..": numbers i, x0, i, y0, ...
inline bool region_form(reader& r, statement& st)
{
    for (const char* name : {"x0(", ":y0(", ":x1(", ":y1("}) {
        if (!(r.word(name) && r.number(st.numbers) && r.word(")=") && r.number(st.numbers))) {
            return false;
        }
    }
    return r.word(":des$(") && r.number(st.numbers) && r.word(")=") && r.string(st.strings);
}

// The one form the line has, or nothing.
inline std::optional<statement> parse(std::string_view line)
{
    struct candidate {
        form what;
        bool (*match)(reader&, statement&);
    };
    const candidate forms[] = {
        {form::dim, [](reader& r, statement&) { return r.word("dim ff as fillinfo"); }},
        {form::colours, [](reader& r, statement&) { return r.word("fc=getfgd:bc=getbkg"); }},
        {form::text, text_form},
        {form::box, box_form},
        {form::bound, [](reader& r, statement& st) { return r.word("bn=") && r.number(st.numbers); }},
        {form::redim,
         [](reader& r, statement&) { return r.word("redim x0(bn),y0(bn),x1(bn),y1(bn),des$(bn)"); }},
        {form::region, region_form},
    };
    std::optional<statement> found;
    for (const candidate& c : forms) {
        reader r(line);
        statement st{c.what, {}, {}};
        if (c.match(r, st) && r.ended()) {
            if (found) {
                return std::nullopt;
            }
            found = st;
        }
    }
    return found;
}

struct verdict {
    std::vector<statement> lines;
    std::string fault; // empty when the file is sound
};

// The whole file: lines ended by CR LF with no other control bytes, each
// of one form, in the designer's order: the two header lines, texts,
// boxes, the bound line, the redim line, then one region line for each
// element 0 to the bound (one for element 0 when the bound is -1).
inline verdict check(std::string_view file)
{
    verdict v;
    std::size_t n = 0;
    const auto fail = [&v, &n](const std::string& why) {
        v.fault = "line " + std::to_string(n + 1) + ": " + why;
        return v;
    };
    for (std::size_t at = 0; at < file.size(); at += 2, ++n) {
        const auto end = file.find("\r\n", at);
        if (end == std::string_view::npos) {
            return fail("not ended by CR LF");
        }
        const auto line = file.substr(at, end - at);
        for (char c : line) {
            if (static_cast<unsigned char>(c) < 32) {
                return fail("control byte " + std::to_string(static_cast<unsigned char>(c)));
            }
        }
        const auto st = parse(line);
        if (!st) {
            return fail("no statement form: " + std::string(line));
        }
        v.lines.push_back(*st);
        at = end;
    }
    const auto& lines = v.lines;
    n = 0;
    const auto take = [&lines, &n](form f) {
        if (n < lines.size() && lines[n].what == f) {
            ++n;
            return true;
        }
        return false;
    };
    if (!take(form::dim) || !take(form::colours)) {
        return fail("the header lines are missing");
    }
    while (take(form::text)) {
    }
    while (take(form::box)) {
    }
    if (!take(form::bound) || !take(form::redim)) {
        return fail("the bound and redim lines are missing");
    }
    const int last = std::max(lines[n - 2].numbers[0], 0);
    for (int i = 0; i <= last; ++i, ++n) {
        if (n == lines.size() || lines[n].what != form::region) {
            return fail("region line " + std::to_string(i) + " is missing");
        }
        const auto& k = lines[n].numbers;
        if (k[0] != i || k[2] != i || k[4] != i || k[6] != i || k[8] != i) {
            return fail("a region line for another element");
        }
    }
    if (n != lines.size()) {
        return fail("lines after the region section");
    }
    return v;
}

} // namespace pixola::test::basic_check
