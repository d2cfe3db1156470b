#include "stand_in/requests.h"

#include <thread>

namespace qwk::test {
namespace {

struct Answer {
    Record head;
    std::shared_ptr<IStream> body;
};

/// By the response object that the host knows it as.
std::map<Object*, std::weak_ptr<Answer>> answers;

std::string read_body(IStream& stream) {
    IUnknown* agile = nullptr;
    if (SUCCEEDED(stream.QueryInterface(__uuidof(IAgileObject), reinterpret_cast<void**>(&agile))))
        agile->Release();
    else
        violation("a body is not agile");

    STATSTG facts{};
    if (FAILED(stream.Stat(&facts, STATFLAG_NONAME)) || FAILED(stream.Seek({}, STREAM_SEEK_SET, nullptr)))
        violation("a body cannot be measured or rewound");
    std::string body;
    char piece[4096];
    for (ULONG count = 0; stream.Read(piece, sizeof piece, &count) == S_OK && count > 0;)
        body.append(piece, count);
    if (body.size() != facts.cbSize.QuadPart)
        violation("a body is not as long as it says");
    return body;
}

struct Exchange {
    std::string id;
    std::function<void()> done;
    std::shared_ptr<Answer> answer;
    bool deferred = false;
    bool ended = false;
};

/// The runtime reads a body later and on another thread, when the host has let go of it.
void end_exchange(const std::shared_ptr<Exchange>& exchange) {
    if (std::exchange(exchange->ended, true))
        return violation("a request was completed twice");
    later([exchange] {
        Record event = {exchange->answer ? "response" : "network", exchange->id};
        if (const auto answer = std::exchange(exchange->answer, nullptr)) {
            event.insert(event.end(), answer->head.begin(), answer->head.end());
            std::thread([&] { event.push_back(answer->body ? read_body(*answer->body) : ""); }).join();
            event.emplace_back(exchange->deferred ? "deferred" : "at once");
        }
        report(event);
        exchange->done();
    });
}

Object* create_header_iterator(const Record& headers) {
    const auto at = std::make_shared<std::size_t>(0);
    const auto has_current = [=](BOOL* out) { *out = *at < headers.size(); };
    return Object::create("a header iterator")
        ->on(3,
             [=](LPWSTR* name, LPWSTR* value) {
                 if (*at >= headers.size())
                     return E_FAIL;
                 hand_out(headers[*at], name);
                 return hand_out(headers[*at + 1], value);
             })
        ->on(4, has_current)
        ->on(5, [=](BOOL* out) { *at += 2, has_current(out); });
}

Object* create_request(const std::string& method, const std::string& url, const Record& headers) {
    return Object::create("a request")
        ->on(3, [=](LPWSTR* out) { return hand_out(url, out); })
        ->on(5, [=](LPWSTR* out) { return hand_out(method, out); })
        ->on(9, [=](Object** out) {
            *out = Object::create("request headers")->on(8, [=](Object** iterator) {
                *iterator = create_header_iterator(headers);
            });
        });
}

} // namespace

Object* create_response(IStream* body, int status, LPCWSTR reason, LPCWSTR headers) {
    const auto answer = std::make_shared<Answer>(
        Record{std::to_string(status), platform::to_utf8(reason), platform::to_utf8(headers ? headers : L"")});
    if (body) {
        body->AddRef();
        answer->body.reset(body, [](IStream* stream) { stream->Release(); });
    }
    // The method keeps the answer for as long as the object lives.
    Object* response = Object::create("a response")->on(3, [answer] { return E_NOTIMPL; });
    answers[response] = answer;
    return response;
}

void raise_request(const HostObject& handler, Object* sender, const std::string& id, const std::string& method,
                   const std::string& url, const Record& headers, const std::function<void()>& done) {
    const auto exchange = std::make_shared<Exchange>(id, done);
    Object* event = Object::create("a request event");
    event->on(3, [=](Object** out) { *out = create_request(method, url, headers); });
    event->on(5, [=](Object* response) {
        if (exchange->ended)
            violation("a response came after its request was completed");
        exchange->answer = answers[response].lock();
    });
    event->on(6, [=](Object** out) {
        if (!is_in_callback())
            violation("a deferral was taken after the handler had returned");
        exchange->deferred = true;
        *out = Object::create("a deferral")->on(3, [=] { end_exchange(exchange); });
    });
    handler.invoke(sender, event);
    event->release();
    if (!exchange->deferred)
        end_exchange(exchange);
}

} // namespace qwk::test
