#pragma once
// MyApp on the recording device, for tests of what the framework draws.
#include <gtest/gtest.h>

#include <memory>

#include "framework/myapp.h"
#include "platform/gfx_recording.h"
#include "tests/quads.h"

class MitGeraet : public ::testing::Test {
protected:
    gfx::RecordingDevice* dev = nullptr;

    void SetUp() override
    {
        auto d = std::make_unique<gfx::RecordingDevice>();
        dev = d.get();
        MyApp.m_pd3dDevice = std::move(d);
        MyApp.CreateQuad();
        dev->ClearCalls();
    }
    void TearDown() override { MyApp.Shutdown(); }

    // Top-left pixel of a 2D quad drawn with MyApp::Draw2D, from its world transform.
    static void QuadPosition(const gfx::Call& draw, float& x, float& y)
    {
        const Quad q = QuadVon(draw);
        x = q.x;
        y = q.y;
    }
};
