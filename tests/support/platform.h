// The platform the tests were built for, for the few tests whose behaviour the platform
// decides: such a test skips by the platform's name, and anywhere else it must behave as
// written (a changed behaviour fails instead of turning into a skip). ALOCARE_TESTS_ON_WINDOWS
// is given by tests/CMakeLists.txt.
#pragma once

namespace alocare::testing {

inline constexpr bool kOnWindows = ALOCARE_TESTS_ON_WINDOWS != 0;

}  // namespace alocare::testing
