/*
 * Computes 64-byte digests with libgcrypt. Both public functions go through one helper, which
 * feeds the pieces in order into a single state, so how a message is cut does not alter its
 * digest.
 */
#include "base/digest.h"

#include "base/libgcrypt.h"
#include "base/owned.h"

#include <gcrypt.h>

#include <cstring>

namespace qwk {
namespace {

Result<Digest512> digest_of(gcry_md_algos algorithm, std::initializer_list<ByteView> pieces) {
    start_libgcrypt();
    Owned<gcry_md_hd_t, gcry_md_close> state;
    if (const gcry_error_t error = gcry_md_open(state.put(), algorithm, 0))
        return fail("{}: {}", gcry_md_algo_name(algorithm), gcry_strerror(error));
    for (const ByteView piece : pieces)
        gcry_md_write(state.get(), piece.data(), piece.size());

    Digest512 digest;
    // The result lies in memory that the state owns and frees on return, hence the copy.
    std::memcpy(digest.data(), gcry_md_read(state.get(), algorithm), digest.size());
    return digest;
}

} // namespace

Result<Digest512> blake2b_512(ByteView message) {
    return digest_of(GCRY_MD_BLAKE2B_512, {message});
}

Result<Digest512> sha512(std::initializer_list<ByteView> pieces) {
    return digest_of(GCRY_MD_SHA512, pieces);
}

} // namespace qwk
