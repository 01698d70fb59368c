#pragma once
// Whether a draw can show anything at all: a box around the vertices it draws, tested against the
// view volume. The OpenGL device skips what lies wholly beyond one side of it (off screen, behind
// the near plane or beyond the far plane), which saves the driver's per-draw work and the vertex
// shading of geometry that would cover no pixel. The test only says "outside" when every vertex in
// the box is outside by a margin, so a skipped draw would have changed no pixel.

#include <cstddef>
#include <cstdint>

#include "platform/gfx.h"
#include "platform/math3d.h"

namespace gfx {

struct Box {
    float min[3];
    float max[3];
};

// Vertex buffers of at most this many vertices keep a copy on the OpenGL device, for the box of the
// range a draw reads (the 2D quads and sprites are what lies out of view there); larger ones are
// always drawn.
constexpr size_t kBoxedBufferVertices = 4096;

// The margin OutsideView is given for a target of width x height pixels: two pixels, which covers
// the half-pixel shift.
float ViewMargin(int width, int height);

// The box around the vertices `indices` names (all of them in range); an empty list gives an
// inverted box, which OutsideView never calls outside.
Box BoxOf(const Vertex* vertices, const uint32_t* indices, size_t count);
// The box around `count` consecutive vertices.
Box BoxOf(const Vertex* vertices, size_t count);

// True when every point of the box, moved by `world` and then `viewProj` as the vertex shader moves
// it, lies outside one plane of the view volume (-w <= x, y <= w, 0 <= z <= w) by more than float
// rounding can account for, and outside a side by `margin` times |w| more: that must cover what
// the shader adds to x and y after the transform (the half-pixel shift).
bool OutsideView(const Box& box, const math3d::Matrix& world, const math3d::Matrix& viewProj, float margin);

}  // namespace gfx
