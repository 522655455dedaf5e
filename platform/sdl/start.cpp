/*
 * Picks a backend from the command line, installs it and runs the program body on it. Failures and
 * early ends become an exit status, which is also reported to the host's trace.
 */
#include "platform/sdl/start.h"

#include "platform/headless/headless.h"
#include "platform/sdl/sdlbackend.h"
#include "platform/services/runtime.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace pixola::sdl {

namespace {

std::unique_ptr<host::backend> backend_for(int argc, char** argv, const char* title)
{
    if (argc < 2) {
        config c;
        c.title = title;
        return make(c);
    }
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [SCRIPT]\n", argv[0]);
        return nullptr;
    }
    auto script = std::make_unique<std::ifstream>(argv[1]);
    if (!*script) {
        std::fprintf(stderr, "%s: cannot read the script %s\n", argv[0], argv[1]);
        return nullptr;
    }
    return headless::make(std::move(script), nullptr, headless::options{});
}

} // namespace

int runprogram(int argc, char** argv, const char* title, const std::function<void()>& body)
{
    auto backend = backend_for(argc, argv, title);
    // Both a usage error and an unreadable script arrive here as null, before any backend is
    // installed.
    if (!backend) {
        return 2;
    }
    // Must come before setgraphics, which asks the current host to open the display.
    host::use(std::move(backend));
    int status = 0;
    try {
        if (setgraphics()) {
            body();
        } else {
            std::fprintf(stderr, "%s: no 320 x 200 x 256 display\n", argv[0]);
            status = 1;
        }
    } catch (const host::quit& q) {
        status = q.status;
    }
    host::trace().onexit(status);
    return status;
}

} // namespace pixola::sdl
