#include "stand_in/object.h"

#include "base/result.h"

#include <mutex>

namespace qwk::test {
namespace {

using platform::to_utf16;
using platform::to_utf8;

/// Watches the allocator through which strings change owners.
class StringWatch final : public IMallocSpy {
public:
    HRESULT QueryInterface(REFIID, void** out) override { return *out = this, S_OK; }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    void* PostAlloc(void* block) override {
        const std::scoped_lock lock(mutex);
        return allocated.insert(block), block;
    }
    void* PreFree(void* block, BOOL) override {
        const std::scoped_lock lock(mutex);
        return allocated.erase(block), handed_out.erase(block), block;
    }

    SIZE_T PreAlloc(SIZE_T size) override { return size; }
    void PostFree(BOOL) override {}
    SIZE_T PreRealloc(void* block, SIZE_T size, void** actual, BOOL) override { return *actual = block, size; }
    void* PostRealloc(void* block, BOOL) override { return block; }
    void* PreGetSize(void* block, BOOL) override { return block; }
    SIZE_T PostGetSize(SIZE_T size, BOOL) override { return size; }
    void* PreDidAlloc(void* block, BOOL) override { return block; }
    int PostDidAlloc(void*, BOOL, int answer) override { return answer; }
    void PreHeapMinimize() override {}
    void PostHeapMinimize() override {}

    std::mutex mutex;
    std::set<void*> allocated;
    std::set<void*> handed_out;
};

// Never destroyed, since they are used while the process ends.
StringWatch& strings = *new StringWatch;
std::set<Object*>& living = *new std::set<Object*>;

DWORD home_thread = 0;
HWND job_window = nullptr;
bool in_callback = false;

LRESULT CALLBACK run_job(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message != WM_APP)
        return DefWindowProcW(window, message, wparam, lparam);
    if (in_callback)
        violation("a message loop ran within a callback");
    (*std::unique_ptr<std::function<void()>>(reinterpret_cast<std::function<void()>*>(lparam)))();
    return 0;
}

std::string text_of(const IID& iid) {
    wchar_t braced[39];
    StringFromGUID2(iid, braced, ARRAYSIZE(braced));
    return to_ascii_lower(to_utf8({braced + 1, 36}));
}

} // namespace

void report(const Record& event) {
    static const HANDLE file =
        CreateFileW((_wgetenv(to_utf16(MAILBOX_VARIABLE).c_str()) + std::wstring(L"/events")).c_str(), FILE_APPEND_DATA,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
    platform::write_all(file, encode_record(event));
}

void violation(const std::string& what) {
    report({"violation", what});
}

void adopt_thread() {
    if (std::exchange(home_thread, GetCurrentThreadId()) != 0)
        return;
    APTTYPE apartment;
    APTTYPEQUALIFIER qualifier;
    if (FAILED(CoGetApartmentType(&apartment, &qualifier)) ||
        (apartment != APTTYPE_STA && apartment != APTTYPE_MAINSTA))
        violation("the thread is not in a single-threaded apartment");
    const WNDCLASSW window_class{.lpfnWndProc = run_job, .lpszClassName = L"StandInJobs"};
    RegisterClassW(&window_class);
    job_window = CreateWindowW(window_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (FAILED(CoRegisterMallocSpy(&strings)))
        violation("strings cannot be watched");
}

void later(std::function<void()> job) {
    PostMessageW(job_window, WM_APP, 0, reinterpret_cast<LPARAM>(new std::function(std::move(job))));
}

bool is_in_callback() {
    return in_callback;
}

HRESULT hand_out(const std::string& text, LPWSTR* out) {
    const std::wstring wide = to_utf16(text);
    *out = std::wcscpy(static_cast<LPWSTR>(CoTaskMemAlloc(2 * (wide.size() + 1))), wide.c_str());
    const std::scoped_lock lock(strings.mutex);
    strings.handed_out.insert(*out);
    return S_OK;
}

std::string take_over(LPWSTR text) {
    if (!text)
        return "";
    const platform::ComString owned(text);
    if (const std::scoped_lock lock(strings.mutex); !strings.allocated.contains(text))
        violation("a string did not come from CoTaskMemAlloc");
    return to_utf8(text);
}

void report_leaks() {
    for (const Object* object : living)
        violation(fmt::format("{} was never released", object->name_));
}

Object::Object(const char* name) : name_(name) {
    using Word = std::uintptr_t;
    static constexpr auto table = []<std::size_t... slots>(std::index_sequence<slots...>) {
        return std::array{&enter<slots, Word, Word, Word, Word, Word>...};
    }(std::make_index_sequence<128>());
    table_ = table.data();
    living.insert(this);
    implements("00000000-0000-0000-c000-000000000046");
    on(0, [this](const IID* iid, void** out) { return query(*iid, out); });
    on(1, [this] { return static_cast<HRESULT>(++references_); });
    on(2, [this] { return static_cast<HRESULT>(release()); });
}

Object* Object::implements(const char* iid) {
    iids_.insert(iid);
    return this;
}

Object* Object::add_reference() {
    ++references_;
    return this;
}

ULONG Object::release() {
    if (--references_ == 0) {
        living.erase(this);
        methods_.clear();
    }
    return references_;
}

HRESULT Object::dispatch(std::size_t slot, const Words& words) {
    if (GetCurrentThreadId() != home_thread)
        violation(fmt::format("slot {} of {} was called on another thread", slot, name_));
    else if (references_ == 0)
        violation(fmt::format("slot {} of {} was called after the last release", slot, name_));
    else if (!methods_.contains(slot))
        violation(fmt::format("slot {} of {} was not expected to be called", slot, name_));
    else
        return Method(methods_[slot])(words); // A copy, since a release clears the methods.
    return E_UNEXPECTED;
}

HRESULT Object::query(const IID& iid, void** out) {
    *out = iids_.contains(text_of(iid)) ? add_reference() : nullptr;
    return *out ? S_OK : E_NOINTERFACE;
}

HostObject::HostObject(IUnknown* lent, const char* iid) {
    IID wanted;
    IIDFromString(to_utf16(fmt::format("{{{}}}", iid)).c_str(), &wanted);
    IUnknown* found = nullptr;
    if (lent && SUCCEEDED(lent->QueryInterface(wanted, reinterpret_cast<void**>(&found))))
        object_.reset(found, [](IUnknown* object) { object->Release(); });
    else
        violation(fmt::format("an object of the host's is not a {}", iid));
}

void HostObject::invoke(const void* sender, const void* event) const {
    if (!object_)
        return;
    // This job gives away a message loop within the handler.
    later([] {});
    in_callback = true;
    call(3, sender, event);
    in_callback = false;
    if (const std::scoped_lock lock(strings.mutex); !std::exchange(strings.handed_out, {}).empty())
        violation("a string was not freed");
}

void HostObject::complete(HRESULT status, const void* result) const {
    invoke(reinterpret_cast<const void*>(std::intptr_t{status}), result);
}

} // namespace qwk::test
