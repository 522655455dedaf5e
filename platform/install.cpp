// Installing the backend the run-time services run on. The seam itself
// (host.h) depends on nothing; the services choose a quiet headless machine
// when a program calls them before installing one.
#include "platform/headless/headless.h"
#include "platform/host.h"
#include "platform/services/internal.h"

#include <sstream>
#include <utility>

namespace pixola::host {

namespace {

std::unique_ptr<backend> installed;

observer nobody; // for a backend that keeps no trace

} // namespace

void use(std::unique_ptr<backend> b)
{
    installed = std::move(b);
    if (installed) {
        detail::reset_services();
    }
}

backend& current()
{
    // A library call before any backend was chosen (a unit test of the core,
    // say) runs on a quiet headless machine with no script.
    if (!installed) {
        installed = headless::make(std::make_unique<std::istringstream>(), nullptr, {});
        detail::reset_services();
    }
    return *installed;
}

void wrap(const std::function<std::unique_ptr<backend>(std::unique_ptr<backend>)>& f)
{
    current(); // a filter always has a machine behind it
    installed = f(std::move(installed));
}

observer& trace()
{
    observer* o = current().tracer();
    return o != nullptr ? *o : nobody;
}

} // namespace pixola::host
