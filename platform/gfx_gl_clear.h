#pragma once
// A scissored colour clear on the OpenGL device: the scissor rectangles filled with the colour in one
// draw. OpenGL draws a scissored glClear as a quad of its own for each rectangle, which llvmpipe
// rasterises as a scene of its own; the shadow layers' clears by tiles cost the town frame more than
// a millisecond that way.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_gl_stream.h"

namespace gfx {

class RectangleClear {
public:
    bool Init(std::string& error);  // with the device's context current
    void Release();

    // Fills the rectangles, cut to the width x height target bound, with the colour, as a clear
    // writes it. When it draws (not for rectangles all outside) it leaves its own program and vertex
    // array bound and blending, depth test, culling and the scissor test off, and returns true.
    bool Fill(const std::vector<Rect>& rects, int width, int height, const float color[4]);

private:
    GLuint program_ = 0, vao_ = 0;
    StreamBuffer stream_;
    GLint color_ = -1;
    std::vector<float> corners_;
};

}  // namespace gfx
