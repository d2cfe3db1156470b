/*
 * Plays an update server for tests: one thread accepts connections and gives each its own thread,
 * which reads a request up to the blank line, notes it, looks up the answer by path and query,
 * writes those bytes and closes. The answers and the noted requests are shared with the test's
 * thread under one mutex. Destruction cancels whatever is blocked and then joins the threads.
 */
#include "e2e/update_server.h"

#include "base/text.h"
#include "platform/process.h"

#include <stdexcept>

namespace qwk::test {
namespace {

GTlsCertificate* load_certificate(std::string_view name) {
    const std::string folder = platform::environment_value("TEST_CERTIFICATES").value_or("");
    if (GTlsCertificate* loaded = g_tls_certificate_new_from_file(fmt::format("{}/{}", folder, name).c_str(), nullptr))
        return loaded;
    throw std::runtime_error("no certificate: run this through scripts/with-authority");
}

} // namespace

std::string http_answer(int status, std::string_view body, std::string_view header_lines) {
    // header_lines stand directly before the blank line, so one without its own CRLF would swallow
    // it. The reason phrase is the same for each status: a client that reports "404 Not Found" has
    // derived the words from the number.
    return fmt::format("HTTP/1.1 {} Whatever\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}", status,
                       body.size(), header_lines, body);
}

UpdateServer::UpdateServer(Security security) {
    if (security != Security::none)
        certificate_.reset(load_certificate(security == Security::trusted ? "trusted.pem" : "untrusted.pem"));

    // Port 0 lets the system pick a free one, which bound then reports for the origin.
    const Object<GSocketAddress> any_port(g_inet_socket_address_new_from_string("127.0.0.1", 0));
    Object<GSocketAddress> bound;
    if (!g_socket_listener_add_address(listener_.get(), any_port.get(), G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP,
                                       nullptr, bound.put(), nullptr))
        throw std::runtime_error("cannot listen on loopback");
    origin_ = fmt::format("{}://localhost:{}", certificate_ ? "https" : "http",
                          g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound.get())));
    acceptor_ = std::jthread([this] { accept_connections(); });
}

UpdateServer::~UpdateServer() {
    // Wakes the blocked accept, reads and writes. acceptor_ is the last member and so is destroyed
    // first, which joins its thread while the mutex and the answers still exist.
    g_cancellable_cancel(stopping_.get());
}

void UpdateServer::serve(std::map<std::string, std::string> answers) {
    const std::scoped_lock lock(mutex_);
    answers_ = std::move(answers);
    requests_.clear();
}

std::vector<std::string> UpdateServer::requests() const {
    const std::scoped_lock lock(mutex_);
    return requests_;
}

void UpdateServer::accept_connections() {
    // Joined when this function returns, so no conversation outlives the acceptor's thread.
    std::vector<std::jthread> conversations;
    while (GSocketConnection* socket = g_socket_listener_accept(listener_.get(), nullptr, stopping_.get(), nullptr))
        conversations.emplace_back([this, socket] { converse(Object<GIOStream>(G_IO_STREAM(socket))); });
}

void UpdateServer::converse(Object<GIOStream> socket) {
    const Object<GIOStream> stream(certificate_ ? g_tls_server_connection_new(socket.get(), certificate_.get(), nullptr)
                                                : socket.leak());
    std::string head;
    const auto read_more = [&] {
        char c = 0;
        const bool read =
            g_input_stream_read(g_io_stream_get_input_stream(stream.get()), &c, 1, stopping_.get(), nullptr) == 1;
        head += c;
        return read;
    };
    while (!head.ends_with("\r\n\r\n"))
        if (!read_more())
            return;

    const auto write = [&](std::string_view bytes) {
        return g_output_stream_write_all(g_io_stream_get_output_stream(stream.get()), bytes.data(), bytes.size(),
                                         nullptr, stopping_.get(), nullptr);
    };
    if (const std::string answer = answer_to(head); answer == HANG) {
        // Blocks until the client sends more or hangs up, or the server is destroyed.
        read_more();
    } else if (answer == ENDLESS) {
        const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
        for (bool is_heard = write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"); is_heard;)
            is_heard = write(chunk);
    } else {
        write(answer);
    }
    g_io_stream_close(stream.get(), stopping_.get(), nullptr);
}

std::string UpdateServer::answer_to(const std::string& head) {
    const std::scoped_lock lock(mutex_);
    requests_.push_back(head);
    // In "GET /1 HTTP/1.1" the second word is "/1".
    const auto answer = answers_.find(std::string(split(head, ' ').at(1)));
    return answer == answers_.end() ? http_answer(404) : answer->second;
}

} // namespace qwk::test
