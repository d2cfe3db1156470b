#pragma once

// COM as the stand-in sees it: tables of functions, reached by number. It shares no declaration with the program, and
// reports each breach of the rules as a "violation" event.

#include "platform/windows/win32.h"
#include "stand_in/record.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace qwk::test {

void report(const Record& event);
void violation(const std::string& what);

/// Makes the calling thread the only one that may call the stand-in's objects.
void adopt_thread();
/// Runs the job from that thread's message loop, as the runtime does with everything that it tells its host.
void later(std::function<void()> job);
/// Whether the host is in one of its handlers.
bool is_in_callback();

/// Stores a string that the host must free before its handler returns.
HRESULT hand_out(const std::string& text, LPWSTR* out);
/// Frees a string that the host handed out.
std::string take_over(LPWSTR text);

/// Reports the objects to which the host still holds a reference.
void report_leaks();

/// An object of the stand-in's. Its memory is never reused, so that a call after the last release can be noticed.
class Object {
public:
    /// With one reference, which belongs to the caller.
    static Object* create(const char* name) { return new Object(name); }

    /// Fills a slot of the table. The method's parameters are those after the object; no result means S_OK.
    template <class Function>
    Object* on(std::size_t slot, Function function) {
        methods_[slot] = adapt(std::function(std::move(function)));
        return this;
    }

    /// Has `QueryInterface` accept that identifier, given in lower case.
    Object* implements(const char* iid);

    Object* add_reference();
    ULONG release();

private:
    /// On x64 every argument takes one word; a structure comes as a pointer to a copy.
    using Words = std::array<std::uintptr_t, 5>;
    using Method = std::function<HRESULT(const Words&)>;

    template <class Outcome, class... Parameters>
    static Method adapt(std::function<Outcome(Parameters...)> function) {
        return [function](const Words& words) {
            return [&]<std::size_t... i>(std::index_sequence<i...>) {
                if constexpr (std::is_void_v<Outcome>)
                    return function((Parameters)words[i]...), S_OK;
                else
                    return function((Parameters)words[i]...);
            }(std::index_sequence_for<Parameters...>());
        };
    }

    template <std::size_t slot, class... Word>
    static HRESULT enter(Object* self, Word... words) {
        return self->dispatch(slot, {words...});
    }

    explicit Object(const char* name);
    HRESULT dispatch(std::size_t slot, const Words& words);
    HRESULT query(const IID& iid, void** out);

    const void* table_;
    const char* name_;
    ULONG references_ = 1;
    std::set<std::string> iids_;
    std::map<std::size_t, Method> methods_;

    friend void report_leaks();
};

/// A reference to an object of the host's, which must own up to the identifier.
class HostObject {
public:
    HostObject() = default;
    HostObject(IUnknown* lent, const char* iid);

    explicit operator bool() const { return object_ != nullptr; }

    template <class... Args>
    HRESULT call(std::size_t slot, Args... args) const {
        const auto* table = *reinterpret_cast<void* const* const*>(object_.get());
        return reinterpret_cast<HRESULT (*)(IUnknown*, Args...)>(table[slot])(object_.get(), args...);
    }

    /// Calls a handler, if there is one.
    void invoke(const void* sender, const void* event) const;
    void complete(HRESULT status, const void* result) const;

private:
    std::shared_ptr<IUnknown> object_;
};

} // namespace qwk::test
