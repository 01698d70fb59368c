#pragma once
// Instanced draws on the OpenGL device: each instance's world matrix and normal matrix, laid out as
// the programs' per-instance attributes read them, in a buffer of its own for every draw (writing
// into one the queued frame still reads would make llvmpipe finish the frame first).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math3d.h"

namespace gfx {

class InstanceBuffer {
public:
    void Init();  // with the device's context current
    void Release();

    void Clear();
    void Add(const math3d::Matrix& world);
    uint32_t Count() const;

    // Puts the instances added into a new buffer and binds the vertex array that reads them per
    // instance and the mesh's vertices and indices.
    void Bind(GLuint vertices, GLuint indices);
    // Lets the buffer go; it lives on until the frame no longer needs it.
    void Unbind();

private:
    static constexpr size_t kFloats = 25;  // 16 world, 9 normal
    GLuint vao_ = 0, buffer_ = 0;
    std::vector<float> data_;
};

}  // namespace gfx
