#pragma once
// The 2D quads of MyApp::Draw2D read back from the recording device: texture, top-left corner and
// size on the 1024 x 768 screen.
#include <vector>

#include "platform/gfx_recording.h"

struct Quad {
    gfx::Texture textur;
    float x, y, w, h;
};

// The quad of one draw call, from the world transform that Draw2D gave it.
inline Quad QuadVon(const gfx::Call& c)
{
    const math3d::Matrix& w = c.state.Get(gfx::TransformType::World);
    const float breite = w.m[0][0], hoehe = w.m[1][1];
    return {c.state.texture, w.m[3][0] + 512.5f, 384.5f - hoehe - w.m[3][1], breite, hoehe};
}

// The quads drawn since the device's last ClearCalls, in order.
inline std::vector<Quad> GezeichneteQuads(const gfx::RecordingDevice& dev)
{
    std::vector<Quad> quads;
    for (const gfx::Call* c : dev.Draws())
        if (c->type == gfx::CallType::DrawPrimitive) quads.push_back(QuadVon(*c));
    return quads;
}
