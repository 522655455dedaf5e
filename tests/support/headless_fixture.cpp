/*
 * Makes a headless backend the current host and turns the trace it writes into strings a test can
 * compare. The backend gets a pointer to trace_; lines() splits what is there so far, events()
 * filters those lines and texts() unescapes a field of them. The destructor body removes the host
 * while trace_ still exists, since members are destroyed after it.
 */
#include "tests/support/headless_fixture.h"

#include "platform/headless/headless.h"
#include "platform/host.h"

namespace pixola::test {

namespace {

// The value of a JSON string field, unescaped (\" \\ and \u00XX only, as the trace writes them).
std::string field(const std::string& line, std::string_view key)
{
    const auto tag = "\"" + std::string(key) + "\":\"";
    auto at = line.find(tag);
    if (at == std::string::npos) {
        return {};
    }
    std::string out;
    for (at += tag.size(); at < line.size() && line[at] != '"'; ++at) {
        if (line[at] != '\\') {
            out += line[at];
        } else if (line[++at] == 'u') {
            out += static_cast<char>(std::stoi(line.substr(at + 1, 4), nullptr, 16));
            at += 4;
        } else {
            out += line[at];
        }
    }
    return out;
}

} // namespace

headless::headless(std::string_view script, headless_options options)
{
    pixola::headless::options o;
    o.clock = options.clock;
    o.mouse = options.mouse;
    o.display = options.display;
    o.stalls = options.stalls;
    host::use(pixola::headless::make(std::make_unique<std::istringstream>(std::string(script)), &trace_, o));
}

headless::~headless() { host::use(nullptr); }

std::optional<int> headless::run(const std::function<void()>& body)
{
    // Only a host quit becomes a status; a different exception passes through to the test.
    try {
        body();
    } catch (const host::quit& q) {
        return q.status;
    }
    return std::nullopt;
}

std::vector<std::string> headless::lines() const
{
    std::vector<std::string> out;
    std::istringstream in(trace_.str());
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> headless::events(std::string_view ev) const
{
    std::vector<std::string> out;
    // The closing quote makes the whole name match, so tone does not find a longer name. The comma
    // means ev is never the first field.
    const auto tag = ",\"ev\":\"" + std::string(ev) + "\"";
    for (auto& line : lines()) {
        if (line.find(tag) != std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

std::vector<std::string> headless::texts() const
{
    std::vector<std::string> out;
    for (auto& line : events("text")) {
        out.push_back(field(line, "text"));
    }
    return out;
}

std::int64_t headless::nowus() const { return host::current().nowus(); }

} // namespace pixola::test
