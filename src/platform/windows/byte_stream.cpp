#include "platform/windows/byte_stream.h"

#include <algorithm>
#include <mutex>

namespace qwk::platform {
namespace {

class ByteStream final : public ComObject<IStream, ISequentialStream, IAgileObject> {
public:
    ByteStream(SharedBytes bytes, std::int64_t position) : bytes_(std::move(bytes)), position_(position) {}

    STDMETHODIMP Read(void* buffer, ULONG wanted, ULONG* count) override {
        const ByteView piece = take(wanted);
        std::ranges::copy(piece, static_cast<std::uint8_t*>(buffer));
        if (count)
            *count = static_cast<ULONG>(piece.size());
        return piece.empty() && wanted > 0 ? S_FALSE : S_OK;
    }

    STDMETHODIMP Seek(LARGE_INTEGER distance, DWORD origin, ULARGE_INTEGER* position) override {
        const std::scoped_lock lock(mutex_);
        const std::int64_t origins[] = {0, position_, std::ssize(bytes_)};
        std::int64_t target = 0;
        if (origin > STREAM_SEEK_END || __builtin_add_overflow(origins[origin], distance.QuadPart, &target) ||
            target < 0)
            return STG_E_INVALIDFUNCTION;
        position_ = target;
        if (position)
            position->QuadPart = target;
        return S_OK;
    }

    STDMETHODIMP Stat(STATSTG* facts, DWORD /*flags*/) override {
        *facts = {.type = STGTY_STREAM, .grfMode = STGM_READ};
        facts->cbSize.QuadPart = bytes_.size();
        return S_OK;
    }

    STDMETHODIMP CopyTo(IStream* target, ULARGE_INTEGER wanted, ULARGE_INTEGER* read,
                        ULARGE_INTEGER* written) override {
        const ByteView piece = take(std::min<std::uint64_t>(wanted.QuadPart, MAXDWORD));
        ULONG count = 0;
        const HRESULT result =
            piece.empty() ? S_OK : target->Write(piece.data(), static_cast<ULONG>(piece.size()), &count);
        if (read)
            read->QuadPart = piece.size();
        if (written)
            written->QuadPart = count;
        return result;
    }

    STDMETHODIMP Clone(IStream** clone) override {
        const std::scoped_lock lock(mutex_);
        *clone = new ByteStream(bytes_, position_);
        return S_OK;
    }

    STDMETHODIMP Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
    STDMETHODIMP SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
    STDMETHODIMP Commit(DWORD) override { return S_OK; }
    STDMETHODIMP Revert() override { return S_OK; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

private:
    /// Moves past up to `wanted` bytes. The position may lie beyond the end.
    ByteView take(std::uint64_t wanted) {
        const std::scoped_lock lock(mutex_);
        const ByteView rest = bytes_.view().subspan(std::min<std::size_t>(position_, bytes_.size()));
        const ByteView piece = rest.first(std::min(wanted, rest.size()));
        position_ += std::ssize(piece);
        return piece;
    }

    const SharedBytes bytes_;
    std::mutex mutex_;
    std::int64_t position_;
};

} // namespace

ComPtr<IStream> make_byte_stream(SharedBytes bytes) {
    return ComPtr<IStream>(new ByteStream(std::move(bytes), 0));
}

} // namespace qwk::platform
