#include "dev/answer_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace {

// Whatever the C and C++ streams still hold goes to where descriptor 1 points now.
void FlushStandardOutput() {
    std::cout.flush();
    std::fflush(stdout);
}

int TakeStandardOutput() {
    const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (fd < 0) return fd;  // no descriptor to spare: the answers share standard output
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    // Text printed before, still in the streams' buffers, is no answer either.
    FlushStandardOutput();
    return fd;
}

}  // namespace

AnswerChannel::AnswerChannel()
    : fd_(TakeStandardOutput()), buffer_(fd_ >= 0 ? fd_ : STDOUT_FILENO), stream_(&buffer_) {}

AnswerChannel::~AnswerChannel() {
    if (fd_ < 0) return;
    // What was printed meanwhile belongs to the log, not after the last answer.
    FlushStandardOutput();
    ::dup2(fd_, STDOUT_FILENO);
    ::close(fd_);
}

AnswerChannel::Buffer::int_type AnswerChannel::Buffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize AnswerChannel::Buffer::xsputn(const char* s, std::streamsize n) {
    std::streamsize written = 0;
    while (written < n) {
        const ssize_t w = ::write(fd_, s + written, static_cast<std::size_t>(n - written));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        written += w;
    }
    return written;
}
