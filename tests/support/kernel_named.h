#pragma once
// The resolve tests' way to a kernel of the table: by its name, so that a test reads as the
// table's reader would, and fails where the table has no such kernel.

#include "resolve/resolve_kernels.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

inline std::size_t kernelNamed(const char* name) {
    for (std::size_t i = 0; i < RESOLVE_KERNEL_COUNT; ++i) {
        if (std::strcmp(RESOLVE_KERNELS[i].name, name) == 0) {
            return i;
        }
    }
    ADD_FAILURE() << "no kernel " << name;
    return RESOLVE_KERNEL_COUNT;
}
