#include <gtest/gtest.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Application.h"
#include "engine/core/FrameLoop.h"

namespace {

// From here on this process cannot start a thread: clone and clone3 fail with EAGAIN (fork is
// clone too, so call it only in a child that forks no more).
bool ForbidThreads() {
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone3, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EAGAIN & SECCOMP_RET_DATA)),
    };
    sock_fprog prog{static_cast<unsigned short>(sizeof code / sizeof code[0]), code};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) == 0;
}

}  // namespace

// The boot reads the save cipher, the text table, the font faces and the nested templates ahead on
// worker threads; with no thread to spare it reads each where it is needed and still plays.
TEST(NoSpareThread, TheGameBootsAndPlaysWithoutWorkerThreads) {
    const auto dir = std::filesystem::temp_directory_path() / ("ov-nothread-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    std::fflush(stdout);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(out[0]);
        ::dup2(out[1], 1);
        if (!ForbidThreads()) ::_exit(3);
        ov::AppOptions o;
        o.headless = true;
        o.autoplay = true;
        o.plays = 1;
        o.dataDir = dir.string();
        o.seed = 3;
        o.seedGiven = true;
        auto session = ov::BootGame(o);
        if (!session) ::_exit(2);
        for (long i = 0; i < 60L * 60 * 20 && !engine::FrameLoop::QuitRequested(); ++i)
            engine::FrameLoop::Step(1.f / 60.f);
        std::fflush(stdout);
        ::_exit(engine::FrameLoop::QuitRequested() ? 0 : 4);
    }
    ::close(out[1]);
    std::string text;
    char chunk[4096];
    for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, std::size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::filesystem::remove_all(dir);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "no seccomp filter here";
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status) << "\n" << text;
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find("GameStatus Init"), std::string::npos) << text;
    EXPECT_NE(text.find("GameStatus GameOver"), std::string::npos) << text;
}
