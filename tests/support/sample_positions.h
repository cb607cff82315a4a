#pragma once
// Where msaaFramebuffer's samples lie in a pixel, asked of the GL by the test itself, apart from
// what the code under test recorded in msaaTargetSamplePositions.

#include "shared/gl_entry_points.h"
#include "shared/state.h"

#include <GL/gl.h>

#include <vector>

inline std::vector<SamplePosition> reportedSamplePositions() {
    ext::glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
    GLint count = 0;
    glGetIntegerv(GL_SAMPLES, &count);
    std::vector<SamplePosition> positions;
    for (GLint i = 0; i < count; ++i) {
        GLfloat p[2] = {-1, -1};
        ext::glGetMultisamplefv(GL_SAMPLE_POSITION, static_cast<GLuint>(i), p);
        positions.push_back({p[0], p[1]});
    }
    ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return positions;
}
