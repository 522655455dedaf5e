// A headless test of a program of your own: the drawing of a small program
// runs on the headless backend from a script given as text, on a virtual
// clock and without a window, and the test looks at the pixels, the
// colour table and the program's trace (here its tone). The status is 0
// when every check holds; a check that fails says what it found.
#include <pixola/pixola.h>
#include <platform/headless/headless.h>

#include <cstdio>
#include <memory>
#include <sstream>

using namespace pixola;

namespace {

// The program under test: a flag, then a beep of 440 Hz while it waits.
void program()
{
    rectangle(100, 60, 219, 139, 4, 15, styleboth);
    fillellipse(160, 100, 30, 30, 14, 14, stylefilled, fillinfo{});
    tone(440, 3);
    getkey();
}

int failures = 0;

void check(bool holds, const char* what)
{
    if (!holds) {
        std::printf("FAILED: %s\n", what);
        ++failures;
    }
}

} // namespace

int main()
{
    // The script: wait, keep the frame (for a look when a check fails), press
    // a key. The trace is JSON lines, one for each event of the run.
    std::ostringstream trace;
    host::use(headless::make(std::make_unique<std::istringstream>("wait 200\nshot frame.bin\nkey q\n"),
                             &trace, headless::options{}));
    try {
        check(setgraphics(), "the graphics mode is there");
        program();
    } catch (const host::quit&) {
        check(false, "the program ran to its end");
    }
    check(getpixel(100, 60) == 15, "the outline is white");
    check(getpixel(101, 61) == 4, "the flag is red inside");
    check(getpixel(160, 100) == 14, "the disc is yellow");
    check(pointcolour(0, 0) == 0, "the corner is left black");
    i16 r, g, b;
    getrgb(14, r, g, b);
    check(r == 63 && g == 63 && b == 21, "colour 14 is the standard yellow");
    check(trace.str().find("\"hz\":440") != std::string::npos, "the program beeps at 440 Hz");
    std::printf("%s\n", failures == 0 ? "all checks hold" : "some checks failed");
    return failures == 0 ? 0 : 1;
}
