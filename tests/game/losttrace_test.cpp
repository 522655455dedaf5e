// A headless run whose trace cannot be written fails with a message, for
// every program on the launcher: the real programs, writing to a full
// device, to a pipe nobody reads and to a reader that takes it all.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

enum class sink { full, closed_pipe, reader };

struct result {
    int status = -1;
    std::string out, err;
};

std::string slurp(const std::string& file)
{
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs program --headless --script script with its standard output on the sink.
result spawn(const std::string& program, const std::string& script, sink to)
{
    const std::string base = PIXOLA_BINARY_DIR "/tests/losttrace-" + std::to_string(getpid());
    std::ofstream(base + ".txt") << script;
    int fds[2] = {-1, -1};
    if (to != sink::full && pipe(fds) != 0) {
        return {};
    }
    if (to == sink::closed_pipe) {
        close(fds[0]);
    }
    const pid_t child = fork();
    if (child == 0) {
        const int out = to == sink::full ? open("/dev/full", O_WRONLY) : fds[1];
        const int err = open((base + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        const std::string path = PIXOLA_BINARY_DIR "/apps/" + program, file = base + ".txt";
        execl(path.c_str(), path.c_str(), "--headless", "--script", file.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    result r;
    if (to != sink::full) {
        close(fds[1]);
    }
    if (to == sink::reader) {
        char buffer[4096];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
            r.out.append(buffer, static_cast<std::size_t>(n));
        }
        close(fds[0]);
    }
    int status = 0;
    waitpid(child, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.err = slurp(base + ".err");
    std::remove((base + ".txt").c_str());
    std::remove((base + ".err").c_str());
    return r;
}

TEST(LostTrace, EndsTheRunWithStatusOneAndAMessage)
{
    struct row {
        const char* program;
        const char* script; // skyplink traces its title screen; the workbench only its exit line
        sink to;
        int status;
    };
    const row rows[] = {
        {"skyplink", "wait 100\nend\n", sink::full, 1},
        {"skyplink", "wait 100\nend\n", sink::closed_pipe, 1},
        {"skyplink", "wait 100\nend\n", sink::reader, 0},
        {"pixola-workbench", "wait 100\nend\n", sink::full, 1},
        {"pixola-workbench", "wait 100\nend\n", sink::closed_pipe, 1},
        {"pixola-workbench", "wait 100\nend\n", sink::reader, 0},
    };
    for (const row& r : rows) {
        const result got = spawn(r.program, r.script, r.to);
        const std::string what = std::string(r.program) + " sink " + std::to_string(static_cast<int>(r.to));
        EXPECT_EQ(got.status, r.status) << what << ": " << got.err;
        if (r.to == sink::reader) {
            EXPECT_EQ(got.err, "") << what;
            EXPECT_NE(got.out.find("\"ev\":\"exit\",\"status\":0}\n"), std::string::npos)
                << what << ": " << got.out;
        } else {
            EXPECT_NE(got.err.find("cannot write the trace"), std::string::npos) << what << ": " << got.err;
        }
    }
}

} // namespace
