/*
 * Translates between the page's messages and the shell's types. An incoming text is split at its
 * first line feed into a head, which is decoded at once, and a payload, which is checked only when
 * arguments() is called. Answers, callbacks and releases go the other way as scripts that pass an
 * id, an action and a value to one receiving function.
 */
#include "window_shell/bridge.h"

#include "base/text.h"
#include "embedded/bridge.js.h"
#include "platform/web_view.h"

namespace qwk {
namespace {

Result<BridgeMessage> read_head(JsonReader& reader) {
    BridgeMessage message;
    TRY(read_record(reader, "a bridge message",
                    {
                        required_field<json::string>("id", message.id),
                        required_field<json::string>("command", message.command),
                    }));
    return message;
}

// The size comes first, so that a huge text is refused without being walked.
Result<> check_payload(std::string_view payload) {
    if (payload.size() > MAX_ARGUMENTS_BYTES)
        return fail("larger than {} bytes", MAX_ARGUMENTS_BYTES);
    JsonReader reader(payload, JsonReader::Positions::omitted);
    TRY(reader.skip_value(MAX_ARGUMENTS_DEPTH));
    return reader.finish();
}

/// The value travels as a string for `JSON.parse`: as a literal, a key "__proto__" would set its prototype.
std::string receive_script(std::string_view id, std::string_view action, const Json& value) {
    // The value is encoded twice: {"a":1} becomes the string literal "{\"a\":1}". The id is
    // encoded too, since it came from the page, while the action is inserted bare because only the
    // fixed words below are passed.
    return fmt::format(R"(window.__qwkBridge.receive({},"{}",{}))", Json(id).text(), action, Json(value.text()).text());
}

} // namespace

Result<Arguments> BridgeMessage::arguments() const {
    if (payload.empty())
        return Arguments(command, std::nullopt);
    if (const auto checked = check_payload(payload); !checked)
        return fail("invalid args for command `{}`: {}", command, checked.error());
    // The result views this message's command and payload, so it must not outlive the message.
    return Arguments(command, payload);
}

Result<BridgeMessage> parse_bridge_message(std::string_view message) {
    const auto head_end = message.find('\n');
    if (head_end == std::string_view::npos)
        return fail("the message has no head");
    // For `["7","app.name"]`, a line feed and `{}`, head_end is 16: the head is the first 16
    // characters and the payload starts at 17.
    BridgeMessage parsed = TRY(read_document<read_head>(message.substr(0, head_end)));
    parsed.payload = message.substr(head_end + 1);
    return parsed;
}

std::string bridge_script() {
    return replace_all(embedded::bridge_js, "MESSAGE_SENDER", platform::message_sender_script());
}

std::string answer_script(std::string_view id, const Result<Json>& answer) {
    return answer ? receive_script(id, "resolve", *answer) : receive_script(id, "reject", answer.error());
}

std::string callback_script(std::string_view id, const Json& value) {
    return receive_script(id, "call", value);
}

std::string release_script(std::string_view id) {
    return receive_script(id, "release", nullptr);
}

} // namespace qwk
