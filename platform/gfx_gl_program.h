#pragma once
// The GLSL programs that stand in for Direct3D 9's fixed function on the OpenGL device: lighting per
// vertex, texture stage 0 and the alpha test, each made for the state it draws with. The vertex and
// the fragment stage are programs of their own (separable, joined in a program pipeline): the game
// switches lights and instancing far more often than the stage and alpha test, and on llvmpipe every
// fragment program bound anew makes the next draw store its whole fragment state (33 KB) again.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstdint>
#include <string>

#include "platform/gfx.h"
#include "platform/math3d.h"

namespace gfx {

// Lit programs by the point lights their vertex shader works through: a fixed 0, 1, 2, 4 or 8 (the
// loop unrolls, which llvmpipe runs several times faster than a loop over a uniform count), or any
// number with directional lights too (the last one).
constexpr int kFixedLights[] = {0, 1, 2, 4, 8};
constexpr int kGeneralLights = 5;
constexpr int kUnlit = 6;

// What stage 0 reads: nothing, a texture of its own (a render target, or one no array had room
// for), or a layer of an array texture (platform/gfx_gl_texture_arrays.h).
constexpr uint32_t kNoTexture = 0, kPlainTexture = 1, kArrayTexture = 2;

// What a program is made for: its lighting (kUnlit, or an index into kFixedLights, kGeneralLights),
// what kind of texture is bound, stage 0's operations and arguments as far as the shader tells them
// apart, and the alpha test's function (0: none). llvmpipe runs the vertex and pixel shaders on the
// CPU, where the same choices made from uniforms cost about half the frame's pixel work.
struct ProgramKey {
    uint32_t lights, texture, colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2, alphaFunc;

    // The point lights the program is given: -1 all lights, directional ones first.
    int PointSlots() const
    {
        return lights == uint32_t(kGeneralLights) ? -1 : lights == uint32_t(kUnlit) ? 0 : kFixedLights[lights];
    }
    // What each stage's program is made for, packed.
    uint32_t VertexPacked() const { return lights; }
    uint32_t FragmentPacked() const
    {
        auto t = [](uint32_t arg) { return arg == targ::Texture ? 1u : 0u; };
        return texture | colorOp << 2 | t(colorArg1) << 5 | t(colorArg2) << 6 | alphaOp << 7 | t(alphaArg1) << 10 |
               t(alphaArg2) << 11 | alphaFunc << 12;
    }
    std::string Defines(GLenum stage) const;  // the key as the stage's constants
};

// The shader treats every operation but SELECTARG1, SELECTARG2 and MODULATE as DISABLE, and every
// argument but TEXTURE as the vertex colour.
uint32_t ShaderOp(uint32_t op);
uint32_t ShaderArg(uint32_t arg);

// Where a stage's program of the fixed function takes its uniforms (-1 where it has none).
struct ProgramUniforms {
    GLint viewProj, pixelShift, globalAmbient, matDiffuse, matAmbient, matEmissive,
        directionalCount, pointCount, lights, texture, alphaRef;
};

// The separable program of the fixed function's stage (GL_VERTEX_SHADER or GL_FRAGMENT_SHADER) for
// key, its uniforms found and its texture on unit 0; 0 with the error said.
GLuint BuildStage(GLenum stage, const ProgramKey& key, ProgramUniforms& u, std::string& error);

// The linked program, or 0 with the error said.
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// Where the vertex programs read the world matrix (four locations, a row each), its normal matrix
// (three) and the texture's layer in its array.
constexpr GLuint kWorldAttribute = 3, kNormalMatrixAttribute = 7, kLayerAttribute = 10;

// The vertex's position, normal and texture coordinates from binding 0 of the vertex array, where
// the programs read them.
void VertexFormat(GLuint vao);

// The inverse transpose of the upper 3 x 3 of m (cofactors over the determinant), for normals.
void NormalMatrix(const math3d::Matrix& m, float out[9]);

}  // namespace gfx
