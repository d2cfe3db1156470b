#pragma once

#include "base/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qwk {

/// Reads JSON text (RFC 8259) value by value, building no document. Nothing here recurses, so no nesting is too
/// deep for the stack.
class JsonReader {
public:
    enum class Kind { null, boolean, number, string, array, object };

    /// Whether errors end in " at line L column C", which helps only where a person wrote the text.
    enum class Positions { reported, omitted };

    explicit JsonReader(std::string_view text, Positions positions = Positions::reported)
        : text_(text), positions_(positions) {}

    /// What comes next, judged by its first character.
    Result<Kind> peek();

    Result<> read_null();
    Result<bool> read_boolean();
    Result<std::uint32_t> read_u32();
    Result<std::uint64_t> read_u64();
    Result<double> read_f64();
    Result<std::string> read_string();
    Result<> skip_value(std::size_t max_depth = SIZE_MAX);
    /// The text of the next value, as it was written.
    Result<std::string_view> read_verbatim();

    /// `expected` is what the error calls the wanted value if another kind stands here.
    Result<> begin_array(std::string_view expected);
    Result<> begin_object(std::string_view expected);

    /// Whether another element follows. If not, the array has been closed.
    Result<bool> next_element();
    /// Closes an array that may have no more elements.
    Result<> end_array();

    /// The next member's key, which `read_colon` parts from its value. Nothing once the object has been closed.
    Result<std::optional<std::string>> next_key();
    Result<> read_colon();

    /// Only white space may be left.
    Result<> finish();

    /// An error at the end of what has been read.
    std::unexpected<std::string> error(std::string_view message) const;

private:
    struct Number {
        std::string_view text;
        bool is_integer;
    };

    std::optional<char> peek_token();
    bool take(char c);
    std::unexpected<std::string> error_at_next(std::string_view message);
    Result<> require(Kind kind, std::string_view expected);
    Result<std::string> describe_value();

    Result<> scan_word(std::string_view word);
    Result<> scan_digits();
    Result<Number> scan_number();
    Result<double> to_f64(Number number) const;
    Result<std::uint64_t> read_unsigned(std::string_view type, std::uint64_t max);

    // With a null `decoded` these only check the syntax.
    Result<> scan_string(std::string* decoded);
    Result<> scan_escape(std::string* decoded);
    Result<char32_t> scan_code_unit();
    Result<char32_t> complete_code_point(char32_t unit);

    Result<bool> next_member();
    Result<> skip_scalar_or_open(std::string& open);
    Result<bool> skip_to_next_value(char container);

    std::string_view text_;
    Positions positions_;
    std::size_t position_ = 0;
    /// True from an opening bracket until its first element or its end: no comma is due.
    bool just_opened_ = false;
};

} // namespace qwk
