#pragma once

// Not newmat's header, which opens namespace std to whoever includes it.
namespace NEWMAT {
class Matrix;
}

namespace qv {

/// x + iy becomes the two-dimensional Fourier transform of u + iv: forward, without scaling. u and v have one size,
/// and may be x and y themselves. Main thread only, because newmat keeps a global list of the calls under way.
void FFT2(const NEWMAT::Matrix& u, const NEWMAT::Matrix& v, NEWMAT::Matrix& x, NEWMAT::Matrix& y);

} // namespace qv
