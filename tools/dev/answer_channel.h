#pragma once
// AnswerChannel: keeps frostory-dev's standard output for the answers alone.
// It takes the process's standard output for itself and points descriptor 1
// at standard error, so anything else that prints (a library, the link
// opener, a stray printf) lands in the log rather than among the JSON lines.
// One per process, made by main before the engine starts.

#include <ostream>
#include <streambuf>

class AnswerChannel {
  public:
    AnswerChannel();
    ~AnswerChannel();
    AnswerChannel(const AnswerChannel&) = delete;

    // Writes reach the original standard output unbuffered, so each answer is out
    // as soon as its line is.
    std::ostream& stream() { return stream_; }

  private:
    class Buffer : public std::streambuf {
      public:
        explicit Buffer(int fd) : fd_(fd) {}

      protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;

      private:
        int fd_;
    };

    int fd_;
    Buffer buffer_;
    std::ostream stream_;
};
