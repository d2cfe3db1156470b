#pragma once

#include <fmt/core.h>

#include <expected>
#include <string>
#include <type_traits>
#include <utility>

namespace qwk {

/// A value or the reason there is none. A class rather than an alias so that ignoring one does not compile.
template <class T = void, class E = std::string>
class [[nodiscard]] Result : public std::expected<T, E> {
public:
    using std::expected<T, E>::expected;

    /// Moves the value out of a result that has one.
    T take() && { return *std::move(*this); }
};

template <class E>
    requires(!std::is_array_v<std::remove_reference_t<E>>)
std::unexpected<std::decay_t<E>> fail(E&& error) {
    return std::unexpected(std::forward<E>(error));
}

template <class... Args>
std::unexpected<std::string> fail(fmt::format_string<Args...> message, Args&&... args) {
    return std::unexpected(fmt::format(message, std::forward<Args>(args)...));
}

} // namespace qwk

/// Yields the value of a `Result`, or returns its error from the calling function.
#define TRY(...) QWK_TRY_AS(QWK_JOIN(tried_, __COUNTER__), __VA_ARGS__)

#define QWK_TRY_AS(result, ...)                                                                                        \
    __extension__({                                                                                                    \
        auto result = (__VA_ARGS__);                                                                                   \
        if (!(result))                                                                                                 \
            return std::unexpected(std::move(result).error());                                                         \
        std::move(result).take();                                                                                      \
    })
#define QWK_JOIN(a, b) QWK_JOIN_EXPANDED(a, b)
#define QWK_JOIN_EXPANDED(a, b) a##b
