#include "base/ed25519.h"

#include "base/digest.h"
#include "base/libgcrypt.h"
#include "base/owned.h"

#include <gcrypt.h>

// The verification equation, written out on libgcrypt's curve operations. Its own `gcry_pk_verify` aborts the process
// on a message of 64 KiB or more, and accepts an S that is not below the group order.

namespace qwk {
namespace {

using Curve = Owned<gcry_ctx_t, gcry_ctx_release>;
using Number = Owned<gcry_mpi_t, gcry_mpi_release>;
using Point = Owned<gcry_mpi_point_t, gcry_mpi_point_release>;

Number little_endian_number(ByteView bytes) {
    const Bytes big_endian(bytes.rbegin(), bytes.rend());
    Number number;
    gcry_mpi_scan(number.put(), GCRYMPI_FMT_USG, big_endian.data(), big_endian.size(), nullptr);
    return number;
}

/// Null if the bytes name no point of the curve.
Point decode_point(const Curve& curve, ByteView bytes) {
    const Number encoded(gcry_mpi_set_opaque_copy(nullptr, bytes.data(), static_cast<unsigned>(8 * bytes.size())));
    Point point(gcry_mpi_point_new(0));
    if (gcry_mpi_ec_decode_point(point.get(), encoded.get(), curve.get()) != 0 ||
        !gcry_mpi_ec_curve_point(point.get(), curve.get()))
        return {};
    return point;
}

/// Whether the bytes are the point's canonical encoding: y, with the lowest bit of x on top.
bool encodes(const Curve& curve, ByteView bytes, const Point& point) {
    const Number x(gcry_mpi_new(0));
    const Number y(gcry_mpi_new(0));
    if (gcry_mpi_ec_get_affine(x.get(), y.get(), point.get(), curve.get()) != 0)
        return false;
    if (gcry_mpi_test_bit(x.get(), 0))
        gcry_mpi_set_bit(y.get(), 255);
    return gcry_mpi_cmp(y.get(), little_endian_number(bytes).get()) == 0;
}

Point multiply(const Curve& curve, const Number& scalar, const Point& point) {
    Point product(gcry_mpi_point_new(0));
    gcry_mpi_ec_mul(product.get(), scalar.get(), point.get(), curve.get());
    return product;
}

Point subtract(const Curve& curve, const Point& minuend, const Point& subtrahend) {
    Point difference(gcry_mpi_point_new(0));
    gcry_mpi_ec_sub(difference.get(), minuend.get(), subtrahend.get(), curve.get());
    return difference;
}

} // namespace

bool verify_ed25519(ByteView public_key, ByteView message, ByteView signature) {
    if (public_key.size() != ED25519_KEY_LEN || signature.size() != ED25519_SIGNATURE_LEN)
        return false;
    start_libgcrypt();
    Curve curve;
    if (gcry_mpi_ec_new(curve.put(), nullptr, "Ed25519") != 0)
        return false;
    const Point base(gcry_mpi_ec_get_point("g", curve.get(), 1));
    const Number order(gcry_mpi_ec_get_mpi("n", curve.get(), 1));

    const Point a = decode_point(curve, public_key);
    const ByteView r = signature.first(ED25519_SIGNATURE_LEN / 2);
    const Number s = little_endian_number(signature.last(ED25519_SIGNATURE_LEN / 2));
    const auto challenge = sha512({r, public_key, message});
    if (!a || !challenge || gcry_mpi_cmp(s.get(), order.get()) >= 0)
        return false;

    const Number k = little_endian_number(*challenge);
    gcry_mpi_mod(k.get(), k.get(), order.get());
    return encodes(curve, r, subtract(curve, multiply(curve, s, base), multiply(curve, k, a)));
}

} // namespace qwk
