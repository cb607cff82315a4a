/*
 * Defines the pointers to the GL and WGL functions and fills them a family at a time through the
 * lookup it is given. The header's family lists are expanded once to define the pointers and again
 * to look them up and test them, so a function added to a list is covered by all three. A loader
 * has to run, with a lookup that works, before its family's pointers are called.
 */
#include "shared/gl_entry_points.h"

namespace ext {

#define AACUBE_DEFINE_ENTRY_POINT(type, name) type name = nullptr;
AACUBE_FRAMEBUFFER_OBJECT_ENTRY_POINTS(AACUBE_DEFINE_ENTRY_POINT)
AACUBE_TEXTURE_MULTISAMPLE_ENTRY_POINTS(AACUBE_DEFINE_ENTRY_POINT)
AACUBE_SWAP_CONTROL_ENTRY_POINTS(AACUBE_DEFINE_ENTRY_POINT)
AACUBE_BUFFER_AND_QUERY_ENTRY_POINTS(AACUBE_DEFINE_ENTRY_POINT)
AACUBE_SHADER_ENTRY_POINTS(AACUBE_DEFINE_ENTRY_POINT)
AACUBE_SAMPLE_SHADING_ENTRY_POINTS(AACUBE_DEFINE_ENTRY_POINT)
#undef AACUBE_DEFINE_ENTRY_POINT

}  // namespace ext

namespace {

// Takes the pointer by reference, so that Function is deduced from it and the cast always fits its
// type.
template <typename Function>
void lookUp(Function& entryPoint, const char* name, ProcLookup lookup) {
    entryPoint = procAs<Function>(lookup(name));
}

}  // namespace

#define AACUBE_LOOK_UP(type, name) lookUp(ext::name, #name, lookup);
// Strung after `return true`, this makes one && chain: `true && ext::a != nullptr && ext::b !=
// nullptr`.
#define AACUBE_AND_FOUND(type, name) &&ext::name != nullptr
#define AACUBE_DEFINE_FAMILY_LOADER(function, FAMILY) \
    bool function(ProcLookup lookup) {                \
        FAMILY(AACUBE_LOOK_UP)                        \
        return true FAMILY(AACUBE_AND_FOUND);         \
    }

AACUBE_DEFINE_FAMILY_LOADER(loadFramebufferObjectEntryPoints,
                            AACUBE_FRAMEBUFFER_OBJECT_ENTRY_POINTS)
AACUBE_DEFINE_FAMILY_LOADER(loadTextureMultisampleEntryPoints,
                            AACUBE_TEXTURE_MULTISAMPLE_ENTRY_POINTS)
AACUBE_DEFINE_FAMILY_LOADER(loadSwapControlEntryPoints, AACUBE_SWAP_CONTROL_ENTRY_POINTS)
AACUBE_DEFINE_FAMILY_LOADER(loadBufferAndQueryEntryPoints, AACUBE_BUFFER_AND_QUERY_ENTRY_POINTS)
AACUBE_DEFINE_FAMILY_LOADER(loadShaderEntryPoints, AACUBE_SHADER_ENTRY_POINTS)

bool loadSampleShadingEntryPoints(ProcLookup lookup) {
    AACUBE_SAMPLE_SHADING_ENTRY_POINTS(AACUBE_LOOK_UP)
    if (ext::glMinSampleShading == nullptr) {
        // The ARB function has the same signature, so callers use the one pointer whichever name
        // was found.
        lookUp(ext::glMinSampleShading, "glMinSampleShadingARB", lookup);
    }
    return true AACUBE_SAMPLE_SHADING_ENTRY_POINTS(AACUBE_AND_FOUND);
}

#undef AACUBE_DEFINE_FAMILY_LOADER
#undef AACUBE_LOOK_UP
#undef AACUBE_AND_FOUND
