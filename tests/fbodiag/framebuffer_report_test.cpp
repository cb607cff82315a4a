/*
 * Runs the framebuffer report and its two describe functions against real GL objects and compares
 * the printed text to the character. The fixture gives each test one generated framebuffer name
 * and the driver's own limits, and its helpers record the textures and renderbuffers they create
 * so that teardown can delete them. A test attaches images, captures std::cout with CoutRecorder
 * while the report runs, and compares the result with head() plus the lines it expects. The global
 * msaaTargetUsesTextures also steers how textures are inspected, so tests that look at a texture
 * set it first.
 */
#include "fbodiag/framebuffer_report.h"

#include "gl_startup.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"
#include "support/cout_recorder.h"
#include "support/gl_test_util.h"

#include <gtest/gtest.h>

#include <string>

using namespace ext;

namespace {

class FramebufferReport : public ::testing::Test {
  protected:
    void SetUp() override {
        // The ext functions are called through loaded pointers, so loading has to come before the
        // first GL object is made. If the assertion fails, gtest skips the test body.
        loadDriverEntryPoints();
        ASSERT_TRUE(hasFramebufferObjects);
        glGenFramebuffers(1, &framebuffer);
        maxColor = glInteger(GL_MAX_COLOR_ATTACHMENTS);
        maxSamples = glInteger(GL_MAX_SAMPLES);
    }
    void TearDown() override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        // Either list may be empty; GL then gets a count of 0 and deletes nothing.
        glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
        glDeleteRenderbuffers(static_cast<GLsizei>(renderbuffers.size()), renderbuffers.data());
    }

    std::string head() const {
        // The limits come from the driver, so the expected text fits whichever driver runs the
        // test. It ends after the samples line; the blank closing line is left to each test.
        return "\n===== FBO STATUS =====\nMax Number of Color Buffer Attachment Points: " +
               std::to_string(maxColor) +
               "\nMax Number of Samples for MSAA: " + std::to_string(maxSamples) + "\n";
    }

    GLuint texture2D(GLenum format, GLenum pixelFormat, GLenum type, int size) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        // The first bind fixes the texture's kind for good, so textures made here cannot serve as
        // multisample ones.
        glBindTexture(GL_TEXTURE_2D, texture);
        // A null pointer allocates the image without filling it; the tests read only size, format
        // and sample count.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), size, size, 0, pixelFormat, type,
                     nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        textures.push_back(texture);
        return texture;
    }

    GLuint renderbuffer(GLenum format, int width, int height) {
        GLuint name = 0;
        glGenRenderbuffers(1, &name);
        glBindRenderbuffer(GL_RENDERBUFFER, name);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        // Unbinding here means a later binding check sees what the described function did, not a
        // leftover of this helper.
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        renderbuffers.push_back(name);
        return name;
    }

    GLuint framebuffer = 0;
    GLint maxColor = 0;
    GLint maxSamples = 0;
    std::vector<GLuint> textures;
    std::vector<GLuint> renderbuffers;
};

TEST_F(FramebufferReport, EmptyFramebufferPrintsTheLimitsAndTheClosingLine) {
    ASSERT_GT(maxColor, 0);
    // A generated name becomes a framebuffer object once it is bound. Leaving it bound also gives
    // the last check its meaning: the 0 found there is the report's doing.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    CoutRecorder out;
    printFramebufferReport(framebuffer);
    EXPECT_EQ(out.text(), head() + "\n");
    EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), 0);
}

TEST_F(FramebufferReport, ColourLinesCarryThePointsIndexAndKind) {
    const GLuint texture = texture2D(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 64);
    const GLuint colour = renderbuffer(GL_RGB8, 32, 16);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT2, GL_TEXTURE_2D, texture, 0);
    // The colour points are numbered consecutively, so with a limit of 8 this is point 7. Using
    // the last point proves that the report goes through to the end of the range, and the points
    // left empty must print no line.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                              GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(maxColor) - 1,
                              GL_RENDERBUFFER, colour);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    msaaTargetUsesTextures = false;  // inspect single-sample textures on GL_TEXTURE_2D

    CoutRecorder out;
    printFramebufferReport(framebuffer);
    EXPECT_EQ(out.text(), head() + "Color Attachment 2: GL_TEXTURE, 64x64, GL_RGBA8, MSAA(0)\n" +
                              "Color Attachment " + std::to_string(maxColor - 1) +
                              ": GL_RENDERBUFFER, 32x16, GL_RGB8, MSAA(0)\n\n");
}

TEST_F(FramebufferReport, PackedDepthStencilShowsAtBothPoints) {
    // One renderbuffer holds both depth and stencil, and the report is expected to describe it
    // once for each point it is attached to.
    const GLuint depthStencil = renderbuffer(GL_DEPTH24_STENCIL8, 8, 8);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    CoutRecorder out;
    printFramebufferReport(framebuffer);
    EXPECT_EQ(out.text(),
              head() +
                  "Depth Attachment: GL_RENDERBUFFER, 8x8, GL_DEPTH24_STENCIL8, MSAA(0)\n"
                  "Stencil Attachment: GL_RENDERBUFFER, 8x8, GL_DEPTH24_STENCIL8, MSAA(0)\n\n");
}

TEST_F(FramebufferReport, TitleIsBufferedAndEveryLaterLineFlushed) {
    const GLuint colour = renderbuffer(GL_RGBA8, 4, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    CoutRecorder out;
    printFramebufferReport(framebuffer);
    const std::string text = out.text();
    // No flush ends at the title's own line breaks...
    for (const std::string& state : out.flushes()) {
        // Each recorded state is the whole text written up to that flush, so a flush after the
        // first line break would show up as exactly this string.
        EXPECT_NE(state, "\n");
        EXPECT_NE(state, "\n===== FBO STATUS =====\n");
    }
    // ...and every line after the title is flushed as it ends.
    const std::string::size_type afterTitle = std::string("\n===== FBO STATUS =====\n").size();
    // The title takes 24 characters, so the search starts at index 24. With a one-digit limit the
    // next line break is at index 71, and a flush right after it recorded 72 characters, which is
    // end + 1.
    for (std::string::size_type end = text.find('\n', afterTitle); end != std::string::npos;
         end = text.find('\n', end + 1)) {
        bool flushed = false;
        for (const std::string& state : out.flushes()) {
            flushed = flushed || state.size() == end + 1;
        }
        EXPECT_TRUE(flushed) << "line ending at " << end;
    }
}

TEST_F(FramebufferReport, DescriptionsOfOtherNamesAndBindingsLeft) {
    EXPECT_EQ(describeTextureAttachment(0), "Not texture object");
    EXPECT_EQ(describeTextureAttachment(987654), "Not texture object");
    EXPECT_EQ(describeRenderbufferAttachment(0), "Not Renderbuffer object");
    const GLuint texture = texture2D(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 2);
    // Textures and renderbuffers are numbered separately and may share a number. This check
    // therefore comes before the test creates its own renderbuffer.
    EXPECT_EQ(describeRenderbufferAttachment(texture), "Not Renderbuffer object");

    const GLuint other = texture2D(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 2);
    // With another texture bound beforehand, a binding of 0 afterwards shows that the function
    // clears the binding and does not restore the previous one.
    glBindTexture(GL_TEXTURE_2D, other);
    msaaTargetUsesTextures = false;
    EXPECT_EQ(describeTextureAttachment(texture), "2x2, GL_RGBA8, MSAA(0)");
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);

    const GLuint colour = renderbuffer(GL_RGBA8, 3, 5);
    EXPECT_EQ(describeRenderbufferAttachment(colour), "3x5, GL_RGBA8, MSAA(0)");
    EXPECT_EQ(glInteger(GL_RENDERBUFFER_BINDING), 0);
}

TEST_F(FramebufferReport, MultisampleTextureIsInspectedOnItsOwnTarget) {
    ASSERT_TRUE(hasMultisampleTextures);
    msaaTargetUsesTextures = true;
    // Made by hand because texture2D() would tie the name to GL_TEXTURE_2D. It joins the list at
    // once, so teardown deletes it whatever the checks find.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    textures.push_back(texture);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, 4, GL_RGB8, 16, 8, GL_TRUE);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    EXPECT_EQ(describeTextureAttachment(texture), "16x8, GL_RGB8, MSAA(4)");
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D_MULTISAMPLE), 0);
}

}  // namespace
