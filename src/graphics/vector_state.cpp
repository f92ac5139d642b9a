/*
 * Zeroes the upper halves of the 256-bit vector registers on x86 processors with AVX, detected
 * once; elsewhere it does nothing.
 */
#include "graphics/vector_state.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>

namespace {

// Only this function is built for AVX, so it must run only after CpuHasAvx says yes.
__attribute__((target("avx"))) void ZeroUpper() {
    _mm256_zeroupper();
}

bool CpuHasAvx() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
}

} // namespace

void ClearUpperVectorState() {
    static const bool avx = CpuHasAvx();
    if (avx) ZeroUpper();
}
#else
void ClearUpperVectorState() {}
#endif
