#include "platform/linux/socks.h"

#include <algorithm>
#include <string_view>

namespace qwk::platform {
namespace {

using namespace std::literals;

constexpr auto VERSION = "\5"sv;
constexpr char PASSWORD_METHOD = 2;
constexpr auto USE_PASSWORD = "\5\2"sv;
constexpr auto NO_ACCEPTABLE_METHOD = "\5\xFF"sv;

constexpr auto PASSWORD_VERSION = "\1"sv;
constexpr auto PASSWORD_ACCEPTED = "\1\0"sv;
constexpr auto PASSWORD_REFUSED = "\1\1"sv;

constexpr auto CONNECT_TO_HOST_NAME = "\5\1\0\3"sv;
constexpr auto PORT_80 = "\0\x50"sv;
constexpr auto CONNECTED = "\5\0\0\1\0\0\0\0\0\0"sv;
constexpr auto NOT_ALLOWED = "\5\2\0\1\0\0\0\0\0\0"sv;

Result<std::string> receive(GIOStream* client, std::size_t length) {
    std::string bytes(length, '\0');
    gsize received = 0;
    g_input_stream_read_all(g_io_stream_get_input_stream(client), bytes.data(), length, &received, nullptr, nullptr);
    if (received < length)
        return fail("the client broke off");
    return bytes;
}

/// A length byte and that many bytes.
Result<std::string> receive_counted(GIOStream* client) {
    return receive(client, static_cast<unsigned char>(TRY(receive(client, 1)).front()));
}

Result<> expect(GIOStream* client, std::string_view bytes) {
    if (TRY(receive(client, bytes.size())) != bytes)
        return fail("the client asks for something else");
    return {};
}

Result<> reply(GIOStream* client, bool accepted, std::string_view yes, std::string_view no) {
    const std::string_view bytes = accepted ? yes : no;
    GOutputStream* const output = g_io_stream_get_output_stream(client);
    if (!g_output_stream_write_all(output, bytes.data(), bytes.size(), nullptr, nullptr, nullptr) || !accepted)
        return fail("the client is refused or gone");
    return {};
}

/// Takes as long for a near miss as for a wild one.
bool is_same_secret(std::string_view offered, std::string_view secret) {
    if (offered.size() != secret.size())
        return false;
    int difference = 0;
    for (std::size_t i = 0; i < secret.size(); ++i)
        difference |= offered[i] ^ secret[i];
    return difference == 0;
}

Result<> agree_on_method(GIOStream* client) {
    TRY(expect(client, VERSION));
    const std::string methods = TRY(receive_counted(client));
    return reply(client, methods.contains(PASSWORD_METHOD), USE_PASSWORD, NO_ACCEPTABLE_METHOD);
}

Result<> check_password(GIOStream* client, std::string_view secret) {
    TRY(expect(client, PASSWORD_VERSION));
    TRY(receive_counted(client));
    const std::string password = TRY(receive_counted(client));
    return reply(client, is_same_secret(password, secret), PASSWORD_ACCEPTED, PASSWORD_REFUSED);
}

Result<std::string> check_destination(GIOStream* client, const std::vector<std::string>& origins) {
    TRY(expect(client, CONNECT_TO_HOST_NAME));
    std::string origin = "http://" + TRY(receive_counted(client));
    const std::string port = TRY(receive(client, PORT_80.size()));
    TRY(reply(client, port == PORT_80 && std::ranges::count(origins, origin) > 0, CONNECTED, NOT_ALLOWED));
    return origin;
}

} // namespace

Result<std::string> accept_socks_client(GIOStream* client, const SocksPolicy& policy) {
    TRY(agree_on_method(client));
    TRY(check_password(client, policy.secret));
    return check_destination(client, policy.origins);
}

} // namespace qwk::platform
