/*
 * Reads JSON one value at a time, with a single position that moves forward through the text.
 * Callers ask for the type they expect: the next character tells the kind, a mismatch becomes an
 * error, and a scan function consumes the value. Arrays and objects are opened first and then
 * walked by repeated calls that handle commas and closing brackets, sharing one flag that marks a
 * container just opened. Skipping uses the same scanners, but keeps a stack of brackets instead of
 * recursing.
 */
#include "base/json_reader.h"

#include "base/quote.h"
#include "base/text.h"
#include "base/utf8.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace qwk {
namespace {

constexpr std::string_view EOF_IN_VALUE = "EOF while parsing a value";
constexpr std::string_view EOF_IN_STRING = "EOF while parsing a string";
constexpr std::string_view EOF_IN_LIST = "EOF while parsing a list";
constexpr std::string_view EOF_IN_OBJECT = "EOF while parsing an object";

/// The shortest text that reads back as the same value and cannot be taken for an integer.
std::string shortest_form(double value) {
    // 1e20 is formatted as "1e+20" and becomes "1e20", "1e-07" becomes "1e-7", and a plain "1"
    // becomes "1.0".
    const std::string text = fmt::format("{}", value);
    if (text.contains('e'))
        return replace_all(replace_all(text, "e+", "e"), "e-0", "e-");
    return text.contains('.') ? text : text + ".0";
}

/// Of a number that no double can hold: whether it is too close to zero rather than too large.
bool is_tiny(std::string_view number) {
    const std::string_view digits = number.substr(0, number.find_first_of("eE"));
    // Clamped because, without an exponent, the start would lie past the end and substr would
    // throw.
    const std::string_view exponent = number.substr(std::min(digits.size() + 1, number.size()));
    const auto point = static_cast<double>(std::min(digits.find('.'), digits.size()));
    const auto first_digit = static_cast<double>(digits.find_first_of("123456789"));

    // A double, so that an exponent with very many digits grows to infinity, where an integer
    // would overflow.
    double shift = 0;
    for (const char c : exponent)
        if (is_ascii_digit(c))
            shift = 10 * shift + (c - '0');
    // Estimates the power of ten from where the first nonzero digit stands relative to the point.
    // "1e-400" gives 1 - 0 - 400 = -399, so it is tiny; "1e400" gives 401, so it is too large.
    return point - first_digit + (exponent.starts_with('-') ? -shift : shift) < 0;
}

} // namespace

// Positions and errors

std::unexpected<std::string> JsonReader::error(std::string_view message) const {
    if (positions_ == Positions::omitted)
        return fail(std::string(message));
    const std::string_view read = text_.substr(0, position_);
    const auto line_end = read.rfind('\n');
    const auto column = line_end == std::string_view::npos ? read.size() : read.size() - line_end - 1;
    return fail("{} at line {} column {}", message, std::ranges::count(read, '\n') + 1, column);
}

std::unexpected<std::string> JsonReader::error_at_next(std::string_view message) {
    // Counts the offending character as read, so that the column names it; at the end of the text
    // there is none to count.
    position_ = std::min(position_ + 1, text_.size());
    return error(message);
}

// Moves past white space but not past the token, so a take that follows tests the very character
// returned here.
std::optional<char> JsonReader::peek_token() {
    for (; position_ < text_.size(); ++position_)
        if (const char c = text_[position_]; c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return c;
    return std::nullopt;
}

bool JsonReader::take(char c) {
    // Skips no white space, which lets the scanners use it inside words, numbers and strings.
    if (position_ == text_.size() || text_[position_] != c)
        return false;
    ++position_;
    return true;
}

Result<> JsonReader::finish() {
    if (peek_token())
        return error_at_next("trailing characters");
    return {};
}

// Kinds

Result<JsonReader::Kind> JsonReader::peek() {
    const auto c = peek_token();
    if (!c)
        return error(EOF_IN_VALUE);
    switch (*c) {
    case 'n': return Kind::null;
    case 't':
    case 'f': return Kind::boolean;
    case '"': return Kind::string;
    case '[': return Kind::array;
    case '{': return Kind::object;
    default: break;
    }
    if (*c == '-' || is_ascii_digit(*c))
        return Kind::number;
    return error_at_next("expected value");
}

Result<> JsonReader::require(Kind kind, std::string_view expected) {
    if (TRY(peek()) == kind)
        return {};
    // Describing the value also consumes it, or just the bracket of an array or object, so the
    // error's position lies behind that. If the value is itself malformed, its own syntax error is
    // returned instead.
    const std::string found = TRY(describe_value());
    return error(fmt::format("invalid type: {}, expected {}", found, expected));
}

Result<std::string> JsonReader::describe_value() {
    switch (TRY(peek())) {
    case Kind::null: TRY(read_null()); return "null";
    case Kind::boolean: return fmt::format("boolean `{}`", TRY(read_boolean()));
    case Kind::string: return "string " + quote(TRY(read_string()));
    case Kind::array: take('['); return "sequence";
    case Kind::object: take('{'); return "map";
    case Kind::number: break;
    }
    const Number number = TRY(scan_number());
    if (number.is_integer)
        return fmt::format("integer `{}`", number.text);
    return fmt::format("floating point `{}`", shortest_form(TRY(to_f64(number))));
}

// Words

Result<> JsonReader::scan_word(std::string_view word) {
    for (const char c : word)
        if (!take(c))
            return error_at_next(position_ == text_.size() ? EOF_IN_VALUE : "expected ident");
    return {};
}

Result<> JsonReader::read_null() {
    TRY(require(Kind::null, "null"));
    return scan_word("null");
}

Result<bool> JsonReader::read_boolean() {
    TRY(require(Kind::boolean, "a boolean"));
    // The kind was settled by the first letter alone, so the rest of the word has yet to be
    // checked.
    const bool value = text_[position_] == 't';
    TRY(scan_word(value ? "true" : "false"));
    return value;
}

// Numbers

Result<> JsonReader::scan_digits() {
    const std::size_t start = position_;
    while (position_ < text_.size() && is_ascii_digit(text_[position_]))
        ++position_;
    if (position_ == start)
        return error_at_next(position_ == text_.size() ? EOF_IN_VALUE : "invalid number");
    return {};
}

Result<JsonReader::Number> JsonReader::scan_number() {
    const std::size_t start = position_;
    take('-');
    const std::size_t first_digit = position_;
    TRY(scan_digits());
    // Refuses leading zeros: "012" and "-01" fail, while "0" and "0.5" pass.
    if (text_[first_digit] == '0' && position_ > first_digit + 1)
        return error("invalid number");

    const std::size_t integer_end = position_;
    if (take('.'))
        TRY(scan_digits());
    if (take('e') || take('E')) {
        if (!take('+'))
            take('-');
        TRY(scan_digits());
    }
    // Any fraction or exponent makes it a non-integer, even where the value is whole, as in "1e2".
    return Number{text_.substr(start, position_ - start), position_ == integer_end};
}

Result<double> JsonReader::to_f64(Number number) const {
    double value = 0;
    // On a range error from_chars leaves the value untouched, so "1e-400" reads as the 0 set
    // above, while "1e400" is an error.
    if (std::from_chars(number.text.begin(), number.text.end(), value).ec != std::errc{} && !is_tiny(number.text))
        return error("number out of range");
    return value;
}

Result<double> JsonReader::read_f64() {
    TRY(require(Kind::number, "f64"));
    return to_f64(TRY(scan_number()));
}

Result<std::uint64_t> JsonReader::read_unsigned(std::string_view type, std::uint64_t max) {
    TRY(require(Kind::number, type));
    const Number number = TRY(scan_number());
    if (!number.is_integer)
        return error(
            fmt::format("invalid type: floating point `{}`, expected {}", shortest_form(TRY(to_f64(number))), type));
    const auto value = parse_decimal(number.text);
    // The form is right but the value may not fit: 4294967296 is one more than a u32 holds.
    if (!value || *value > max)
        return error(fmt::format("invalid value: integer `{}`, expected {}", number.text, type));
    return *value;
}

Result<std::uint32_t> JsonReader::read_u32() {
    return static_cast<std::uint32_t>(TRY(read_unsigned("u32", std::numeric_limits<std::uint32_t>::max())));
}

Result<std::uint64_t> JsonReader::read_u64() {
    return read_unsigned("u64", std::numeric_limits<std::uint64_t>::max());
}

// Strings

Result<std::string> JsonReader::read_string() {
    TRY(require(Kind::string, "a string"));
    std::string decoded;
    TRY(scan_string(&decoded));
    return decoded;
}

Result<> JsonReader::scan_string(std::string* decoded) {
    // The parameter is unsigned because bytes from 0x80 up could be negative as plain char, and
    // would then pass for control characters.
    const auto ends_run = [](unsigned char c) { return c == '"' || c == '\\' || c < 0x20; };
    take('"');
    while (true) {
        const std::string_view rest = text_.substr(position_);
        // Takes everything up to the next quote, backslash or control character in one piece.
        // These are all ASCII, so a cut there never splits a well-formed UTF-8 sequence, and each
        // run can be checked by itself.
        const std::string_view run(rest.begin(), std::ranges::find_if(rest, ends_run));
        position_ += run.size();
        if (position_ == text_.size())
            return error(EOF_IN_STRING);
        if (!is_valid_utf8(run))
            return error("invalid unicode code point");
        // A null target means that the string is only being skipped.
        if (decoded)
            *decoded += run;

        if (take('"'))
            return {};
        if (!take('\\'))
            return error_at_next("control character (\\u0000-\\u001F) found while parsing a string");
        TRY(scan_escape(decoded));
    }
}

Result<> JsonReader::scan_escape(std::string* decoded) {
    if (take('u')) {
        const char32_t unit = TRY(scan_code_unit());
        if (decoded)
            append_utf8(*decoded, TRY(complete_code_point(unit)));
        return {};
    }
    if (position_ == text_.size())
        return error(EOF_IN_STRING);

    // The two strings correspond by index: "n" is at 5 in the first, and the newline is at 5 in
    // the second.
    constexpr std::string_view letters = "\"\\/bfnrt";
    constexpr std::string_view meanings = "\"\\/\b\f\n\r\t";
    const auto index = letters.find(text_[position_++]);
    if (index == std::string_view::npos)
        return error("invalid escape");
    if (decoded)
        *decoded += meanings[index];
    return {};
}

Result<char32_t> JsonReader::scan_code_unit() {
    const std::string_view digits = text_.substr(position_, 4);
    // Fewer than four characters are left only near the end of the text, which is how the error
    // below tells a cut-off escape from a wrong one.
    position_ += digits.size();
    const auto bytes = decode_hex<2>(digits);
    if (!bytes)
        return error(digits.size() < 4 ? EOF_IN_STRING : "invalid escape");
    return static_cast<char32_t>((*bytes)[0] << 8 | (*bytes)[1]);
}

Result<char32_t> JsonReader::complete_code_point(char32_t unit) {
    constexpr std::string_view lone_surrogate = "lone leading surrogate in hex escape";
    if (unit < 0xD800 || unit > 0xDFFF)
        return unit;
    // A trailing surrogate cannot come first.
    if (unit >= 0xDC00)
        return error(lone_surrogate);
    if (!take('\\') || !take('u'))
        return error_at_next(position_ == text_.size() ? EOF_IN_STRING : "unexpected end of hex escape");
    const char32_t low = TRY(scan_code_unit());
    if (low < 0xDC00 || low > 0xDFFF)
        return error(lone_surrogate);
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
}

// Arrays and objects

Result<> JsonReader::begin_array(std::string_view expected) {
    TRY(require(Kind::array, expected));
    // The bracket is known to be there, so this also sets the flag to true, and the first call for
    // an element will expect no comma.
    just_opened_ = take('[');
    return {};
}

Result<> JsonReader::begin_object(std::string_view expected) {
    TRY(require(Kind::object, expected));
    just_opened_ = take('{');
    return {};
}

Result<bool> JsonReader::next_element() {
    // Clearing the flag makes the next call demand a comma. An inner container walked to its end
    // this way leaves it false, which is what the outer one needs by then.
    const bool first = std::exchange(just_opened_, false);
    if (!peek_token())
        return error(EOF_IN_LIST);
    if (take(']'))
        return false;
    if (!first && !take(','))
        return error_at_next("expected `,` or `]`");
    // Only a comma can have led here, as a bracket straight after the opening one was taken above.
    if (peek_token() == ']')
        return error_at_next("trailing comma");
    return true;
}

Result<> JsonReader::end_array() {
    if (!peek_token())
        return error(EOF_IN_LIST);
    if (take(']'))
        return {};
    // Consumes a comma first, so that "[1,]" is told apart from an array with more elements than
    // the caller read.
    return error_at_next(take(',') && peek_token() == ']' ? "trailing comma" : "trailing characters");
}

Result<bool> JsonReader::next_member() {
    const bool first = std::exchange(just_opened_, false);
    if (!peek_token())
        return error(EOF_IN_OBJECT);
    if (take('}'))
        return false;
    if (!first && !take(','))
        return error_at_next("expected `,` or `}`");
    const auto c = peek_token();
    if (!c)
        return error(EOF_IN_VALUE);
    // The quote is left in place, because the string scanner that reads the key takes it.
    if (*c != '"')
        return error_at_next(*c == '}' ? "trailing comma" : "key must be a string");
    return true;
}

Result<std::optional<std::string>> JsonReader::next_key() {
    if (!TRY(next_member()))
        return std::nullopt;
    // The colon is still unread, so read_colon must come before the member's value is read.
    return TRY(read_string());
}

Result<> JsonReader::read_colon() {
    if (!peek_token())
        return error(EOF_IN_OBJECT);
    if (!take(':'))
        return error_at_next("expected `:`");
    return {};
}

// Skipping

Result<> JsonReader::skip_value(std::size_t max_depth) {
    std::string open; // The brackets that have yet to be closed, innermost last.
    do {
        // For [1,{"a":2}] the stack goes from "[" to "[{" and back to empty: 1 is skipped, the
        // object opened, its key passed, 2 skipped, and then both brackets are closed by the loop
        // below.
        TRY(skip_scalar_or_open(open));
        if (open.size() > max_depth)
            return error("nested too deeply");
        // Closes each container that has no further value and stops at one that has, leaving the
        // position before that value. A scalar at the top leaves the stack empty and ends the
        // loop.
        while (!open.empty() && !TRY(skip_to_next_value(open.back())))
            open.pop_back();
    } while (!open.empty());
    return {};
}

Result<std::string_view> JsonReader::read_verbatim() {
    // Moves past leading white space, so that the result starts at the value itself.
    TRY(peek());
    const std::size_t start = position_;
    TRY(skip_value());
    return text_.substr(start, position_ - start);
}

Result<> JsonReader::skip_scalar_or_open(std::string& open) {
    switch (TRY(peek())) {
    case Kind::null: return read_null();
    case Kind::boolean: TRY(read_boolean()); break;
    // Only the form is checked, so a number too large for a double can still be skipped.
    case Kind::number: TRY(scan_number()); break;
    case Kind::string: return scan_string(nullptr);
    case Kind::array:
    case Kind::object:
        open += text_[position_++];
        // Does the work of begin_array and begin_object, so that next_element and next_member
        // behave as usual.
        just_opened_ = true;
        break;
    }
    return {};
}

Result<bool> JsonReader::skip_to_next_value(char container) {
    if (container == '[')
        return next_element();
    if (!TRY(next_member()))
        return false;
    // The key is scanned but not kept, so repeated keys go unnoticed here.
    TRY(scan_string(nullptr));
    TRY(read_colon());
    return true;
}

} // namespace qwk
