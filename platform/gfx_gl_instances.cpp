/*
 * Gathers the per-instance data of one instanced draw and hands it to OpenGL. Add appends 26
 * floats per instance to data_: the world matrix, its normal matrix and the texture layer. Bind
 * copies data_ into the shared StreamBuffer and points binding 1 of the vertex array at that copy,
 * which advances once per instance. Binding 0 holds the mesh's vertices, which advance once per
 * vertex. Init must run before Bind, and Clear starts the next draw's list.
 */
#include "platform/gfx_gl_instances.h"

#include <cstring>

#include "platform/gfx_gl_program.h"

namespace gfx {

void InstanceBuffer::Init()
{
    glCreateVertexArrays(1, &vao_);
    VertexFormat(vao_);
    // Per instance: the world matrix's four rows (columns to GLSL), the normal matrix's three, the layer.
    for (GLuint a = 0; a < 4; ++a) glVertexArrayAttribFormat(vao_, kWorldAttribute + a, 4, GL_FLOAT, GL_FALSE, 16 * a);
    // The normal matrix follows the 16 world floats at byte 64, as three vec3 columns 12 bytes
    // apart: offsets 64, 76 and 88.
    for (GLuint a = 0; a < 3; ++a)
        glVertexArrayAttribFormat(vao_, kNormalMatrixAttribute + a, 3, GL_FLOAT, GL_FALSE, 64 + 12 * a);
    // Byte 100 is float 25, the slot that Add fills with the layer.
    glVertexArrayAttribFormat(vao_, kLayerAttribute, 1, GL_FLOAT, GL_FALSE, 100);
    for (GLuint a = kWorldAttribute; a <= kLayerAttribute; ++a) {
        glEnableVertexArrayAttrib(vao_, a);
        glVertexArrayAttribBinding(vao_, a, 1);
    }
    glVertexArrayBindingDivisor(vao_, 1, 1);
    stream_.Init();
}

void InstanceBuffer::Release()
{
    glDeleteVertexArrays(1, &vao_);
    stream_.Release();
}

void InstanceBuffer::Clear() { data_.clear(); }

void InstanceBuffer::Add(const math3d::Matrix& world, float layer)
{
    // The pointer is taken only after the resize, because a resize may move the vector's storage.
    data_.resize(data_.size() + kFloats);
    float* d = &data_[data_.size() - kFloats];
    std::memcpy(d, &world.m[0][0], 16 * sizeof(float));
    NormalMatrix(world, d + 16);
    d[25] = layer;
}

uint32_t InstanceBuffer::Count() const { return uint32_t(data_.size() / kFloats); }

void InstanceBuffer::Bind(GLuint vertices, GLuint indices)
{
    const GLintptr at = stream_.Write(data_.data(), data_.size() * sizeof(float));
    glVertexArrayVertexBuffer(vao_, 1, stream_.Buffer(), at, GLsizei(kFloats * sizeof(float)));
    // The cached names skip rebinding a mesh that is already bound. Forget sets them back to 0 so
    // that a buffer name given out again is still rebound.
    if (vertices != vertices_) glVertexArrayVertexBuffer(vao_, 0, vertices, 0, sizeof(Vertex));
    if (indices != indices_) glVertexArrayElementBuffer(vao_, indices);
    vertices_ = vertices;
    indices_ = indices;
    glBindVertexArray(vao_);
}

void InstanceBuffer::Forget(GLuint buffer)
{
    if (vertices_ == buffer) vertices_ = 0;
    if (indices_ == buffer) indices_ = 0;
}

}  // namespace gfx
