#include "platform/gfx_culling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gfx {

namespace {

Box Empty()
{
    constexpr float big = std::numeric_limits<float>::max();
    return {{big, big, big}, {-big, -big, -big}};
}

void Grow(Box& b, const Vertex& v)
{
    const float p[3] = {v.x, v.y, v.z};
    for (int k = 0; k < 3; ++k) {
        b.min[k] = std::min(b.min[k], p[k]);
        b.max[k] = std::max(b.max[k], p[k]);
    }
}

// The shader works in float; the corners here are taken in double. Its rounding stays far below
// this share of the sum of the terms' sizes (two products of four terms each).
constexpr double kRounding = 1e-5;

}  // namespace

Box BoxOf(const Vertex* vertices, const uint32_t* indices, size_t count)
{
    Box b = Empty();
    for (size_t i = 0; i < count; ++i) Grow(b, vertices[indices[i]]);
    return b;
}

Box BoxOf(const Vertex* vertices, size_t count)
{
    Box b = Empty();
    for (size_t i = 0; i < count; ++i) Grow(b, vertices[i]);
    return b;
}

float ViewMargin(int width, int height)
{
    return 4.0f * std::max(1.0f / float(width), 1.0f / float(height));
}

bool OutsideView(const Box& box, const math3d::Matrix& world, const math3d::Matrix& viewProj, float margin)
{
    if (!(box.min[0] <= box.max[0] && box.min[1] <= box.max[1] && box.min[2] <= box.max[2])) return false;
    // Each plane's distance is linear in the position, so a plane all eight corners lie beyond has
    // every point of the box beyond it; the rounding bound (a sum of sizes) and |w| are convex, so
    // the corners' bounds hold inside too.
    bool outside[6] = {true, true, true, true, true, true};
    for (int c = 0; c < 8; ++c) {
        const double p[4] = {(c & 1) ? box.max[0] : box.min[0], (c & 2) ? box.max[1] : box.min[1],
                             (c & 4) ? box.max[2] : box.min[2], 1.0};
        double w4[4], w4size[4];
        for (int j = 0; j < 4; ++j) {
            w4[j] = w4size[j] = 0;
            for (int i = 0; i < 4; ++i) {
                const double t = p[i] * double(world.m[i][j]);
                w4[j] += t;
                w4size[j] += std::fabs(t);
            }
        }
        double clip[4], size[4];
        for (int j = 0; j < 4; ++j) {
            clip[j] = size[j] = 0;
            for (int i = 0; i < 4; ++i) {
                clip[j] += w4[i] * double(viewProj.m[i][j]);
                size[j] += w4size[i] * std::fabs(double(viewProj.m[i][j]));
            }
        }
        const double x = clip[0], y = clip[1], z = clip[2], w = clip[3];
        const double slack = margin * std::fabs(w);  // for the sides only: depth is not shifted
        // Distance inside each plane, and how far rounding may move it.
        const double inside[6] = {w - x, w + x, w - y, w + y, z, w - z};
        const double error[6] = {size[3] + size[0], size[3] + size[0], size[3] + size[1],
                                 size[3] + size[1], size[2], size[3] + size[2]};
        bool anyOutside = false;
        for (int k = 0; k < 6; ++k) {
            if (!(inside[k] < -((k < 4 ? slack : 0) + kRounding * error[k]))) outside[k] = false;
            anyOutside = anyOutside || outside[k];
        }
        if (!anyOutside) return false;  // most draws are in view: often the first corner tells
    }
    return true;
}

}  // namespace gfx
