#pragma once

#include "platform/linux/glib.h"

#include <gio/gio.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qwk::test {

/// In place of an answer: the connection stays open and silent.
inline constexpr const char* HANG = "<hang>";

/// In place of an answer: a success whose body never ends.
inline constexpr const char* ENDLESS = "<endless>";

/// A well-formed answer. Each of the further header lines ends in CRLF.
std::string http_answer(int status, std::string_view body = "", std::string_view header_lines = "");

/// An HTTP server on loopback that sends exactly the bytes it was given, and then closes the connection.
class UpdateServer {
public:
    /// The first two need scripts/with-authority.
    enum class Security { trusted, untrusted, none };

    explicit UpdateServer(Security security = Security::trusted);
    ~UpdateServer();

    std::string url(std::string_view target) const { return origin_ + std::string(target); }

    /// Replaces the answers, by path and query, and forgets the requests. Whatever else is asked for gets a 404.
    void serve(std::map<std::string, std::string> answers);
    /// The head of each request.
    std::vector<std::string> requests() const;

private:
    template <class T>
    using Object = platform::GObjectPtr<T>;

    void accept_connections();
    void converse(Object<GIOStream> socket);
    std::string answer_to(const std::string& head);

    Object<GTlsCertificate> certificate_;
    Object<GSocketListener> listener_{g_socket_listener_new()};
    Object<GCancellable> stopping_{g_cancellable_new()};
    std::string origin_;

    mutable std::mutex mutex_;
    std::map<std::string, std::string> answers_;
    std::vector<std::string> requests_;

    std::jthread acceptor_;
};

} // namespace qwk::test
