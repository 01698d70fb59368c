// The fixed function's GLSL: lighting per vertex as Direct3D 9 computes it, texture stage 0 and the
// alpha test, with the state's choices as constants (ProgramKey). The stages meet at fixed
// locations, since each is a program of its own.
#include "platform/gfx_gl_program.h"

#include <cstddef>

namespace gfx {
namespace {

const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
// The world matrix and its normal matrix (the inverse transpose), per instance in an instanced
// draw and as the attributes' current values in a single one, so that both draw with one program.
layout(location = WORLD_ATTRIBUTE) in mat4 aWorld;
layout(location = NORMAL_MATRIX_ATTRIBUTE) in mat3 aNormalMatrix;
uniform mat4 uViewProj;
uniform vec2 uPixelShift;     // half a pixel right and down, in clip units
uniform vec4 uGlobalAmbient;
uniform vec4 uMatDiffuse, uMatAmbient, uMatEmissive;
// The enabled lights, directional ones first, four vec4 each:
// directional: direction, diffuse, ambient, unused;
// point: position and range, diffuse, ambient, attenuation (constant, linear, quadratic).
uniform int uDirectionalCount, uPointCount;
uniform vec4 uLights[400];

out gl_PerVertex {
    vec4 gl_Position;
};
layout(location = 0) out vec4 vDiffuse;
layout(location = 1) out vec2 vTexCoord;
// The texture's layer of its array, when it is in one, as the world matrix comes: so draws of one
// mesh with textures of one array go on as one run.
layout(location = LAYER_ATTRIBUTE) in float aLayer;
layout(location = 2) flat out float vLayer;

// Without branches: llvmpipe runs the vertex shader on the CPU, where both sides of a branch cost
// as much as taking them. A vertex beyond the range gets nothing (factor 0).
void PointLight(int i, vec3 world, vec3 n, inout vec3 ambient, inout vec3 diffuse)
{
    vec4 position = uLights[4 * i];
    vec3 d = position.xyz - world;
    float dist = length(d);
    vec3 toLight = d / max(dist, 1e-30);  // 0 at the light itself
    vec3 a = uLights[4 * i + 3].xyz;
    float denom = a.x + a.y * dist + a.z * dist * dist;
    float att = (dist <= position.w ? 1.0 : 0.0) / (denom > 0.0 ? denom : 1.0);
    ambient += att * uLights[4 * i + 2].rgb;
    diffuse += att * uLights[4 * i + 1].rgb * max(dot(n, toLight), 0.0);
}

void main()
{
    vec4 world = aWorld * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    gl_Position.xy += uPixelShift * gl_Position.w;
    vTexCoord = aTexCoord;
    vLayer = aLayer;
#if !LIGHTING
    vDiffuse = vec4(1.0);  // the vertex format has no colour: Direct3D takes opaque white
#else
    // Direct3D does not normalise transformed normals unless asked to, and the game never asks.
    vec3 n = aNormalMatrix * aNormal;
    vec3 ambient = uGlobalAmbient.rgb;
    vec3 diffuse = vec3(0.0);
#if POINT_LIGHTS < 0
    for (int i = 0; i < uDirectionalCount; ++i) {
        vec3 toLight = normalize(-uLights[4 * i].xyz);
        ambient += uLights[4 * i + 2].rgb;
        diffuse += uLights[4 * i + 1].rgb * max(dot(n, toLight), 0.0);
    }
    for (int i = uDirectionalCount; i < uDirectionalCount + uPointCount; ++i) PointLight(i, world.xyz, n, ambient, diffuse);
#else
    // Written out, so every light is read from a known place.
#if POINT_LIGHTS > 0
    PointLight(0, world.xyz, n, ambient, diffuse);
#endif
#if POINT_LIGHTS > 1
    PointLight(1, world.xyz, n, ambient, diffuse);
#endif
#if POINT_LIGHTS > 2
    PointLight(2, world.xyz, n, ambient, diffuse);
    PointLight(3, world.xyz, n, ambient, diffuse);
#endif
#if POINT_LIGHTS > 4
    PointLight(4, world.xyz, n, ambient, diffuse);
    PointLight(5, world.xyz, n, ambient, diffuse);
    PointLight(6, world.xyz, n, ambient, diffuse);
    PointLight(7, world.xyz, n, ambient, diffuse);
#endif
#endif
    vec3 c = uMatAmbient.rgb * ambient + uMatDiffuse.rgb * diffuse + uMatEmissive.rgb;
    vDiffuse = clamp(vec4(c, uMatDiffuse.a), 0.0, 1.0);
#endif
}
)";

// The stage's operations and arguments, whether a texture is bound and the alpha test's function (0:
// no test) come as constants.
const char* kFragmentShader = R"(
layout(location = 0) in vec4 vDiffuse;
layout(location = 1) in vec2 vTexCoord;

#if HAS_TEXTURE == 2
uniform sampler2DArray uTexture;
layout(location = 2) flat in float vLayer;
#else
uniform sampler2D uTexture;
#endif
uniform int uAlphaRef;

out vec4 fragColor;

// Stage 0: TEXTURE (2) is the texel, DIFFUSE (0) and CURRENT (1) the vertex colour.
vec4 arg(int a, vec4 texel) { return a == 2 ? texel : vDiffuse; }

// DISABLE (1) passes the vertex colour, SELECTARG1 (2), SELECTARG2 (3), MODULATE (4).
vec4 op(int o, vec4 a1, vec4 a2)
{
    if (o == 2) return a1;
    if (o == 3) return a2;
    if (o == 4) return a1 * a2;
    return vDiffuse;
}

bool passes(int f, int a, int ref)
{
    switch (f) {
    case 1: return false;
    case 2: return a < ref;
    case 3: return a == ref;
    case 4: return a <= ref;
    case 5: return a > ref;
    case 6: return a != ref;
    case 7: return a >= ref;
    }
    return true;
}

void main()
{
    // A stage with no texture reads opaque white, so untextured geometry shows its vertex colour.
#if HAS_TEXTURE == 2
    vec4 texel = texture(uTexture, vec3(vTexCoord, vLayer));
#elif HAS_TEXTURE
    vec4 texel = texture(uTexture, vTexCoord);
#else
    vec4 texel = vec4(1.0);
#endif
    vec3 rgb = op(COLOR_OP, arg(COLOR_ARG1, texel), arg(COLOR_ARG2, texel)).rgb;
    float a = op(ALPHA_OP, arg(ALPHA_ARG1, texel), arg(ALPHA_ARG2, texel)).a;
#if ALPHA_FUNC != 0
    if (!passes(ALPHA_FUNC, int(floor(clamp(a, 0.0, 1.0) * 255.0 + 0.5)), uAlphaRef)) discard;
#endif
    fragColor = vec4(rgb, a);
}
)";

// On failure the info log goes into error after "shader: ", cut to 2047 characters by the zeroed
// buffer. The caller still owns and deletes the shader.
bool CompileShader(GLuint shader, const char* source, std::string& error)
{
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    return false;
}

// The program if it linked; else 0, deleted, with the error said after what.
GLuint Linked(GLuint program, const std::string& what, std::string& error)
{
    GLint linked = 0;
    // glCreateShaderProgramv gives 0 when it fails. linked then stays 0, the error path is taken,
    // and glDeleteProgram(0) is ignored by OpenGL.
    if (program) glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    char log[2048] = {};
    if (program) glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = what + log;
    glDeleteProgram(program);
    return 0;
}

}  // namespace

// The fragment shader is compiled only if the vertex shader compiled, so error holds the first
// failure.
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error)
{
    GLuint vs = glCreateShader(GL_VERTEX_SHADER), fs = glCreateShader(GL_FRAGMENT_SHADER);
    GLuint program = 0;
    if (CompileShader(vs, vertexSource, error) && CompileShader(fs, fragmentSource, error)) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        program = Linked(program, "shader link: ", error);
    }
    // Deleting the shaders after linking is allowed: a shader that is still attached stays alive
    // until its program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}

// For example, lights == kUnlit gives LIGHTING 0 and POINT_LIGHTS 0, and kGeneralLights (5) gives
// LIGHTING 1 and POINT_LIGHTS -1, so the shader takes the loop over uDirectionalCount and
// uPointCount. lights == 3 gives kFixedLights[3] = 4, which writes out PointLight 0 to 3.
std::string ProgramKey::Defines(GLenum stage) const
{
    auto d = [](const char* name, int v) { return std::string("#define ") + name + " " + std::to_string(v) + "\n"; };
    if (stage == GL_VERTEX_SHADER)
        return "#version 450 core\n" + d("LIGHTING", lights != uint32_t(kUnlit)) + d("POINT_LIGHTS", PointSlots()) +
               d("WORLD_ATTRIBUTE", kWorldAttribute) + d("NORMAL_MATRIX_ATTRIBUTE", kNormalMatrixAttribute) +
               d("LAYER_ATTRIBUTE", kLayerAttribute);
    // HAS_TEXTURE 0, 1 or 2 picks a constant white texel, a sampler2D or a sampler2DArray indexed
    // by vLayer.
    return "#version 450 core\n" + d("HAS_TEXTURE", int(texture)) + d("COLOR_OP", int(colorOp)) +
           d("COLOR_ARG1", int(colorArg1)) + d("COLOR_ARG2", int(colorArg2)) + d("ALPHA_OP", int(alphaOp)) +
           d("ALPHA_ARG1", int(alphaArg1)) + d("ALPHA_ARG2", int(alphaArg2)) + d("ALPHA_FUNC", int(alphaFunc));
}

// Every operation outside the three that the shader knows becomes Disable. Keys that differ only
// in such operations therefore share one fragment program.
uint32_t ShaderOp(uint32_t op)
{
    return op == top::SelectArg1 || op == top::SelectArg2 || op == top::Modulate ? op : top::Disable;
}
// CURRENT and every other argument collapse to Diffuse, as the fragment shader's arg() reads
// vDiffuse for anything but TEXTURE.
uint32_t ShaderArg(uint32_t arg) { return arg == targ::Texture ? targ::Texture : targ::Diffuse; }

GLuint BuildStage(GLenum stage, const ProgramKey& key, ProgramUniforms& u, std::string& error)
{
    // The defines come first because they start with the #version line, which must lead the
    // source. The shader texts themselves carry no #version.
    const std::string source = key.Defines(stage) + (stage == GL_VERTEX_SHADER ? kVertexShader : kFragmentShader);
    const char* text = source.c_str();
    // glCreateShaderProgramv compiles and links in one call and puts compile errors in the
    // program's log. Linked therefore reports both kinds of failure.
    const GLuint id = Linked(glCreateShaderProgramv(stage, 1, &text),
                             stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ", error);
    if (!id) return 0;
    auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
    // The lookups follow ProgramUniforms' field order. Each is -1 where the stage has no such
    // uniform or the compiler dropped an unused one. For example, the vertex stage has no uTexture
    // or uAlphaRef, and an unlit vertex stage may lose its light uniforms.
    u = {at("uViewProj"), at("uPixelShift"), at("uGlobalAmbient"), at("uMatDiffuse"),
         at("uMatAmbient"), at("uMatEmissive"), at("uDirectionalCount"), at("uPointCount"), at("uLights"),
         at("uTexture"), at("uAlphaRef")};
    // The sampler is tied to unit 0 once here, because a program's uniform keeps its value across
    // binds.
    if (u.texture >= 0) glProgramUniform1i(id, u.texture, 0);
    return id;
}

// Only the layout is set here: the mesh's buffer is attached to binding 0 later, with stride
// sizeof(Vertex).
void VertexFormat(GLuint vao)
{
    for (GLuint a = 0; a < 3; ++a) glEnableVertexArrayAttrib(vao, a);
    glVertexArrayAttribFormat(vao, 0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, x));
    glVertexArrayAttribFormat(vao, 1, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, nx));
    glVertexArrayAttribFormat(vao, 2, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, u));
    for (GLuint a = 0; a < 3; ++a) glVertexArrayAttribBinding(vao, a, 0);
}

// c is the cofactor matrix of the upper 3 x 3, row by row. For example, a uniform scale of 2 gives
// cofactors diag(4, 4, 4) and a determinant of 8, so out is diag(0.5, 0.5, 0.5).
void NormalMatrix(const math3d::Matrix& m, float out[9])
{
    auto a = [&](int r, int c) { return m.m[r][c]; };
    float c[9] = {
        a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2), a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0),
        a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0), a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1),
        a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2), a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0),
    };
    // The determinant is expanded along row 0 using that row's own cofactors c[0..2].
    float det = a(0, 0) * c[0] + a(0, 1) * c[1] + a(0, 2) * c[2];
    // For example, diag(1, 1, 0) has determinant 0 and cofactors diag(0, 0, 1), which are written
    // out unscaled.
    float s = det != 0.0f ? 1.0f / det : 1.0f;  // a flattening matrix keeps the cofactors' directions
    for (int i = 0; i < 9; ++i) out[i] = c[i] * s;
}

}  // namespace gfx
