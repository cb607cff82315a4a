/*
 * Checks the line printed and the bool returned for a framebuffer's status, first with played
 * statuses and then with real framebuffers. The first test swaps the loaded
 * glCheckFramebufferStatus pointer for a stub, which reaches statuses a driver would seldom give
 * on request. The second uses the driver's own answer, before and after an image is attached. Both
 * rely on the function leaving the framebuffer bound.
 */
#include "fbodiag/framebuffer_status.h"

#include "gl_startup.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"
#include "support/cout_recorder.h"
#include "support/gl_test_util.h"

#include <gtest/gtest.h>

namespace {

// The stub has a fixed GL signature with no room for extra data, so the status to play and the
// target it was asked about pass through these two variables.
GLenum playedStatus = 0;
GLenum askedTarget = 0;

GLenum APIENTRY playStatus(GLenum target) {
    askedTarget = target;
    return playedStatus;
}

TEST(ReportFramebufferStatus, WritesOneFlushedLinePerStatus) {
    loadDriverEntryPoints();
    ASSERT_TRUE(hasFramebufferObjects);
    GLuint framebuffer = 0;
    ext::glGenFramebuffers(1, &framebuffer);
    // The pointer is shared by the whole process, so the real one is kept and put back after the
    // loop for the tests that follow.
    const PFNGLCHECKFRAMEBUFFERSTATUSPROC realCheck = ext::glCheckFramebufferStatus;
    ext::glCheckFramebufferStatus = playStatus;

    const struct {
        GLenum status;
        const char* line;
        bool complete;
    } cases[] = {
        {0x8CD5, "Framebuffer complete.", true},
        {0x8CD6, "[ERROR] Framebuffer incomplete: Attachment is NOT complete.", false},
        {0x8CD7, "[ERROR] Framebuffer incomplete: No image is attached to FBO.", false},
        {0x8CDB, "[ERROR] Framebuffer incomplete: Draw buffer.", false},
        {0x8CDC, "[ERROR] Framebuffer incomplete: Read buffer.", false},
        {0x8CDD, "[ERROR] Framebuffer incomplete: Unsupported by FBO implementation.", false},
        {0x8D56, "[ERROR] Framebuffer incomplete: Multisample.", false},
        {0x8219, "[ERROR] Framebuffer incomplete: Unknown error.", false},  // UNDEFINED
        {0x8DA8, "[ERROR] Framebuffer incomplete: Unknown error.", false},  // LAYER_TARGETS
        {0, "[ERROR] Framebuffer incomplete: Unknown error.", false},
    };
    for (const auto& c : cases) {
        playedStatus = c.status;
        // Cleared for each case, so that a target left from the previous one cannot satisfy the
        // check below.
        askedTarget = 0;
        CoutRecorder out;
        EXPECT_EQ(reportFramebufferStatus(framebuffer), c.complete) << std::hex << c.status;
        EXPECT_EQ(out.text(), std::string(c.line) + "\n");
        ASSERT_FALSE(out.flushes().empty());
        // The last flush saw the complete text, so nothing was left waiting in the buffer.
        EXPECT_EQ(out.flushes().back(), out.text());
        EXPECT_EQ(askedTarget, static_cast<GLenum>(GL_FRAMEBUFFER));
        EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(framebuffer));
    }
    ext::glCheckFramebufferStatus = realCheck;
    ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ext::glDeleteFramebuffers(1, &framebuffer);
}

TEST(ReportFramebufferStatus, JudgesRealFramebuffersAndLeavesThemBound) {
    loadDriverEntryPoints();
    GLuint framebuffer = 0;
    ext::glGenFramebuffers(1, &framebuffer);
    {
        CoutRecorder out;
        EXPECT_FALSE(reportFramebufferStatus(framebuffer));
        EXPECT_EQ(out.text(), "[ERROR] Framebuffer incomplete: No image is attached to FBO.\n");
    }
    GLuint renderbuffer = 0;
    ext::glGenRenderbuffers(1, &renderbuffer);
    ext::glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    ext::glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 16, 16);
    // No bind is needed before attaching: the report above left this framebuffer bound.
    ext::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                   renderbuffer);
    // Unbound again so that the second report has to bind the framebuffer itself.
    ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    {
        CoutRecorder out;
        EXPECT_TRUE(reportFramebufferStatus(framebuffer));
        EXPECT_EQ(out.text(), "Framebuffer complete.\n");
        EXPECT_EQ(glInteger(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(framebuffer));
        // GL_FRAMEBUFFER_BINDING tells only the draw binding, so the read binding is asked for
        // separately.
        EXPECT_EQ(glInteger(GL_READ_FRAMEBUFFER_BINDING), static_cast<GLint>(framebuffer));
    }
    ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ext::glDeleteFramebuffers(1, &framebuffer);
    ext::glDeleteRenderbuffers(1, &renderbuffer);
}

}  // namespace
