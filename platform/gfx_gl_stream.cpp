/*
 * A StreamBuffer appends each write after the previous one in a single OpenGL buffer, at offsets
 * rounded up to 256 bytes, and returns the offset for the caller to bind. When a write no longer
 * fits, glNamedBufferData gives the buffer fresh storage and writing starts again at offset 0.
 */
#include "platform/gfx_gl_stream.h"

#include <algorithm>
#include <cstring>

namespace gfx {

void StreamBuffer::Init() { glCreateBuffers(1, &buffer_); }

void StreamBuffer::Release()
{
    glDeleteBuffers(1, &buffer_);
    buffer_ = 0;
    capacity_ = used_ = 0;
}

GLintptr StreamBuffer::Write(const void* data, size_t bytes)
{
    constexpr size_t kAlign = 256, kSmallest = size_t(1) << 20;
    if (used_ + bytes > capacity_) {
        // The first write gets 1 MiB, or more if the data alone is larger. Later growth also only
        // reaches the write's size, and the capacity never shrinks.
        capacity_ = std::max(capacity_ == 0 ? kSmallest : capacity_, bytes);
        glNamedBufferData(buffer_, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
        used_ = 0;
    }
    const size_t offset = used_;
    // Unsynchronised: nothing drawn so far reads this range of the storage.
    void* to = glMapNamedBufferRange(buffer_, GLintptr(offset), GLsizeiptr(bytes),
                                     GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (to) {
        std::memcpy(to, data, bytes);
        glUnmapNamedBuffer(buffer_);
    }
    // For example, a 104-byte write at offset 0 leaves used_ at 256, so the next write starts
    // there.
    used_ = (offset + bytes + kAlign - 1) / kAlign * kAlign;
    return GLintptr(offset);
}

}  // namespace gfx
