#pragma once
// Instanced draws on the OpenGL device: each instance's world matrix, normal matrix and texture
// layer, laid out as the programs' per-instance attributes read them, each draw's after the last
// one's in a buffer kept for all (platform/gfx_gl_stream.h).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx_gl_stream.h"
#include "platform/math3d.h"

namespace gfx {

class InstanceBuffer {
public:
    void Init();  // with the device's context current
    void Release();

    void Clear();
    void Add(const math3d::Matrix& world, float layer);
    uint32_t Count() const;

    // Writes the instances added and binds the vertex array that reads them per instance and the
    // mesh's vertices and indices.
    void Bind(GLuint vertices, GLuint indices);
    // A mesh buffer about to be deleted: its name may come back for another.
    void Forget(GLuint buffer);

private:
    static constexpr size_t kFloats = 26;  // 16 world, 9 normal, the layer
    GLuint vao_ = 0;
    GLuint vertices_ = 0, indices_ = 0;  // the vertex array's mesh
    StreamBuffer stream_;
    std::vector<float> data_;
};

}  // namespace gfx
