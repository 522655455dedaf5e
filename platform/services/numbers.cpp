// Numbers as the console and the files print them.
#include "platform/services/internal.h"
#include "platform/services/runtime.h"

namespace pixola {

std::string numtext(std::int32_t number)
{
    const auto wide = static_cast<std::int64_t>(number);
    return (wide < 0 ? "-" : " ") + std::to_string(wide < 0 ? -wide : wide);
}

void printnum(std::int32_t number, bool endline) { printtext(numtext(number) + " ", endline); }

namespace {

std::string using_text(std::string_view format, std::initializer_list<std::int32_t> numbers)
{
    std::string out;
    auto next = numbers.begin();
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] != '#') {
            out += format[i++];
            continue;
        }
        const auto start = i;
        while (i < format.size() && format[i] == '#') {
            ++i;
        }
        if (next == numbers.end()) {
            break; // a field with no number left: the print stops there
        }
        const auto width = i - start;
        auto digits = std::to_string(*next++);
        if (digits.size() > width) {
            out += '%'; // the number overflows its field and is printed whole
        } else {
            out.append(width - digits.size(), ' ');
        }
        out += digits;
    }
    return out;
}

} // namespace

void printusing(std::string_view format, std::initializer_list<std::int32_t> numbers)
{
    printtext(using_text(format, numbers), false);
}

} // namespace pixola
