#pragma once
// Servers for the network tests, on 127.0.0.1 only: a cpp-httplib server in
// its own thread, and a raw socket server for replies that are no HTTP.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace engine::testing {

class TestServer {
public:
    explicit TestServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
        // One request a connection, so stopping never waits for an idle keep-alive.
        server_->set_keep_alive_max_count(1);
    }
    ~TestServer() { Stop(); }
    httplib::Server& server() { return *server_; }

    // Starts listening on a free port of 127.0.0.1; returns the base address.
    std::string Start(const std::string& scheme = "http") {
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::yield();
        return scheme + "://127.0.0.1:" + std::to_string(port_);
    }
    void Stop() {
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

// Binds `fd` to a free port of 127.0.0.1 and returns the port.
inline int BindLoopback(int fd) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// Answers every connection with `reply` and closes it.
class RawServer {
public:
    explicit RawServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        port_ = BindLoopback(fd_);
        ::listen(fd_, 8);
        thread_ = std::thread([this] {
            while (!stop_) {
                const int client = ::accept(fd_, nullptr, nullptr);
                if (client < 0) break;
                char buffer[1024];
                (void)::recv(client, buffer, sizeof buffer, 0);
                (void)::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
                ::close(client);
            }
        });
    }
    ~RawServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on.
inline int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int port = BindLoopback(fd);
    ::close(fd);
    return port;
}

}  // namespace engine::testing
