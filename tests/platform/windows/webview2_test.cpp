// Holds our declarations, as compiled, against tables of the SDK's interfaces and enumerations.

#include "platform/windows/webview2.h"

#include "platform/file.h"
#include "platform/windows/byte_stream.h"
#include "support/results.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

namespace qwk::platform::webview2 {
namespace {

/// An object whose every method returns the number of its slot.
struct Probe {
    template <std::size_t slot>
    static HRESULT method() {
        return slot;
    }
    static constexpr auto methods = []<std::size_t... slots>(std::index_sequence<slots...>) {
        return std::array{&method<slots>...};
    }(std::make_index_sequence<160>());

    const void* table = methods.data();
};

/// A type's name with the parts that we leave out, and the spellings that differ, taken off both sides.
std::string plain_name(std::string name) {
    const std::pair<const char*, const char*> spellings[] = {
        {"qwk::platform::webview2::", ""},
        {"ICoreWebView2*", "ICore*"},
        {"ICoreWebView2_", "ICore"},
        {"CoreWebView2", ""},
        {"COREWEBVIEW2", ""},
        {"wchar_t const*", "LPCWSTR"},
        {"wchar_t*", "LPWSTR"},
        {"const ", ""},
        {"HWND__*", "HWND"},
        {"tagRECT", "RECT"},
        {"BOOL", "int"},
        {"UINT32", "UINT"},
        {"UINT", "unsigned int"},
        {"HRESULT", "long"},
        {"_", ""},
    };
    for (const auto& [from, to] : spellings)
        name = replace_all(name, from, to);
    return to_ascii_lower(name);
}

template <class T>
std::string name_of() {
    const Owned<char*, std::free> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, nullptr));
    return name.get();
}

class WebView2Declarations : public testing::Test {
protected:
    using Row = std::vector<std::string>;

    void SetUp() override {
        if (std::string_view(QWK_CONFORMANCE_DATA).empty())
            GTEST_SKIP() << "no conformance data";
        interfaces_ = read_table("interfaces.tsv");
        enums_ = read_table("enums.tsv");
    }

    static std::vector<Row> read_table(const char* name) {
        const Buffer text = test::must(read_file(Path(QWK_CONFORMANCE_DATA) / "../webview2" / name));
        std::vector<Row> rows;
        for (const std::string_view line : split(trim(text_of(text.view())), '\n')) {
            const auto cells = split(line, '\t');
            rows.emplace_back(cells.begin(), cells.end());
        }
        return rows;
    }

    /// The columns are interface, identifier, base, slot, method and parameter types.
    template <class Interface>
    Row row_of(const std::string& method) {
        for (const Row& row : interfaces_)
            if (plain_name(row[0] + '*') == plain_name(name_of<Interface*>()) && row[4] == method)
                return row;
        throw std::runtime_error(fmt::format("{} has no {}", name_of<Interface>(), method));
    }

    template <class Interface>
    void expect_identifier() {
        IID listed;
        ASSERT_EQ(IIDFromString(to_utf16('{' + row_of<Interface>("(slots)")[1] + '}').c_str(), &listed), S_OK);
        EXPECT_TRUE(listed == Interface::iid) << name_of<Interface>();
    }

    template <class Interface, class Base, class... Parameters>
    void expect_method(const char* name, HRESULT (Base::*method)(Parameters...)) {
        SCOPED_TRACE(name_of<Interface>() + "::" + name);
        expect_identifier<Interface>();
        const Row row = row_of<Interface>(name);
        Probe probe;
        // Through a volatile pointer, lest the compiler reason about the object's type.
        Interface* volatile object = reinterpret_cast<Interface*>(&probe);
        EXPECT_EQ(std::to_string((object->*method)(Parameters{}...)), row[3]);
        std::string types;
        ((types += (types.empty() ? "" : ", ") + name_of<Parameters>()), ...);
        EXPECT_EQ(plain_name(types.empty() ? "void" : types), plain_name(row[5]));
    }

    template <class Enum>
    void expect_value(const char* name, Enum value) {
        static_assert(sizeof(Enum) == 4);
        const auto row = std::ranges::find(enums_, plain_name(name_of<Enum>() + name),
                                           [](const Row& r) { return plain_name(r[1]); });
        ASSERT_NE(row, enums_.end()) << name;
        EXPECT_EQ(std::stoull(row->at(2), nullptr, 0), std::to_underlying(value)) << row->at(1);
    }

private:
    std::vector<Row> interfaces_;
    std::vector<Row> enums_;
};

#define METHOD(Interface, name) expect_method<Interface>(#name, &Interface::name)
#define VALUE(Enum, name) expect_value(#name, Enum::name)

TEST_F(WebView2Declarations, InterfacesHaveTheListedIdentifiersSlotsAndParameters) {
    static_assert(sizeof(EventRegistrationToken) == 8);
    METHOD(IHttpHeadersCollectionIterator, GetCurrentHeader);
    METHOD(IHttpHeadersCollectionIterator, get_HasCurrentHeader);
    METHOD(IHttpHeadersCollectionIterator, MoveNext);
    METHOD(IHttpRequestHeaders, GetIterator);
    METHOD(IWebResourceRequest, get_Uri);
    METHOD(IWebResourceRequest, get_Method);
    METHOD(IWebResourceRequest, get_Headers);
    expect_identifier<IWebResourceResponse>();
    METHOD(IDeferral, Complete);
    METHOD(INavigationStartingEventArgs, get_Uri);
    METHOD(INavigationStartingEventArgs, put_Cancel);
    METHOD(INewWindowRequestedEventArgs, get_Uri);
    METHOD(INewWindowRequestedEventArgs, put_Handled);
    METHOD(INewWindowRequestedEventArgs, get_WindowFeatures);
    METHOD(IWindowFeatures, get_HasPosition);
    METHOD(IWindowFeatures, get_HasSize);
    METHOD(IWindowFeatures, get_Left);
    METHOD(IWindowFeatures, get_Top);
    METHOD(IWindowFeatures, get_Height);
    METHOD(IWindowFeatures, get_Width);
    expect_identifier<IContentLoadingEventArgs>();
    METHOD(IWebMessageReceivedEventArgs, get_Source);
    METHOD(IWebMessageReceivedEventArgs, TryGetWebMessageAsString);
    METHOD(IWebResourceRequestedEventArgs, get_Request);
    METHOD(IWebResourceRequestedEventArgs, put_Response);
    METHOD(IWebResourceRequestedEventArgs, GetDeferral);
    METHOD(IProcessFailedEventArgs, get_ProcessFailedKind);
    METHOD(IAcceleratorKeyPressedEventArgs, get_KeyEventKind);
    METHOD(IAcceleratorKeyPressedEventArgs, get_VirtualKey);
    METHOD(IAcceleratorKeyPressedEventArgs, put_Handled);
    METHOD(INavigationStartingEventHandler, Invoke);
    METHOD(INewWindowRequestedEventHandler, Invoke);
    METHOD(IContentLoadingEventHandler, Invoke);
    METHOD(IWebMessageReceivedEventHandler, Invoke);
    METHOD(IWebResourceRequestedEventHandler, Invoke);
    METHOD(IProcessFailedEventHandler, Invoke);
    METHOD(IContainsFullScreenElementChangedEventHandler, Invoke);
    METHOD(IWindowCloseRequestedEventHandler, Invoke);
    METHOD(IAcceleratorKeyPressedEventHandler, Invoke);
    METHOD(ICreateEnvironmentCompletedHandler, Invoke);
    METHOD(ICreateControllerCompletedHandler, Invoke);
    METHOD(IAddScriptToExecuteOnDocumentCreatedCompletedHandler, Invoke);
    METHOD(IExecuteScriptCompletedHandler, Invoke);
    METHOD(IEnvironmentOptions, get_AdditionalBrowserArguments);
    METHOD(IEnvironmentOptions, put_AdditionalBrowserArguments);
    METHOD(IEnvironmentOptions, get_Language);
    METHOD(IEnvironmentOptions, put_Language);
    METHOD(IEnvironmentOptions, get_TargetCompatibleBrowserVersion);
    METHOD(IEnvironmentOptions, put_TargetCompatibleBrowserVersion);
    METHOD(IEnvironmentOptions, get_AllowSingleSignOnUsingOSPrimaryAccount);
    METHOD(IEnvironmentOptions, put_AllowSingleSignOnUsingOSPrimaryAccount);
    METHOD(ISettings, put_IsScriptEnabled);
    METHOD(ISettings, put_IsWebMessageEnabled);
    METHOD(ISettings, put_IsStatusBarEnabled);
    METHOD(ISettings, put_AreDevToolsEnabled);
    METHOD(ISettings, put_AreHostObjectsAllowed);
    METHOD(ISettings, put_IsZoomControlEnabled);
    METHOD(ISettings5, put_IsPinchZoomEnabled);
    METHOD(ICore, get_Settings);
    METHOD(ICore, get_Source);
    METHOD(ICore, Navigate);
    METHOD(ICore, add_NavigationStarting);
    METHOD(ICore, add_ContentLoading);
    METHOD(ICore, add_ProcessFailed);
    METHOD(ICore, AddScriptToExecuteOnDocumentCreated);
    METHOD(ICore, ExecuteScript);
    METHOD(ICore, add_WebMessageReceived);
    METHOD(ICore, add_NewWindowRequested);
    METHOD(ICore, add_ContainsFullScreenElementChanged);
    METHOD(ICore, get_ContainsFullScreenElement);
    METHOD(ICore, add_WebResourceRequested);
    METHOD(ICore, AddWebResourceRequestedFilter);
    METHOD(ICore, add_WindowCloseRequested);
    METHOD(ICore22, AddWebResourceRequestedFilterWithRequestSourceKinds);
    METHOD(IController, put_IsVisible);
    METHOD(IController, put_Bounds);
    METHOD(IController, MoveFocus);
    METHOD(IController, add_AcceleratorKeyPressed);
    METHOD(IController, NotifyParentWindowPositionChanged);
    METHOD(IController, Close);
    METHOD(IController, get_CoreWebView2);
    METHOD(IEnvironment, CreateCoreWebView2Controller);
    METHOD(IEnvironment, CreateWebResourceResponse);
}

TEST_F(WebView2Declarations, EnumerationsHaveTheListedValues) {
    VALUE(MoveFocusReason, programmatic);
    VALUE(WebResourceContext, all);
    VALUE(WebResourceRequestSourceKinds, all);
    VALUE(KeyEventKind, key_down);
    VALUE(KeyEventKind, system_key_down);
    VALUE(ProcessFailedKind, browser_process_exited);
    VALUE(ProcessFailedKind, render_process_exited);
}

TEST(ByteStream, SeeksReadsAndClonesWithinItsBytes) {
    const ComPtr<IStream> stream = make_byte_stream(SharedBytes(std::string("..0123456789..")).slice(2, 10));
    const auto read = [](IStream* from, ULONG wanted) {
        std::string text(wanted, '?');
        const HRESULT result = from->Read(text.data(), wanted, &wanted);
        EXPECT_EQ(result, wanted > 0 ? S_OK : S_FALSE);
        return text.substr(0, wanted);
    };
    const struct {
        DWORD origin;
        LONGLONG distance;
        HRESULT result;
        const char* then_read;
    } steps[] = {
        {STREAM_SEEK_CUR, 0, S_OK, "012"},
        {STREAM_SEEK_CUR, -1, S_OK, "234"},
        {STREAM_SEEK_SET, -1, STG_E_INVALIDFUNCTION, "567"},
        {STREAM_SEEK_CUR, INT64_MAX, STG_E_INVALIDFUNCTION, "89"},
        {STREAM_SEEK_END, 5, S_OK, ""},
        {3, 0, STG_E_INVALIDFUNCTION, ""},
        {STREAM_SEEK_END, -6, S_OK, "456"},
    };
    for (const auto& [origin, distance, result, then_read] : steps) {
        EXPECT_EQ(stream->Seek({.QuadPart = distance}, origin, nullptr), result) << origin << ' ' << distance;
        EXPECT_EQ(read(stream.get(), 3), then_read);
    }

    ComPtr<IStream> clone;
    ASSERT_EQ(stream->Clone(clone.put()), S_OK);
    ComPtr<IStream> copy;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, copy.put()), S_OK);
    EXPECT_EQ(clone->CopyTo(copy.get(), {.QuadPart = UINT64_MAX}, nullptr, nullptr), S_OK);
    copy->Seek({}, STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(read(copy.get(), 9), "789");
    EXPECT_EQ(read(stream.get(), 9), "789");
}

} // namespace
} // namespace qwk::platform::webview2
