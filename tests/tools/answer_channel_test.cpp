#include "dev/answer_channel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(AnswerChannel, AnswersAloneReachStandardOutput) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("frostory-answers-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // This process's standard output and error become two files for the length of the test.
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = ::dup(STDOUT_FILENO), savedErr = ::dup(STDERR_FILENO);
    const int out = ::open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    // Printed before and while the channel is open and left in the stream's buffer (no line's
    // end, so that even a line-buffered stream keeps it).
    std::printf("early ");
    {
        AnswerChannel channel;
        std::printf("noise from a library\n");
        std::fflush(stdout);
        channel.stream() << "{\"ok\":true}\n" << std::flush;
        std::printf("late");
    }
    std::printf("after\n");
    std::fflush(stdout);
    ::dup2(savedOut, STDOUT_FILENO);
    ::dup2(savedErr, STDERR_FILENO);
    for (int fd : {savedOut, savedErr, out, err}) ::close(fd);

    EXPECT_EQ(Read(dir / "out"), "{\"ok\":true}\nafter\n") << "standard output is given back";
    EXPECT_EQ(Read(dir / "err"), "early noise from a library\nlate");
    std::filesystem::remove_all(dir);
}
