/*
 * Fills a DriverInfo from the current GL context: identity texts, extension names and integer
 * limits. The extension list is gathered before the shading-language version, which may have to be
 * inferred from it, and is sorted once both sources have been appended. Lookups compare whole
 * names one by one, so they don't depend on that order.
 */
#include "driverinfo/driver_info.h"

#include "driverinfo/extension_list.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace {

PFNWGLGETEXTENSIONSSTRINGARBPROC wglGetExtensionsStringARB = nullptr;

// A query that yields no text at all counts as an empty text.
std::string glText(GLenum name) {
    // glGetString returns null on an error, such as a name the context doesn't know, and a
    // std::string must not be built from null.
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

bool listsName(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& entry : names) {
        if (entry == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string shadingLanguageVersionOf(const std::string& reported,
                                     const std::vector<std::string>& extensions) {
    if (!reported.empty()) {
        return reported;
    }
    return listsName(extensions, "GL_ARB_shading_language_100") ? "1.0.51" : "";
}

void DriverInfo::collect(HDC deviceContext) {
    vendor = glText(GL_VENDOR);
    renderer = glText(GL_RENDERER);
    version = glText(GL_VERSION);

    // Appending means that a second collect on the same object lists the names twice.
    appendExtensionNames(glText(GL_EXTENSIONS).c_str(), extensions);

    // The driver's own text wins; the extension list matters only when that text is empty.
    shadingLanguageVersion =
        shadingLanguageVersionOf(glText(GL_SHADING_LANGUAGE_VERSION), extensions);

    // The lookup needs a current context, and its result is null where the function is not
    // offered.
    wglGetExtensionsStringARB =
        procAs<PFNWGLGETEXTENSIONSSTRINGARBPROC>(wglGetProcAddress("wglGetExtensionsStringARB"));
    // With a null device context, as startUpInContext passes, only the GL names are recorded.
    if (wglGetExtensionsStringARB != nullptr && deviceContext != nullptr) {
        appendExtensionNames(wglGetExtensionsStringARB(deviceContext), extensions);
    }

    sortExtensionNames(extensions);

    // Pairs each query with the field it fills, so a new limit needs one more row here besides its
    // field.
    const struct {
        GLenum query;
        std::int32_t* field;
    } integers[] = {
        {GL_RED_BITS, &redBits},
        {GL_GREEN_BITS, &greenBits},
        {GL_BLUE_BITS, &blueBits},
        {GL_ALPHA_BITS, &alphaBits},
        {GL_DEPTH_BITS, &depthBits},
        {GL_STENCIL_BITS, &stencilBits},
        {GL_MAX_LIGHTS, &maxLights},
        {GL_MAX_TEXTURE_SIZE, &maxTextureSize},
        {GL_MAX_CLIP_PLANES, &maxClipPlanes},
        {GL_MAX_MODELVIEW_STACK_DEPTH, &maxModelviewStackDepth},
        {GL_MAX_PROJECTION_STACK_DEPTH, &maxProjectionStackDepth},
        {GL_MAX_ATTRIB_STACK_DEPTH, &maxAttribStackDepth},
        {GL_MAX_TEXTURE_STACK_DEPTH, &maxTextureStackDepth},
    };
    for (const auto& integer : integers) {
        // A query the context rejects writes nothing, so its field keeps the value it had, 0 in a
        // fresh record.
        glGetIntegerv(integer.query, integer.field);
    }
}

bool DriverInfo::hasExtension(const std::string& name) const {
    return listsName(extensions, name);
}
