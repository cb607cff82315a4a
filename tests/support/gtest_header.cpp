// The one source of the target that compiles GoogleTest's header for every suite to reuse (see
// tests/CMakeLists.txt).
#include <gtest/gtest.h>
