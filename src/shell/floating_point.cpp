// The floating-point set-up of files.h: one definition for every platform, since it depends on
// the processor and the compiler, not on the operating system.
#include "shell/files.h"

#include <cstdint>

#if defined(_MSC_VER)
#include <float.h>
#elif defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace alocare::shell {

void flushDenormalsToZero() {
#if defined(_MSC_VER)
  // _DN_FLUSH sets both the flush-to-zero and the denormals-are-zero bits; only the denormal
  // control is masked in, so the rounding mode stays as it is.
  unsigned int previous = 0;
  ::_controlfp_s(&previous, _DN_FLUSH, _MCW_DN);
#elif defined(__SSE__)
  // MXCSR bit 15 (FTZ) flushes denormal results to zero, bit 6 (DAZ) reads denormal operands
  // as zero. The rounding-control bits (13-14) are left as they are: round to nearest.
  constexpr unsigned int kFlushToZero = 1u << 15;
  constexpr unsigned int kDenormalsAreZero = 1u << 6;
  _mm_setcsr(_mm_getcsr() | kFlushToZero | kDenormalsAreZero);
#elif defined(__aarch64__)
  // FPCR bit 24 (FZ) flushes denormal operands and results to zero; the rounding mode
  // (bits 22-23) is left as it is.
  constexpr std::uint64_t kFlushToZero = std::uint64_t{1} << 24;
  std::uint64_t control;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(control));
  control |= kFlushToZero;
  __asm__ __volatile__("msr fpcr, %0" : : "r"(control));
#endif
}

}  // namespace alocare::shell
