#pragma once

#include "base/result.h"
#include "base/text.h"
#include "platform/windows/win32.h"

#include <atomic>

namespace qwk::platform {

/// The identifier written as "01234567-89ab-cdef-0123-456789abcdef".
consteval IID parse_iid(std::string_view text) {
    const auto hex = [&](std::size_t offset, std::size_t length) {
        std::uint32_t value = 0;
        for (const char c : text.substr(offset, length))
            value = 16 * value + (is_ascii_digit(c) ? c - '0' : c - 'a' + 10);
        return value;
    };
    IID iid{hex(0, 8), static_cast<WORD>(hex(9, 4)), static_cast<WORD>(hex(14, 4))};
    for (std::size_t i = 0; i < 8; ++i)
        iid.Data4[i] = static_cast<BYTE>(hex((i < 2 ? 19 : 20) + 2 * i, 2));
    return iid;
}

/// Interfaces that we declare carry their identifier as a member; the system's have it from their header.
template <class Interface>
const IID& iid_of() {
    if constexpr (requires { Interface::iid; })
        return Interface::iid;
    else
        return __uuidof(Interface);
}

inline void release_interface(IUnknown* object) {
    object->Release();
}

/// One reference to a COM object.
template <class Interface>
using ComPtr = Owned<Interface*, release_interface>;

/// A reference of our own to an object that was only lent.
template <class Interface>
ComPtr<Interface> retain(Interface* object) {
    if (object)
        object->AddRef();
    return ComPtr<Interface>(object);
}

/// Null if the object does not have that interface.
template <class Interface>
ComPtr<Interface> query(IUnknown& object) {
    ComPtr<Interface> found;
    object.QueryInterface(iid_of<Interface>(), reinterpret_cast<void**>(found.put()));
    return found;
}

template <class T = void>
using ComResult = Result<T, HRESULT>;

inline ComResult<> check(HRESULT result) {
    if (FAILED(result))
        return fail(result);
    return {};
}

/// The object that a getter hands out; never null.
template <class Interface, class Owner>
ComResult<ComPtr<Interface>> get_object(Owner& owner, HRESULT (Owner::*getter)(Interface**)) {
    ComPtr<Interface> object;
    TRY(check((owner.*getter)(object.put())));
    if (!object)
        return fail(E_POINTER);
    return object;
}

inline std::string to_utf8(const ComString& text) {
    return text ? to_utf8(text.get()) : "";
}

/// The string that a getter hands out.
template <class Owner>
ComResult<std::string> get_text(Owner& owner, HRESULT (Owner::*getter)(LPWSTR*)) {
    ComString text;
    TRY(check((owner.*getter)(text.put())));
    return to_utf8(text);
}

/// The `IUnknown` of an object of ours, which starts with one reference. `Aliases` are further interfaces for which
/// the same pointer will do: bases of `Interface`, and markers without methods.
template <class Interface, class... Aliases>
class ComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID wanted, void** object) final {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (wanted != iid_of<IUnknown>() && wanted != iid_of<Interface>() && ((wanted != iid_of<Aliases>()) && ...))
            return E_NOINTERFACE;
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() final { return ++references_; }

    ULONG STDMETHODCALLTYPE Release() final {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~ComObject() = default;

private:
    std::atomic<ULONG> references_ = 1;
};

/// Keeps the calling thread in a single-threaded apartment.
class Apartment {
public:
    Apartment() = default;
    Apartment(const Apartment&) = delete;
    ~Apartment() {
        if (SUCCEEDED(entered_))
            CoUninitialize();
    }

private:
    HRESULT entered_ = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
};

} // namespace qwk::platform
