/*
 * Builds the off-screen render targets in a live GL context and compares what GL reports about
 * them with the shared state and the printed report, once with multisample textures and once with
 * renderbuffers. It then checks that releasing them deletes the objects and sets their global
 * names back to 0. Each test begins with a start-up or a state reset, because the names, flags and
 * entry points are globals that outlive a test. Delete calls are gathered in one vector, filled
 * through swapped entry-point pointers and, where the link can wrap it, through glDeleteTextures.
 */
#include "app/render_targets.h"

#include "app/window.h"
#include "gl_startup.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"
#include "support/cout_recorder.h"
#include "support/gl_test_util.h"
#include "support/window_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ext;

namespace {
// Declared ahead because the wrapper below calls it, while its definition waits for the vector it
// fills. Reopening the unnamed namespace later in the same source file continues this one, so both
// name the same function.
void APIENTRY recordDeletion(GLsizei count, const GLuint* names);
}

#ifndef _WIN32
// The link sends the code's glDeleteTextures calls here (see CMakeLists.txt). Windows' opengl32
// is reached through an import that the link cannot wrap.
extern "C" void __real_glDeleteTextures(GLsizei count, const GLuint* textures);
// Records first and then forwards, so textures are still deleted and glIsTexture gives a true
// answer afterwards. It records on every wrapped call in the program, so a test that reads the
// list must clear it first.
extern "C" void __wrap_glDeleteTextures(GLsizei count, const GLuint* textures) {
    recordDeletion(count, textures);
    __real_glDeleteTextures(count, textures);
}
#endif

namespace {

// What hangs on one attachment point of a framebuffer. A type of 0 is GL_NONE, so a query that
// fails and writes nothing reads as an empty point.
struct Attachment {
    GLint type = 0;
    GLint name = 0;
};

// The query works on the bound framebuffer, so this binds it and afterwards leaves 0 bound, not
// the earlier binding. A test that wants to see which binding the program left must ask before
// calling this.
Attachment attachmentOf(GLuint framebuffer, GLenum point) {
    Attachment a;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, point,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &a.type);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, point,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &a.name);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return a;
}

// Asks level 0, the only level a multisample texture has. Like the other helpers it leaves 0
// bound, and a failed query returns 0.
GLint multisampleTextureValue(GLuint texture, GLenum what) {
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, what, &value);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    return value;
}

// The renderbuffer counterpart; it needs the framebuffer entry points to be loaded already.
GLint renderbufferValue(GLuint renderbuffer, GLenum what) {
    GLint value = 0;
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, what, &value);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return value;
}

// The limits come from the running driver, so the expected text fits whatever machine runs the
// test. With limits of 8 and 4, for example, the lines end in "Points: 8" and "MSAA: 4".
std::string reportHead() {
    return "\n===== FBO STATUS =====\nMax Number of Color Buffer Attachment Points: " +
           std::to_string(glInteger(GL_MAX_COLOR_ATTACHMENTS)) +
           "\nMax Number of Samples for MSAA: " + std::to_string(glInteger(GL_MAX_SAMPLES)) + "\n";
}

// The half that both cases share: however the multisampled side is stored, the resolve framebuffer
// takes its colour from renderTexture and its depth from a renderbuffer, and neither framebuffer
// has a stencil attachment. Call it only after createRenderTargets has run.
void expectResolveTargetAndBindings() {
    const Attachment colour = attachmentOf(resolveFramebuffer, GL_COLOR_ATTACHMENT0);
    EXPECT_EQ(colour.type, GL_TEXTURE);
    EXPECT_EQ(colour.name, static_cast<GLint>(renderTexture));
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
    // Starts at -1 because 0 is the expected answer; a query that wrote nothing would otherwise
    // pass.
    GLint level = -1;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL, &level);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(level, 0);
    const Attachment depth = attachmentOf(resolveFramebuffer, GL_DEPTH_ATTACHMENT);
    EXPECT_EQ(depth.type, GL_RENDERBUFFER);
    EXPECT_EQ(depth.name, static_cast<GLint>(resolveDepthRenderbuffer));
    EXPECT_EQ(renderbufferValue(resolveDepthRenderbuffer, GL_RENDERBUFFER_WIDTH), 256);
    // Storage without multisampling reports 0 samples, not 1.
    EXPECT_EQ(renderbufferValue(resolveDepthRenderbuffer, GL_RENDERBUFFER_SAMPLES), 0);
    EXPECT_EQ(attachmentOf(resolveFramebuffer, GL_STENCIL_ATTACHMENT).type, GL_NONE);
    EXPECT_EQ(attachmentOf(msaaFramebuffer, GL_STENCIL_ATTACHMENT).type, GL_NONE);
    // Bound again because attachmentOf left 0 bound, and the status call judges the framebuffer
    // that is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Start-up leaves the targets unbuilt here, so the explicit call to createRenderTargets is the one
// under test.
TEST(CreateRenderTargets, MultisampleTexturesCase) {
    startUpInCurrentContext(RenderTargets::NotBuilt);
    ASSERT_TRUE(hasFramebufferObjects);
    // Created after start-up, so the text compared below begins with the report from
    // createRenderTargets and not with start-up output.
    CoutRecorder out;
    createRenderTargets();
    // These bindings are read before any helper runs, since the helpers bind 0 at their end and
    // would hide a binding left behind.
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(glInteger(GL_RENDERBUFFER_BINDING), 0);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D_MULTISAMPLE), 0);

    // The driver may give more samples than the 4 asked; the report and the state say what it
    // gave.
    const GLint samples = multisampleTextureValue(msaaColorTexture, GL_TEXTURE_SAMPLES);
    EXPECT_GE(samples, 4);
    EXPECT_EQ(msaaTargetSampleCount, samples);
    EXPECT_TRUE(msaaTargetUsesTextures);
    // With 4 samples both attachment lines end in "MSAA(4)"; a driver that gives 8 makes it
    // "MSAA(8)".
    const std::string msaa = "MSAA(" + std::to_string(samples) + ")\n";
    EXPECT_EQ(out.text(), reportHead() + "Color Attachment 0: GL_TEXTURE, 256x256, GL_RGB8, " +
                              msaa + "Depth Attachment: GL_TEXTURE, 256x256, GL_DEPTH_COMPONENT, " +
                              msaa + "\nFramebuffer complete.\n");
    // Guards the call to back() below, which is undefined on an empty list. The last flush must
    // then hold the whole text, so no part of the report stays in the buffer.
    ASSERT_FALSE(out.flushes().empty());
    EXPECT_EQ(out.flushes().back(), out.text());

    // The unused kind keeps the name 0, which is how the state shows that it was not created.
    EXPECT_EQ(msaaColorRenderbuffer, 0u);
    EXPECT_EQ(msaaDepthRenderbuffer, 0u);
    const Attachment colour = attachmentOf(msaaFramebuffer, GL_COLOR_ATTACHMENT0);
    EXPECT_EQ(colour.type, GL_TEXTURE);
    EXPECT_EQ(colour.name, static_cast<GLint>(msaaColorTexture));
    const Attachment depth = attachmentOf(msaaFramebuffer, GL_DEPTH_ATTACHMENT);
    EXPECT_EQ(depth.type, GL_TEXTURE);
    EXPECT_EQ(depth.name, static_cast<GLint>(msaaDepthTexture));
    // Colour and depth must agree in sample count and in fixed sample locations, or GL calls the
    // framebuffer incomplete.
    for (GLuint texture : {msaaColorTexture, msaaDepthTexture}) {
        EXPECT_EQ(multisampleTextureValue(texture, GL_TEXTURE_WIDTH), 256);
        EXPECT_EQ(multisampleTextureValue(texture, GL_TEXTURE_HEIGHT), 256);
        EXPECT_EQ(multisampleTextureValue(texture, GL_TEXTURE_SAMPLES), samples);
        EXPECT_EQ(multisampleTextureValue(texture, GL_TEXTURE_FIXED_SAMPLE_LOCATIONS), GL_TRUE);
    }
    // Only the colour format is compared: GL_DEPTH_COMPONENT names no size, so the driver chooses
    // the depth format itself.
    EXPECT_EQ(multisampleTextureValue(msaaColorTexture, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB8);
    expectResolveTargetAndBindings();
}

TEST(CreateRenderTargets, MultisampleRenderbuffersCase) {
    // Start-up is told to go without multisample textures, which sends createRenderTargets down
    // its renderbuffer path even on a driver that has them.
    startUpInCurrentContext(RenderTargets::NotBuilt, MultisampleTextures::Without);
    ASSERT_TRUE(hasFramebufferObjects);
    CoutRecorder out;
    createRenderTargets();
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(glInteger(GL_RENDERBUFFER_BINDING), 0);
    const GLint samples = renderbufferValue(msaaColorRenderbuffer, GL_RENDERBUFFER_SAMPLES);
    EXPECT_GE(samples, 4);
    EXPECT_EQ(msaaTargetSampleCount, samples);
    EXPECT_FALSE(msaaTargetUsesTextures);
    const std::string msaa = "MSAA(" + std::to_string(samples) + ")\n";
    EXPECT_EQ(out.text(), reportHead() + "Color Attachment 0: GL_RENDERBUFFER, 256x256, GL_RGB8, " +
                              msaa +
                              "Depth Attachment: GL_RENDERBUFFER, 256x256, GL_DEPTH_COMPONENT, " +
                              msaa + "\nFramebuffer complete.\n");
    // The mirror of the texture case: here the texture names must stay 0.
    EXPECT_EQ(msaaColorTexture, 0u);
    EXPECT_EQ(msaaDepthTexture, 0u);
    const Attachment colour = attachmentOf(msaaFramebuffer, GL_COLOR_ATTACHMENT0);
    EXPECT_EQ(colour.type, GL_RENDERBUFFER);
    EXPECT_EQ(colour.name, static_cast<GLint>(msaaColorRenderbuffer));
    const Attachment depth = attachmentOf(msaaFramebuffer, GL_DEPTH_ATTACHMENT);
    EXPECT_EQ(depth.type, GL_RENDERBUFFER);
    EXPECT_EQ(depth.name, static_cast<GLint>(msaaDepthRenderbuffer));
    for (GLuint renderbuffer : {msaaColorRenderbuffer, msaaDepthRenderbuffer}) {
        EXPECT_EQ(renderbufferValue(renderbuffer, GL_RENDERBUFFER_WIDTH), 256);
        EXPECT_EQ(renderbufferValue(renderbuffer, GL_RENDERBUFFER_HEIGHT), 256);
        EXPECT_EQ(renderbufferValue(renderbuffer, GL_RENDERBUFFER_SAMPLES), samples);
    }
    EXPECT_EQ(renderbufferValue(msaaColorRenderbuffer, GL_RENDERBUFFER_INTERNAL_FORMAT), GL_RGB8);
    expectResolveTargetAndBindings();
}

// Runs the whole cycle of start-up, build and release once for each way of storing the
// multisampled side.
TEST(ReleaseGlObjects, DeletesEveryObjectAndResetsTheNames) {
    for (MultisampleTextures multisample :
         {MultisampleTextures::AsTheDriverHas, MultisampleTextures::Without}) {
        startUpInCurrentContext(RenderTargets::Built, multisample);
        ASSERT_TRUE(hasFramebufferObjects);
        // Every object the targets are made of, by kind; a case's unused names are 0.
        const struct {
            const char* what;
            GLuint name;
            // A function pointer per row lets one loop test three kinds of object. The table
            // copies names and pointers, so it must be filled after start-up has loaded the entry
            // points and before the release sets the names to 0.
            GLboolean (*exists)(GLuint);
        } objects[] = {
            {"renderTexture", renderTexture, glIsTexture},
            {"msaaColorTexture", msaaColorTexture, glIsTexture},
            {"msaaDepthTexture", msaaDepthTexture, glIsTexture},
            {"msaaFramebuffer", msaaFramebuffer, ext::glIsFramebuffer},
            {"resolveFramebuffer", resolveFramebuffer, ext::glIsFramebuffer},
            {"msaaColorRenderbuffer", msaaColorRenderbuffer, ext::glIsRenderbuffer},
            {"msaaDepthRenderbuffer", msaaDepthRenderbuffer, ext::glIsRenderbuffer},
            {"resolveDepthRenderbuffer", resolveDepthRenderbuffer, ext::glIsRenderbuffer},
        };
        int created = 0;
        for (const auto& object : objects) {
            if (object.name != 0) {
                ++created;
                EXPECT_TRUE(object.exists(object.name)) << object.what;
            }
        }
        // Both rounds make six objects: renderTexture, two framebuffers, the resolve depth
        // renderbuffer, and one colour and depth pair. The other pair stays 0 and is not counted.
        EXPECT_EQ(created, 6);
        releaseGlObjects();
        // Goes through the copied names, since the globals no longer hold them. Rows with the name
        // 0 pass too, because 0 is never an existing object.
        for (const auto& object : objects) {
            EXPECT_FALSE(object.exists(object.name)) << object.what;
        }
        for (GLuint name : {renderTexture, msaaFramebuffer, resolveFramebuffer, msaaColorTexture,
                            msaaDepthTexture, msaaColorRenderbuffer, msaaDepthRenderbuffer,
                            resolveDepthRenderbuffer}) {
            EXPECT_EQ(name, 0u);
        }
    }
}

// After resetState the framebuffer flag is false and the entry points are unset, so
// releaseGlObjects has to heed the flag and still delete the texture.
TEST(ReleaseGlObjects, WithoutFramebufferObjectsDeletesOnlyTheTexture) {
    resetState();
    createRenderTexture();
    const GLuint texture = renderTexture;
    // No entry point was loaded: any framebuffer call would go through a null pointer.
    ASSERT_EQ(ext::glDeleteFramebuffers, nullptr);
    releaseGlObjects();
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(renderTexture, 0u);
}

// Delete calls as they reach the GL: the framebuffer and renderbuffer entry points through their
// pointers, glDeleteTextures through the link where it can be wrapped.
std::vector<GLuint> deletedNames;

// Matches the signature and calling convention of the GL delete functions, so it can take the
// place of their pointers. It only records; where it is used directly, nothing is deleted.
void APIENTRY recordDeletion(GLsizei count, const GLuint* names) {
    deletedNames.insert(deletedNames.end(), names, names + count);
}

TEST(ReleaseGlObjects, WithNoCurrentContextOnlyResetsTheNames) {
    startUpInCurrentContext();
    ASSERT_TRUE(hasFramebufferObjects);
    const GLuint texture = renderTexture;
    // Kept so that the real functions can be put back; the pointers are globals that later tests
    // use.
    const auto deleteFramebuffers = ext::glDeleteFramebuffers;
    const auto deleteRenderbuffers = ext::glDeleteRenderbuffers;
    ext::glDeleteFramebuffers = recordDeletion;
    ext::glDeleteRenderbuffers = recordDeletion;
    deletedNames.clear();
    // From here until the context is attached again no GL query can be made, so the results are
    // checked further down.
    ASSERT_TRUE(detachCurrentContext());
    releaseGlObjects();
    ASSERT_TRUE(reattachContext());
    ext::glDeleteFramebuffers = deleteFramebuffers;
    ext::glDeleteRenderbuffers = deleteRenderbuffers;
    // On Windows texture deletions do not reach this list, and the glIsTexture check below covers
    // them there.
    EXPECT_TRUE(deletedNames.empty()) << deletedNames.size() << " names went to a delete call";
    EXPECT_TRUE(glIsTexture(texture));  // untouched: there was no context to delete it in
    for (GLuint name : {renderTexture, msaaFramebuffer, resolveFramebuffer, msaaColorTexture,
                        msaaDepthTexture, resolveDepthRenderbuffer}) {
        EXPECT_EQ(name, 0u);
    }
}

}  // namespace
