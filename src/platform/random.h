#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace qwk::platform {

/// Fills the bytes from the system's cryptographic generator.
void fill_random(std::span<std::uint8_t> bytes);

/// 128 random bits as 32 hexadecimal digits.
std::string random_token();

} // namespace qwk::platform
