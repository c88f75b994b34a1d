// txture: a reproducible texture of values 0..255 from the Park-Miller minimal standard generator.
#include "generated/bodies/numeric.hpp"

namespace plk {

void txture(int* it, int n, int m) {
  if (!it || n <= 0 || m <= 0) return;
  const long long count = static_cast<long long>(n) * m;
  int seed = 1;  // every call the same texture
  for (long long i = 0; i < count; ++i) {
    // seed * 16807 mod (2^31 - 1) without overflow (Schrage: 2^31 - 1 = 16807 * 127773 + 2836).
    const int hi = seed / 127773, lo = seed % 127773;
    seed = 16807 * lo - 2836 * hi;
    if (seed <= 0) seed += 2147483647;
    const float q = static_cast<float>(static_cast<double>(seed) / 2147483647.0);
    it[i] = static_cast<int>(q * 255.0f + 0.5f);
  }
}

}  // namespace plk
