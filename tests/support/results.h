#pragma once

#include "base/result.h"

#include <stdexcept>
#include <string>

namespace qwk::test {

/// The value of a result that a fixture cannot do without.
template <class T>
T must(Result<T> result) {
    if (!result)
        throw std::runtime_error(result.error());
    return *std::move(result);
}

/// The error's text, or "ok": one column for both outcomes in a table of cases.
template <class T>
std::string outcome_of(const Result<T>& result) {
    return result ? "ok" : result.error();
}

} // namespace qwk::test
