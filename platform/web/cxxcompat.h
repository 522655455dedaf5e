// What the browser toolchain's C++ library (libc++ 14) lacks of C++20 and
// the sources use: std::bit_cast, std::ranges::is_sorted, and the floating-point overloads of
// <charconv> that the headless script reader and its trace use (filled in
// through the C library, with the same results for the forms those callers
// read and write). Force-included in the browser build only (cmake/web.cmake).
#pragma once

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
#endif

namespace ranges {
template <class Range, class Less>
constexpr bool is_sorted(Range&& r, Less less)
{
    return std::is_sorted(std::begin(r), std::end(r), less);
}
} // namespace ranges

// A decimal number: an optional '-', digits with an optional point and
// exponent, or inf / nan. No blank, '+' or hexadecimal, as from_chars has it.
inline from_chars_result from_chars(const char* first, const char* last, double& value)
{
    const char* p = first + (first != last && *first == '-');
    const bool number = p != last && ((*p >= '0' && *p <= '9') || *p == '.' || *p == 'i' || *p == 'I' ||
                                      *p == 'n' || *p == 'N');
    if (!number) {
        return {first, errc::invalid_argument};
    }
    string text(first, last);
    const size_t digitsat = static_cast<size_t>(p - first);
    if (text.size() > digitsat + 1 && text[digitsat] == '0' && (text[digitsat + 1] | 0x20) == 'x') {
        text.resize(digitsat + 1); // only the 0 of "0x" is a number here
    }
    errno = 0;
    char* end = nullptr;
    const double v = strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) {
        return {stop, errc::result_out_of_range};
    }
    value = v;
    return {stop, errc{}};
}

// The shortest text that reads back as value, fixed or scientific, whichever
// is shorter (fixed on a tie).
inline to_chars_result to_chars(char* first, char* last, float value)
{
    string out;
    if (isnan(value)) {
        out = signbit(value) ? "-nan" : "nan";
    } else if (isinf(value)) {
        out = value < 0 ? "-inf" : "inf";
    } else {
        char sci[32];
        for (int digits = 1; digits <= 9; ++digits) {
            snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
            if (strtof(sci, nullptr) == value) {
                break;
            }
        }
        const char* e = strchr(sci, 'e');
        const int exp = atoi(e + 1);
        const bool negative = sci[0] == '-';
        string mantissa;
        for (const char* c = sci + negative; c < e; ++c) {
            if (*c != '.') {
                mantissa += *c;
            }
        }
        string fixed = negative ? "-" : "";
        if (exp >= 0) {
            const size_t whole = static_cast<size_t>(exp) + 1;
            fixed += mantissa.substr(0, whole);
            if (mantissa.size() < whole) {
                fixed.append(whole - mantissa.size(), '0');
            } else if (mantissa.size() > whole) {
                fixed += "." + mantissa.substr(whole);
            }
        } else {
            fixed += "0." + string(static_cast<size_t>(-exp - 1), '0') + mantissa;
        }
        out = fixed.size() <= strlen(sci) ? fixed : string(sci);
    }
    if (out.size() > static_cast<size_t>(last - first)) {
        return {last, errc::value_too_large};
    }
    memcpy(first, out.data(), out.size());
    return {first + out.size(), errc{}};
}

} // namespace std

#endif
