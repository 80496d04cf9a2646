/*
 * Runs a program as a child process, collects its output and error text separately, and returns
 * them with the exit status. The child redirects both streams into pipes and starts the program,
 * while the parent reads until both pipes close or the time is up, then waits for the child.
 */
#include "tests/support/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace ovtest {

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env, int timeoutSeconds,
                         const std::string& workDir) {
    ProcessResult r;
    int outPipe[2], errPipe[2];
    if (argv.empty() || pipe(outPipe) != 0 || pipe(errPipe) != 0) return r;
    pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        // putenv keeps the pointer it is given, which works because the strings stay alive in the
        // child until execv.
        for (auto& e : env) putenv(const_cast<char*>(e.c_str()));
        if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only if execv fails. _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // The parent must drop its write ends, or read would never report the end of the output.
    close(outPipe[1]);
    close(errPipe[1]);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    char buf[4096];
    while (open > 0) {
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        if (left <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        // A timeout or an interrupted wait goes back to the deadline check above.
        if (poll(fds, 2, left) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            // A hang-up is read as well, so text still in the pipe is not lost; poll skips entries
            // whose fd is -1.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? r.out : r.err).append(buf, std::size_t(n));
            }
        }
    }
    for (auto& f : fds)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal, including the kill on timeout, gives -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string BuiltProgram(const std::string& name) {
    // The environment variable takes precedence over the folder fixed at build time.
    const char* dir = std::getenv("OV_BINARY_DIR");
    return std::string(dir ? dir : OV_BINARY_DIR) + "/" + name;
}

}  // namespace ovtest
