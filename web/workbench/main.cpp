// The workbench in a web page: the paint program over the page's backend.
// The page starts it in the folder its pictures are saved to and passes the
// picture to open, if the person picked one.
#include "apps/workbench/help.h"
#include "apps/workbench/session.h"
#include "platform/host.h"
#include "platform/web/webbackend.h"

#include <emscripten/emscripten.h>

#include <iostream>
#include <string>

// The help pages F1 shows, as text for the page's own help.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_help()
{
    static std::string text;
    if (text.empty()) {
        for (const auto& page : workbench::help_pages()) {
            text += page.title + "\n";
            for (const auto& line : page.lines) {
                text += line + "\n";
            }
            text += "\n";
        }
    }
    return text.c_str();
}

int main(int argc, char** argv)
{
    using namespace pixola;
    if (argc > 2) {
        std::cerr << "pixola-workbench failed: the page passes one picture at most\n";
        return 2;
    }
    host::use(web::make());
    return workbench::runprogram(argc == 2 ? argv[1] : "");
}
