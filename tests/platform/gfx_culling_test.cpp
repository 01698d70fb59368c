// The box test the OpenGL device leaves draws out by: only what lies wholly beyond one plane of the
// view volume, by more than the margin, is out of view.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/gfx_culling.h"
#include "platform/math3d.h"

namespace {

using gfx::Box;
using gfx::OutsideView;

TEST(Sichtpruefung, BoxesAgainstEveryPlaneOfAPerspectiveView)
{
    const math3d::Matrix viewProj = math3d::Multiply(math3d::LookAtLH({0, 0, 0}, {0, 0, 1}, {0, 1, 0}),
                                                     math3d::PerspectiveFovLH(1.0f, 1.0f, 1, 100));
    const math3d::Matrix id = math3d::Identity();
    // At depth d the view reaches 0.546 d to each side (tan 0.5), 6.0 at depth 11.
    struct Fall {
        Box box;
        bool aussen;
        const char* was;
    };
    const Fall faelle[] = {
        {{{-1, -1, 9}, {1, 1, 11}}, false, "in the middle"},
        {{{7, -1, 9}, {8, 1, 11}}, true, "right of the view"},
        {{{-8, -1, 9}, {-7, 1, 11}}, true, "left"},
        {{{-1, 7, 9}, {1, 8, 11}}, true, "above"},
        {{{-1, -8, 9}, {1, -7, 11}}, true, "below"},
        {{{-1, -1, -5}, {1, 1, 0.5f}}, true, "before the near plane and behind the eye"},
        {{{-1, -1, 101}, {1, 1, 120}}, true, "beyond the far plane"},
        {{{5, -1, 9}, {7, 1, 11}}, false, "across the right edge"},
        {{{-1, -1, 0.5f}, {1, 1, 2}}, false, "across the near plane"},
        {{{-1, -1, 90}, {1, 1, 120}}, false, "across the far plane"},
        {{{5.47f, -1, 10}, {5.5f, 1, 10}}, false, "just beyond the edge, within the margin"},
        {{{-20, -20, -20}, {20, 20, 20}}, false, "around the eye"},
        {{{100, -1, 9}, {120, 1, 90}}, true, "far to the right over a long depth"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(OutsideView(f.box, id, viewProj, 0.01f), f.aussen) << f.was;
}

TEST(Sichtpruefung, TheWorldMatrixMovesTheBoxAndMayBeProjective)
{
    const math3d::Matrix viewProj = math3d::Multiply(math3d::LookAtLH({0, 30, -30}, {0, 0, 0}, {0, 1, 0}),
                                                     math3d::PerspectiveFovLH(0.8f, 4.0f / 3.0f, 1, 500));
    const Box box{{-1, 0, -1}, {1, 2, 1}};
    EXPECT_FALSE(OutsideView(box, math3d::Identity(), viewProj, 0.01f));
    EXPECT_TRUE(OutsideView(box, math3d::Translation(200, 0, 0), viewProj, 0.01f));
    EXPECT_TRUE(OutsideView(box, math3d::Translation(0, 0, -60), viewProj, 0.01f)) << "behind the eye";
    // A planar shadow: flattened onto the ground by a light above, its w is no longer 1.
    const math3d::Matrix schatten = math3d::Shadow({0.3f, 1, 0.2f, 0}, {0, 1, 0, 0});
    EXPECT_FALSE(OutsideView(box, schatten, viewProj, 0.01f));
    EXPECT_TRUE(OutsideView(box, math3d::Multiply(math3d::Translation(200, 0, 0), schatten), viewProj, 0.01f));
}

TEST(Sichtpruefung, EmptyBoxesAndBrokenMatricesAreNeverLeftOut)
{
    const math3d::Matrix viewProj = math3d::OrthoLH(1024, 768, 0, 1);
    const uint32_t keine = 0;
    EXPECT_FALSE(OutsideView(gfx::BoxOf(nullptr, &keine, 0), math3d::Identity(), viewProj, 0.01f));
    math3d::Matrix kaputt = math3d::Translation(5000, 0, 0);
    kaputt.m[3][3] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(OutsideView({{0, 0, 0}, {1, 1, 0}}, kaputt, viewProj, 0.01f));
    EXPECT_TRUE(OutsideView({{0, 0, 0}, {1, 1, 0}}, math3d::Translation(5000, 0, 0), viewProj, 0.01f));
}

}  // namespace
