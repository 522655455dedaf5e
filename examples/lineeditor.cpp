// A tool in a program: the line editor asks for a name in a field of 16
// cells on the console grid (typing overwrites, Ins inserts, the arrows
// move, Enter ends, Esc cancels) and the program answers in large letters.
// The script types a name and presses Enter. Any key ends the program.
#include <pixola/pixola.h>
#include <platform/sdl/start.h>

#include <string>

using namespace pixola;

namespace {

std::string trimmed(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    return sdl::runprogram(argc, argv, "Line editor", [] {
        rectangle(0, 0, 319, 199, 1, 9, styleboth);
        setfgd(15);
        setbkg(1);
        gprt(3, 3, "What is your name?");
        textcolour(14);
        std::string name(16, ' '); // the field keeps its length
        i16 how = 0;
        editline(how, 5, 3, name);
        setfont(0, 2, 3);
        const std::string answer = how == editcancel ? "Goodbye!" : "Hi, " + trimmed(name) + "!";
        for (std::size_t i = 0; i < answer.size() && i < 19; ++i) {
            gchar(static_cast<i16>(16 + 16 * i), 100, static_cast<u8>(answer[i]));
        }
        setfont(0, 1, 1);
        getkey();
    });
}
