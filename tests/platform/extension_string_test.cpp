/*
 * Runs a table of extension lists and wanted names through namesExtension and compares each answer
 * with the expected one. The rows cover position in the list, repeated names and spaces, partial
 * matches at either end, letter case, other separators, and empty or null arguments, which name
 * nothing.
 */
#include "platform/extension_string.h"

#include <gtest/gtest.h>

namespace {

TEST(NamesExtension, FindsExactNamesOnly) {
    const struct {
        const char* list;
        const char* name;
        bool named;
    } cases[] = {
        {"GLX_ARB_create_context GLX_EXT_swap_control", "GLX_ARB_create_context", true},
        {"GLX_ARB_create_context GLX_EXT_swap_control", "GLX_EXT_swap_control", true},
        {"  GLX_ARB_create_context   GLX_EXT_swap_control  ", "GLX_EXT_swap_control", true},
        {"GLX_EXT_swap_control GLX_EXT_swap_control", "GLX_EXT_swap_control", true},
        // The wanted name only begins or ends a listed one.
        {"GLX_EXT_swap_control_tear", "GLX_EXT_swap_control", false},
        {"GL_ARB_framebuffer_object", "GL_ARB_framebuffer", false},
        {"XGLX_EXT_swap_control", "GLX_EXT_swap_control", false},
        // A listed name only begins the wanted one.
        {"GLX_EXT_swap", "GLX_EXT_swap_control", false},
        {"glx_ext_swap_control", "GLX_EXT_swap_control", false},
        // Only the space separates.
        {"GLX_ARB_create_context\tGLX_EXT_swap_control", "GLX_EXT_swap_control", false},
        {"", "GLX_EXT_swap_control", false},
        {"   ", "GLX_EXT_swap_control", false},
        {nullptr, "GLX_EXT_swap_control", false},
        {"GLX_EXT_swap_control", "", false},
        {"GLX_EXT_swap_control", nullptr, false},
    };
    for (const auto& c : cases) {
        // The message spells out a null list or name as (null), because streaming a null character
        // pointer is not allowed.
        EXPECT_EQ(namesExtension(c.list, c.name), c.named)
            << "\"" << (c.list != nullptr ? c.list : "(null)") << "\" naming \""
            << (c.name != nullptr ? c.name : "(null)") << "\"";
    }
}

}  // namespace
