#pragma once
// Data that a single draw reads (the instances' matrices, a clear's rectangles), written into one
// buffer that lives as long as the device, each draw's data after the last one's. A range once
// written is not written again until the buffer is full; then the buffer takes fresh storage, and
// the draws already made keep the old. So no write waits for a draw that still reads, and no draw
// makes or deletes a buffer of its own.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstddef>

namespace gfx {

class StreamBuffer {
public:
    void Init();  // with the device's context current
    void Release();
    GLuint Buffer() const { return buffer_; }

    // Writes bytes of data and returns their offset in Buffer().
    GLintptr Write(const void* data, size_t bytes);

private:
    GLuint buffer_ = 0;
    size_t capacity_ = 0, used_ = 0;
};

}  // namespace gfx
