#pragma once

#include "base/bytes.h"
#include "base/http_message.h"
#include "base/result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace qwk::platform {

/// Told the length of each piece of a body as it arrives, and that of the whole if the server announced it.
using ChunkListener = std::function<void(std::size_t length, std::optional<std::uint64_t> total)>;

/// An answer whose head has arrived and whose body is still to be read. It stays on the thread that asked for it.
class HttpAnswer {
public:
    virtual ~HttpAnswer() = default;

    virtual unsigned status() const = 0;

    /// The body, as far as the limit. It is an error for it to end early, or not to fit into memory.
    Result<SharedBytes> read_body(const ChunkListener& on_chunk, std::uint64_t limit = UINT64_MAX);

private:
    virtual std::optional<std::string> header(const char* name) const = 0;
    /// Zero at the end.
    virtual Result<std::size_t> read_some(std::span<std::uint8_t> bytes) = 0;

    std::optional<std::uint64_t> announced_length() const;
};

/// Sends a GET request through the system's proxy, with the system's certificate checks, and blocks until the head of
/// the answer is there. Redirects are followed, but never from https to http.
Result<std::unique_ptr<HttpAnswer>> http_get(const std::string& url, const Headers& headers);

} // namespace qwk::platform
