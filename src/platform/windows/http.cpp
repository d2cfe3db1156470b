#include "platform/http.h"

#include "platform/windows/win32.h"

#include <winhttp.h>

#include <algorithm>

namespace qwk::platform {
namespace {

using Internet = Owned<HINTERNET, WinHttpCloseHandle>;

/// The words for WinHTTP's own error codes are in its library, not in the system's table.
std::string http_error() {
    const DWORD code = GetLastError();
    return os_error(code, GetModuleHandleW(L"winhttp.dll"));
}

struct Address {
    std::wstring host;
    INTERNET_PORT port;
    std::wstring path_and_query;
    bool secure;
};

Result<Address> split_address(std::string_view url) {
    const std::wstring text = to_utf16(url.substr(0, url.find('#')));
    // A length other than zero asks for a pointer into the text.
    URL_COMPONENTS parts{.dwStructSize = sizeof parts, .dwHostNameLength = 1, .dwUrlPathLength = 1};
    if (!WinHttpCrackUrl(text.c_str(), 0, 0, &parts))
        return fail(http_error());
    return Address{.host = {parts.lpszHostName, parts.dwHostNameLength},
                   .port = parts.nPort,
                   .path_and_query = {parts.lpszUrlPath, parts.dwUrlPathLength},
                   .secure = parts.nScheme == INTERNET_SCHEME_HTTPS};
}

class WinHttpAnswer final : public HttpAnswer {
public:
    Result<> open(const Address& address) {
        session_.reset(WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, nullptr, nullptr, 0));
        if (!session_)
            return fail(http_error());
        connection_.reset(WinHttpConnect(session_.get(), address.host.c_str(), address.port, 0));
        if (!connection_)
            return fail(http_error());
        constexpr DWORD already_escaped = WINHTTP_FLAG_ESCAPE_DISABLE | WINHTTP_FLAG_ESCAPE_DISABLE_QUERY;
        request_.reset(WinHttpOpenRequest(connection_.get(), L"GET", address.path_and_query.c_str(), nullptr, nullptr,
                                          nullptr, already_escaped | (address.secure ? WINHTTP_FLAG_SECURE : 0)));
        if (!request_)
            return fail(http_error());
        return {};
    }

    Result<> send(const Headers& headers) {
        std::wstring lines;
        for (const auto& [name, value] : headers)
            lines += to_utf16(fmt::format("{}: {}\r\n", name, value));
        DWORD size = sizeof status_;
        if (!WinHttpSendRequest(request_.get(), lines.c_str(), static_cast<DWORD>(lines.size()), nullptr, 0, 0, 0) ||
            !WinHttpReceiveResponse(request_.get(), nullptr) ||
            !WinHttpQueryHeaders(request_.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, nullptr,
                                 &status_, &size, nullptr))
            return fail(http_error());
        return {};
    }

    unsigned status() const override { return status_; }

private:
    std::optional<std::string> header(const char* name) const override {
        wchar_t value[256];
        DWORD size = sizeof value;
        if (!WinHttpQueryHeaders(request_.get(), WINHTTP_QUERY_CUSTOM, to_utf16(name).c_str(), value, &size, nullptr))
            return std::nullopt;
        return to_utf8(value);
    }

    Result<std::size_t> read_some(std::span<std::uint8_t> bytes) override {
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        DWORD count = 0;
        if (!WinHttpReadData(request_.get(), bytes.data(), wanted, &count))
            return fail(http_error());
        return count;
    }

    Internet session_;
    Internet connection_;
    Internet request_;
    DWORD status_ = 0;
};

} // namespace

Result<std::unique_ptr<HttpAnswer>> http_get(const std::string& url, const Headers& headers) {
    auto answer = std::make_unique<WinHttpAnswer>();
    TRY(answer->open(TRY(split_address(url))));
    TRY(answer->send(headers));
    return answer;
}

} // namespace qwk::platform
