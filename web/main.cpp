// The skyplink program in a web page. With no arguments it plays on the page;
// the page passes `--script FILE [--clock SECONDS]` to replay a headless
// script instead: the headless backend's virtual clock and trace (written to
// FILE.trace), shown on the canvas as it goes.
#include "game/program.h"
#include "platform/headless/headless.h"
#include "platform/host.h"
#include "platform/web/webbackend.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace pixola;

struct choices {
    std::string script;
    headless::options opts;
};

bool parse(int argc, char** argv, choices& c)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view a = argv[i], v = argv[i + 1];
        if (a == "--script") {
            c.script = v;
        } else if (a == "--clock") {
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), c.opts.clock);
            if (ec != std::errc{} || p != v.data() + v.size() || c.opts.clock < 0 || c.opts.clock >= 86400) {
                return false;
            }
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

} // namespace

int main(int argc, char** argv)
{
    choices c;
    if (!parse(argc, argv, c)) {
        std::cerr << "skyplink: the page passes --script FILE and --clock SECONDS only\n";
        return 2;
    }
    std::ofstream trace;
    if (c.script.empty()) {
        host::use(web::make());
    } else {
        auto script = std::make_unique<std::ifstream>(c.script);
        trace.open(c.script + ".trace");
        if (!*script || !trace) {
            std::cerr << "skyplink: cannot read the script " << c.script << '\n';
            return 2;
        }
        host::use(web::replay(headless::make(std::move(script), &trace, c.opts)));
    }
    return skyplink::run_game();
}
