/*
 * Runs the program as a child process and turns what it prints into events. run_skyplink puts the
 * script in a file, reads the child's standard output through a pipe and hands each finished line
 * to parse, which returns one map per line. The exit status is known only once the pipe is closed.
 * The lookups in run then filter the events, keeping the order in which they were printed.
 */
#include "tests/game/trace.h"

#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace skyplink::test {

namespace {

// The flat objects of the trace: "key":value pairs, values numbers or strings.
event parse(const std::string& line)
{
    event e;
    std::size_t i = 1;
    // Index 1 is just past the opening brace; each round starts at a key's quote, so {} gives an
    // empty event.
    while (i < line.size() && line[i] == '"') {
        const std::size_t keyend = line.find('"', i + 1);
        const std::string key = line.substr(i + 1, keyend - i - 1);
        i = keyend + 2;
        std::string value;
        if (line[i] == '"') {
            for (++i; line[i] != '"'; ++i) {
                if (line[i] == '\\') {
                    ++i;
                    // Only \n is translated; any other escaped character stands for itself, so \"
                    // gives a plain quote.
                    value += line[i] == 'n' ? '\n' : line[i];
                } else {
                    value += line[i];
                }
            }
            ++i;
        } else {
            while (line[i] != ',' && line[i] != '}') {
                value += line[i++];
            }
        }
        e[key] = value;
        if (line[i] == ',') {
            ++i;
        }
    }
    return e;
}

} // namespace

std::vector<event> run::all(const std::string& ev) const
{
    std::vector<event> out;
    for (const event& e : events) {
        if (e.at("ev") == ev) {
            out.push_back(e);
        }
    }
    return out;
}

std::vector<std::string> run::texts() const
{
    std::vector<std::string> out;
    for (const event& e : all("text")) {
        out.push_back(e.at("text"));
    }
    return out;
}

run run_skyplink(const std::string& script, const std::string& options)
{
    const std::string file =
        std::string(PIXOLA_BINARY_DIR "/tests/game-script-") + std::to_string(getpid()) + ".txt";
    std::ofstream(file) << script;
    const std::string command =
        PIXOLA_BINARY_DIR "/apps/skyplink --headless --script " + file + " " + options + " 2>/dev/null";
    run r;
    std::FILE* out = popen(command.c_str(), "r");
    char buffer[4096];
    std::string line;
    while (out && std::fgets(buffer, sizeof buffer, out)) {
        // fgets returns at most 4095 characters, so a longer line is gathered over several reads.
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            r.events.push_back(parse(line));
            line.clear();
        }
    }
    const int status = out ? pclose(out) : -1;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::remove(file.c_str());
    return r;
}

} // namespace skyplink::test
