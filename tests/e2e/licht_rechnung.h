#pragma once
// A vertex lit as Direct3D 9's fixed function lights it, computed on the CPU from the device's state:
// what the town view tests expect of a pixel, and the colour the frame benchmark's reference carries
// at each corner. Emissive + material ambient x (global ambient + the lights' ambient x attenuation)
// + material diffuse x the lights' diffuse x N.L x attenuation, clamped; a point light beyond its
// range gives nothing; the normal as the world matrix turned it, not normalised.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gfx.h"
#include "platform/gfx_state.h"
#include "platform/math3d.h"

using LichtFarbe = std::array<float, 4>;  // r, g, b, a

inline LichtFarbe Beleuchtet(const gfx::DeviceState& z, const math3d::Vec3& ort, const math3d::Vec3& normale)
{
    const uint32_t umgebung = z.Get(gfx::RenderState::Ambient);
    float amb[3] = {float(umgebung >> 16 & 0xff) / 255.0f, float(umgebung >> 8 & 0xff) / 255.0f,
                    float(umgebung & 0xff) / 255.0f};
    float diff[3] = {0, 0, 0};
    for (uint32_t i = 0; i < gfx::kMaxLights; ++i) {
        if (!z.lightEnabled[i]) continue;
        const gfx::Light& l = z.lights[i];
        // Towards the light, and the attenuation: a point light's by its distance, nothing beyond its
        // range; a directional light's 1.
        const bool punkt = l.type != gfx::LightType::Directional;
        math3d::Vec3 zumLicht = punkt ? math3d::Vec3{l.position.x - ort.x, l.position.y - ort.y, l.position.z - ort.z}
                                      : math3d::Vec3{-l.direction.x, -l.direction.y, -l.direction.z};
        const float d = std::sqrt(zumLicht.x * zumLicht.x + zumLicht.y * zumLicht.y + zumLicht.z * zumLicht.z);
        if (punkt && d > l.range) continue;
        const float nenner = l.attenuation0 + l.attenuation1 * d + l.attenuation2 * d * d;
        const float att = !punkt || nenner <= 0 ? 1.0f : 1.0f / nenner;
        if (d > 0) zumLicht = {zumLicht.x / d, zumLicht.y / d, zumLicht.z / d};
        const float nl = std::max(normale.x * zumLicht.x + normale.y * zumLicht.y + normale.z * zumLicht.z, 0.0f);
        const float la[3] = {l.ambient.r, l.ambient.g, l.ambient.b}, ld[3] = {l.diffuse.r, l.diffuse.g, l.diffuse.b};
        for (int c = 0; c < 3; ++c) {
            amb[c] += att * la[c];
            diff[c] += att * ld[c] * nl;
        }
    }
    const gfx::Material& m = z.material;
    const float ma[3] = {m.ambient.r, m.ambient.g, m.ambient.b}, md[3] = {m.diffuse.r, m.diffuse.g, m.diffuse.b},
                me[3] = {m.emissive.r, m.emissive.g, m.emissive.b};
    LichtFarbe f{};
    for (int c = 0; c < 3; ++c) f[c] = std::clamp(me[c] + ma[c] * amb[c] + md[c] * diff[c], 0.0f, 1.0f);
    f[3] = std::clamp(m.diffuse.a, 0.0f, 1.0f);
    return f;
}
