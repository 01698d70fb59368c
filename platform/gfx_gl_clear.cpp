/*
 * Fills pixel rectangles with one colour in a single triangle draw. Init links the program and
 * sets up a vertex array reading two floats per corner from binding 0. Fill clips each rectangle,
 * writes its corners to the stream buffer and draws them. Fill needs a successful Init first.
 */
#include "platform/gfx_gl_clear.h"

#include <algorithm>

#include "platform/gfx_gl_program.h"

namespace gfx {
namespace {

// The rectangles' corners in clip space, the colour as it is.
const char* kClearVertexShader = R"(#version 450 core
layout(location = 0) in vec2 aCorner;
void main() { gl_Position = vec4(aCorner, 0.0, 1.0); }
)";
const char* kClearFragmentShader = R"(#version 450 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

}  // namespace

bool RectangleClear::Init(std::string& error)
{
    stream_.Init();
    glCreateVertexArrays(1, &vao_);
    glEnableVertexArrayAttrib(vao_, 0);
    glVertexArrayAttribFormat(vao_, 0, 2, GL_FLOAT, GL_FALSE, 0);
    glVertexArrayAttribBinding(vao_, 0, 0);
    program_ = LinkProgram(kClearVertexShader, kClearFragmentShader, error);
    if (!program_) return false;
    color_ = glGetUniformLocation(program_, "uColor");
    return true;
}

void RectangleClear::Release()
{
    glDeleteVertexArrays(1, &vao_);
    stream_.Release();
    glDeleteProgram(program_);
}

// The corners lie on pixel edges, so exactly the rectangles' pixels are written.
bool RectangleClear::Fill(const std::vector<Rect>& rects, int width, int height, const float color[4])
{
    corners_.clear();
    for (const Rect& r : rects) {
        const int left = std::max(r.left, 0), top = std::max(r.top, 0);
        const int right = std::min(r.right, width), bottom = std::min(r.bottom, height);
        // Rectangles clipped to nothing, or with right at or left of left, are dropped.
        if (right <= left || bottom <= top) continue;
        // Row 0 is the top row (glClipControl), where y is +1.
        const float x0 = 2.0f * float(left) / float(width) - 1.0f, x1 = 2.0f * float(right) / float(width) - 1.0f;
        // With height 100, top 0 and bottom 50 give y0 = 1 and y1 = 0.
        const float y0 = 1.0f - 2.0f * float(top) / float(height), y1 = 1.0f - 2.0f * float(bottom) / float(height);
        // Two triangles make each rectangle: six corners, twelve floats.
        corners_.insert(corners_.end(), {x0, y0, x1, y0, x0, y1, x0, y1, x1, y0, x1, y1});
    }
    if (corners_.empty()) return false;
    const GLintptr at = stream_.Write(corners_.data(), corners_.size() * sizeof(float));
    // The vertex array reads from the offset Write returned, so this call's corners are the ones
    // drawn.
    glVertexArrayVertexBuffer(vao_, 0, stream_.Buffer(), at, 2 * sizeof(float));
    // With these tests off, the colour replaces every covered pixel, as a clear does.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    glUniform4fv(color_, 1, color);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(corners_.size() / 2));
    return true;
}

}  // namespace gfx
