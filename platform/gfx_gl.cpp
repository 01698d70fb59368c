// The drawing device on OpenGL 4.5 core. Direct3D 9's rules are kept as follows:
// - glClipControl(UPPER_LEFT, ZERO_TO_ONE): depth 0..1, and row 0 of every framebuffer and texture is the
//   top row of the picture, so textures upload top row first and render targets sample upright.
// - Pixel centres: Direct3D puts pixel x's centre at x, OpenGL at x + 0.5; the vertex shader moves every
//   vertex half a pixel right and down (in the current target's pixels).
// - Matrices are Direct3D's row-vector ones, uploaded as they are: GLSL reads them transposed, so
//   M * v in the shader is v * M in Direct3D.
// - Fixed-function lighting, texture stage 0 and the alpha test run in GLSL programs made for the
//   state they draw with (platform/gfx_gl_program.h).
// - Everything is drawn into one persistent 1024 x 768 framebuffer; Present scales a copy into the window.
#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_culling.h"
#include "platform/gfx_gl_clear.h"
#include "platform/gfx_gl_handover.h"
#include "platform/gfx_gl_instances.h"
#include "platform/gfx_gl_program.h"
#include "platform/gfx_gl_texture_arrays.h"
#include "platform/gfx_state.h"
#include "platform/window.h"

namespace gfx {
namespace {

struct TextureObject {
    GLuint texture = 0;      // 0 when it is a layer of an array (platform/gfx_gl_texture_arrays.h)
    ArrayLayer layer;
    GLuint framebuffer = 0;  // render targets only
    GLuint depth = 0;
    int width = 0, height = 0;
    bool renderTarget = false;
};

struct BufferObject {
    GLuint buffer = 0;
    size_t count = 0;
    std::vector<Vertex> copy;  // small buffers only (kBoxedBufferVertices): for the box of a drawn range
};

struct MeshObject {
    GLuint vertices = 0, indices = 0;
    std::vector<MeshSubset> subsets;
    std::vector<Box> boxes;  // one a subset
};

GLenum BlendFactor(uint32_t b)
{
    switch (b) {
    case blend::Zero: return GL_ZERO;
    case blend::One: return GL_ONE;
    case blend::SrcColor: return GL_SRC_COLOR;
    case blend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case blend::SrcAlpha: return GL_SRC_ALPHA;
    case blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case blend::DestAlpha: return GL_DST_ALPHA;
    case blend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case blend::DestColor: return GL_DST_COLOR;
    case blend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

GLint FilterOf(uint32_t f)
{
    // Anisotropic filtering with Direct3D's default MAXANISOTROPY of 1 is linear filtering.
    return f == filter::Linear || f == filter::Anisotropic ? GL_LINEAR : GL_NEAREST;
}

GLint AddressOf(uint32_t a)
{
    switch (a) {
    case address::Clamp: return GL_CLAMP_TO_EDGE;
    case address::Mirror: return GL_MIRRORED_REPEAT;
    }
    return GL_REPEAT;
}

void ColorOf(uint32_t argb, float out[4])
{
    out[0] = float((argb >> 16) & 0xff) / 255.0f;
    out[1] = float((argb >> 8) & 0xff) / 255.0f;
    out[2] = float(argb & 0xff) / 255.0f;
    out[3] = float(argb >> 24) / 255.0f;
}

class GLDevice;

// The devices alive, newest last. The newest one's context is current; when it goes, the one before
// it becomes current again (tests make devices of their own beside the game's).
std::vector<GLDevice*> liveDevices;

class GLDevice : public Device {
public:
    ~GLDevice() override;
    bool Init(SDL_Window* window, std::string& error);

    Texture CreateTexture(int width, int height, const uint8_t* rgba) override;
    Texture CreateRenderTarget(int width, int height, Format format) override;
    void UpdateTexture(Texture texture, const uint8_t* rgba) override;
    void ReleaseTexture(Texture texture) override;
    bool TextureSize(Texture texture, int& width, int& height) const override;
    void ReserveTextures(const std::vector<TextureCount>& sizes) override;
    size_t TextureBytes() const;
    VertexBuffer CreateVertexBuffer(const Vertex* vertices, size_t count) override;
    void UpdateVertexBuffer(VertexBuffer buffer, const Vertex* vertices, size_t count) override;
    void ReleaseVertexBuffer(VertexBuffer buffer) override;
    Mesh CreateMesh(const MeshData& data) override;
    void ReleaseMesh(Mesh mesh) override;
    uint32_t SubsetCount(Mesh mesh) const override;

    void SetRenderState(RenderState state, uint32_t value) override;
    uint32_t GetRenderState(RenderState state) const override;
    void SetStageState(StageState state, uint32_t value) override;
    uint32_t GetStageState(StageState state) const override;
    void SetSamplerState(SamplerState state, uint32_t value) override;
    uint32_t GetSamplerState(SamplerState state) const override;
    void SetTransform(TransformType type, const math3d::Matrix& matrix) override;
    math3d::Matrix GetTransform(TransformType type) const override;
    void SetMaterial(const Material& material) override;
    void SetLight(uint32_t index, const Light& light) override;
    void LightEnable(uint32_t index, bool enable) override;
    void SetTexture(Texture texture) override;
    void SetRenderTarget(Texture target) override;
    void SetScissorRects(const std::vector<Rect>& rects) override;
    void SetStreamSource(VertexBuffer buffer) override;

    void Clear(uint32_t flags, uint32_t argb, float z) override;
    void BeginScene() override;
    void EndScene() override;
    bool Present() override;

    void DrawPrimitive(Primitive type, uint32_t startVertex, uint32_t primitiveCount) override;
    void DrawSubset(Mesh mesh, uint32_t subset) override;
    void DrawSubsetInstanced(Mesh mesh, uint32_t subset, const math3d::Matrix* worlds, uint32_t count) override;

    using Device::ReadBackBuffer;
    void ReadBackBuffer(std::vector<uint8_t>& rgba) override;

private:
    // The programs' uniforms by what they come from. Each is stamped when its value changes; a
    // stage's program keeps the stamps of what it was given, so it is given a value again only after
    // a change.
    enum Uniform : uint32_t { kViewProj, kTarget, kMaterial, kLights, kAlphaRef, kUniformKinds };
    using Uniforms = ProgramUniforms;
    struct Program {
        GLuint id = 0;
        int pointSlots = 0;  // the point lights it is given: -1 all lights, directional ones first
        bool lit = false;
        Uniforms u{};
        uint64_t given[kUniformKinds] = {};
    };
    // One stage's programs, by their part of ProgramKey, made when first drawn with.
    struct Stage {
        GLenum type;
        GLbitfield bit;
        std::unordered_map<uint32_t, Program> programs;
        Program* current = nullptr;  // in the pipeline
        uint32_t currentKey = 0;
    };
    // What the context was last given, so that a draw sends only what differs (-1 or ~0: not known).
    struct ContextState {
        int depthTest = -1, depthMask = -1, blend = -1, cull = -1, scissorTest = -1;
        GLenum srcBlend = 0, destBlend = 0, cullFace = 0;
        GLint sampler[4] = {-1, -1, -1, -1};
        GLuint texture = ~0u;
        GLuint vertices = ~0u, indices = ~0u;  // vao_'s buffers
        Rect scissor{-1, -1, -1, -1};
    };
    bool MakeTarget(TextureObject& t, GLenum format, bool opaque, std::string& error);
    void DeleteTexture(TextureObject& t);
    void BindTarget();
    void ApplyScissor();
    template <class Draw>
    void Scissored(Draw draw);
    bool BuildProgram(Program& p, GLenum stage, const ProgramKey& key, std::string& error);
    Program& UseStage(Stage& stage, uint32_t packed, const ProgramKey& key);
    void GiveUniforms(Program& p);
    ProgramKey KeyOfState() const;
    void Changed(Uniform what) { stamps_[what] = ++stamp_; }
    void Gather(const MeshObject& mesh, uint32_t subset, const math3d::Matrix& world);
    void DrawRun();
    static void Switch(GLenum capability, int& known, bool on);
    void BindBuffers(GLuint vertices, GLuint indices);
    struct Instance {
        math3d::Matrix world;
        float layer;  // of the texture's array
    };
    void Prepare(const Instance* single);
    void GiveInstance(const Instance& single);
    void UploadLights(const Program& p);
    void MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }
    bool Unseen(const Box& box, const math3d::Matrix& world) const;
    void ClearRectangles(const float color[4]);

    SDL_Window* window_ = nullptr;
    bool ownWindow_ = false;
    bool ownVideo_ = false;
    SDL_GLContext context_ = nullptr;
    GLuint vao_ = 0, sampler_ = 0;
    InstanceBuffer instances_;
    TextureArrays arrays_;
    RectangleClear rectangleClear_;  // scissored colour clears
    HandOver handOver_;
    Stage vertex_{GL_VERTEX_SHADER, GL_VERTEX_SHADER_BIT, {}, nullptr, 0};
    Stage fragment_{GL_FRAGMENT_SHADER, GL_FRAGMENT_SHADER_BIT, {}, nullptr, 0};
    GLuint pipeline_ = 0;
    bool pipelineInUse_ = false;  // not while the clear's own program is
    bool programFailed_ = false;  // reported once
    int directionalLights_ = 0, pointLights_ = 0;  // enabled lights by kind
    bool textureBound_ = false;
    bool textureInArray_ = false;  // the bound texture is a layer of an array
    int textureArray_ = -1;        // the set texture's array (-1: none) and layer, as SetTexture found them
    float textureLayer_ = 0;
    Instance given_{};             // the instance attributes' current values, once given
    bool instanceGiven_ = false;
    float pixelShift_[2] = {};
    float margin_ = 0;  // for Unseen
    math3d::Matrix viewProj_ = math3d::Identity();  // view times projection, made when either is set
    TextureObject backBuffer_;
    DeviceState state_;
    ContextState gl_;
    // Draws of one mesh subset in a row, under the same state but for the world transform and the
    // texture's layer in one array: kept until something else is set or drawn, then handed to
    // OpenGL as one draw (DrawRun).
    struct Run {
        const MeshObject* mesh = nullptr;
        uint32_t subset = 0;
        std::vector<Instance> instances;
    } run_;
    uint64_t stamps_[kUniformKinds] = {1, 1, 1, 1, 1};
    uint64_t stamp_ = 1;
    bool textureChanged_ = true;  // the texture or the target: which one to bind is found again
    bool lightsChanged_ = true;   // the enabled lights: counted again
    uint32_t nextHandle_ = 1;
    std::unordered_map<Texture, TextureObject> textures_;
    std::unordered_map<VertexBuffer, BufferObject> buffers_;
    std::unordered_map<Mesh, MeshObject> meshes_;
};

bool GLDevice::Init(SDL_Window* window, std::string& error)
{
    if (!window) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video: ") + SDL_GetError();
            return false;
        }
        ownVideo_ = true;
        window = SDL_CreateWindow("gfx", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kScreenWidth,
                                  kScreenHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) {
            error = std::string("window: ") + SDL_GetError();
            return false;
        }
        ownWindow_ = true;
    }
    window_ = window;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("OpenGL 4.5 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    liveDevices.push_back(this);
    SDL_GL_SetSwapInterval(1);  // Direct3D's PRESENT_INTERVAL_ONE; where it is refused, frames are not paced by it

    // The programs are made as draws need them; the ones for the starting state show now that the
    // driver takes the shaders.
    const ProgramKey start = KeyOfState();
    if (!BuildProgram(vertex_.programs[start.VertexPacked()], GL_VERTEX_SHADER, start, error) ||
        !BuildProgram(fragment_.programs[start.FragmentPacked()], GL_FRAGMENT_SHADER, start, error))
        return false;
    glCreateProgramPipelines(1, &pipeline_);
    glBindProgramPipeline(pipeline_);

    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    glFrontFace(GL_CW);  // Direct3D's front faces are clockwise on screen
    glDepthFunc(GL_LEQUAL);  // Direct3D's default ZFUNC, which the game keeps
    handOver_.Init();

    glCreateVertexArrays(1, &vao_);
    VertexFormat(vao_);
    instances_.Init();
    if (!rectangleClear_.Init(error)) return false;
    glBindVertexArray(vao_);

    glCreateSamplers(1, &sampler_);
    glBindSampler(0, sampler_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    backBuffer_.width = kScreenWidth;
    backBuffer_.height = kScreenHeight;
    if (!MakeTarget(backBuffer_, GL_RGBA8, false, error)) return false;
    BindTarget();
    Clear(clear::Target | clear::ZBuffer, 0xff000000, 1.0f);
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(e) + " while setting up";
        return false;
    }
    return true;
}

bool GLDevice::BuildProgram(Program& p, GLenum stage, const ProgramKey& key, std::string& error)
{
    p.id = BuildStage(stage, key, p.u, error);
    if (!p.id || stage != GL_VERTEX_SHADER) return p.id != 0;
    p.pointSlots = key.PointSlots();
    p.lit = key.lights != uint32_t(kUnlit);
    return true;
}

// The stage's program for the key in the pipeline, made if it is the first draw with it.
GLDevice::Program& GLDevice::UseStage(Stage& stage, uint32_t packed, const ProgramKey& key)
{
    if (stage.current && stage.currentKey == packed) return *stage.current;
    auto [it, made] = stage.programs.try_emplace(packed);
    if (made) {
        std::string error;
        if (!BuildProgram(it->second, stage.type, key, error) && !programFailed_) {
            programFailed_ = true;
            std::fprintf(stderr, "OpenGL device: %s\n", error.c_str());
        }
    }
    glUseProgramStages(pipeline_, stage.bit, it->second.id);  // 0 when it could not be made: the draw shows nothing
    stage.current = &it->second;
    stage.currentKey = packed;
    return it->second;
}

ProgramKey GLDevice::KeyOfState() const
{
    ProgramKey k{};
    // Unlit draws take the program without lights; lit ones the smallest that holds their lights.
    k.lights = uint32_t(kUnlit);
    if (state_.Get(RenderState::Lighting)) {
        k.lights = uint32_t(kGeneralLights);
        if (directionalLights_ == 0)
            for (int i = 0; i < kGeneralLights; ++i)
                if (pointLights_ <= kFixedLights[i]) {
                    k.lights = uint32_t(i);
                    break;
                }
    }
    k.texture = textureInArray_ ? kArrayTexture : textureBound_ ? kPlainTexture : kNoTexture;
    k.colorOp = ShaderOp(state_.Get(StageState::ColorOp));
    k.colorArg1 = ShaderArg(state_.Get(StageState::ColorArg1));
    k.colorArg2 = ShaderArg(state_.Get(StageState::ColorArg2));
    k.alphaOp = ShaderOp(state_.Get(StageState::AlphaOp));
    k.alphaArg1 = ShaderArg(state_.Get(StageState::AlphaArg1));
    k.alphaArg2 = ShaderArg(state_.Get(StageState::AlphaArg2));
    const uint32_t f = state_.Get(RenderState::AlphaFunc);
    // ALWAYS, and any value the shader does not know, lets everything through as no test does.
    k.alphaFunc = state_.Get(RenderState::AlphaTestEnable) && f >= cmp::Never && f < cmp::Always ? f : 0;
    return k;
}

void GLDevice::Switch(GLenum capability, int& known, bool on)
{
    if (known == int(on)) return;
    on ? glEnable(capability) : glDisable(capability);
    known = on;
}

// The device's vertex array reads these (0 for indices: a draw without them).
void GLDevice::BindBuffers(GLuint vertices, GLuint indices)
{
    if (gl_.vertices != vertices) glVertexArrayVertexBuffer(vao_, 0, vertices, 0, sizeof(Vertex));
    if (indices && gl_.indices != indices) glVertexArrayElementBuffer(vao_, indices);
    gl_.vertices = vertices;
    if (indices) gl_.indices = indices;
}

GLDevice::~GLDevice()
{
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        for (auto& [h, t] : textures_) DeleteTexture(t);
        for (auto& [h, b] : buffers_) glDeleteBuffers(1, &b.buffer);
        for (auto& [h, m] : meshes_) {
            glDeleteBuffers(1, &m.vertices);
            glDeleteBuffers(1, &m.indices);
        }
        DeleteTexture(backBuffer_);
        glDeleteSamplers(1, &sampler_);
        glDeleteVertexArrays(1, &vao_);
        instances_.Release();
        arrays_.Release();
        rectangleClear_.Release();
        handOver_.Release();
        for (Stage* stage : {&vertex_, &fragment_})
            for (auto& [key, p] : stage->programs) glDeleteProgram(p.id);
        glDeleteProgramPipelines(1, &pipeline_);
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        std::erase(liveDevices, this);
        if (!liveDevices.empty()) liveDevices.back()->MakeCurrent();
    }
    if (ownWindow_) SDL_DestroyWindow(window_);
    if (ownVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GLDevice::MakeTarget(TextureObject& t, GLenum format, bool opaque, std::string& error)
{
    glCreateTextures(GL_TEXTURE_2D, 1, &t.texture);
    glTextureStorage2D(t.texture, 1, format, t.width, t.height);
    // A target without alpha reads alpha 1 when drawn, as Direct3D's X8R8G8B8 and R5G6B5 do.
    if (opaque) glTextureParameteri(t.texture, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    glCreateRenderbuffers(1, &t.depth);
    glNamedRenderbufferStorage(t.depth, GL_DEPTH_COMPONENT24, t.width, t.height);
    glCreateFramebuffers(1, &t.framebuffer);
    glNamedFramebufferTexture(t.framebuffer, GL_COLOR_ATTACHMENT0, t.texture, 0);
    glNamedFramebufferRenderbuffer(t.framebuffer, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    t.renderTarget = true;
    if (glCheckNamedFramebufferStatus(t.framebuffer, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "render target " + std::to_string(t.width) + " x " + std::to_string(t.height) + " incomplete";
        DeleteTexture(t);
        return false;
    }
    return true;
}

void GLDevice::DeleteTexture(TextureObject& t)
{
    if (t.layer.array >= 0) {
        arrays_.Remove(t.layer);
        t = TextureObject{};
        return;
    }
    if (gl_.texture == t.texture) gl_.texture = 0;  // deleting it unbinds it
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteRenderbuffers(1, &t.depth);
    glDeleteTextures(1, &t.texture);
    t = TextureObject{};
}

Texture GLDevice::CreateTexture(int width, int height, const uint8_t* rgba)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize || !rgba) return 0;
    TextureObject t;
    t.width = width;
    t.height = height;
    // A free layer of its size's array, which no gathered draw reads (releasing drew them).
    t.layer = arrays_.Add(width, height, rgba);
    if (t.layer.array < 0) {
        glCreateTextures(GL_TEXTURE_2D, 1, &t.texture);
        glTextureStorage2D(t.texture, 1, GL_RGBA8, width, height);
        glTextureSubImage2D(t.texture, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    Texture h = nextHandle_++;
    textures_[h] = t;
    return h;
}

Texture GLDevice::CreateRenderTarget(int width, int height, Format format)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) return 0;
    TextureObject t;
    t.width = width;
    t.height = height;
    std::string error;
    GLenum internal = format == Format::R5G6B5 ? GL_RGB565 : GL_RGBA8;
    if (!MakeTarget(t, internal, format != Format::A8R8G8B8, error)) return 0;
    Texture h = nextHandle_++;
    textures_[h] = t;
    return h;
}

void GLDevice::UpdateTexture(Texture texture, const uint8_t* rgba)
{
    auto it = textures_.find(texture);
    if (it == textures_.end() || it->second.renderTarget || !rgba) return;
    DrawRun();  // it may read the texture as it was
    const TextureObject& t = it->second;
    if (t.layer.array >= 0) arrays_.Update(t.layer, rgba);
    else glTextureSubImage2D(t.texture, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GLDevice::ReleaseTexture(Texture texture)
{
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    DrawRun();
    DeleteTexture(it->second);
    textures_.erase(it);
    if (state_.texture == texture) textureArray_ = -1;
    if (state_.renderTarget == texture) {
        state_.renderTarget = 0;
        BindTarget();
    }
    textureChanged_ = true;
}

void GLDevice::ReserveTextures(const std::vector<TextureCount>& sizes)
{
    for (const TextureCount& c : sizes) arrays_.Reserve(c.width, c.height, c.count);
}

size_t GLDevice::TextureBytes() const
{
    size_t bytes = arrays_.Bytes();
    for (const auto& [h, t] : textures_) {
        if (t.renderTarget || t.texture == 0) continue;
        GLint width = 0, height = 0;
        glGetTextureLevelParameteriv(t.texture, 0, GL_TEXTURE_WIDTH, &width);
        glGetTextureLevelParameteriv(t.texture, 0, GL_TEXTURE_HEIGHT, &height);
        bytes += size_t(width) * size_t(height) * 4;
    }
    return bytes;
}

bool GLDevice::TextureSize(Texture texture, int& width, int& height) const
{
    auto it = textures_.find(texture);
    if (it == textures_.end()) return false;
    width = it->second.width;
    height = it->second.height;
    return true;
}

VertexBuffer GLDevice::CreateVertexBuffer(const Vertex* vertices, size_t count)
{
    if (count == 0 || count > (size_t(1) << 26)) return 0;
    BufferObject b;
    b.count = count;
    if (count <= kBoxedBufferVertices) b.copy.assign(vertices, vertices + count);
    glCreateBuffers(1, &b.buffer);
    glNamedBufferData(b.buffer, GLsizeiptr(count * sizeof(Vertex)), vertices, GL_DYNAMIC_DRAW);
    VertexBuffer h = nextHandle_++;
    buffers_[h] = b;
    return h;
}

void GLDevice::UpdateVertexBuffer(VertexBuffer buffer, const Vertex* vertices, size_t count)
{
    auto it = buffers_.find(buffer);
    if (it == buffers_.end() || !vertices) return;
    size_t n = count < it->second.count ? count : it->second.count;
    if (!it->second.copy.empty()) std::copy(vertices, vertices + n, it->second.copy.begin());
    glNamedBufferSubData(it->second.buffer, 0, GLsizeiptr(n * sizeof(Vertex)), vertices);
}

void GLDevice::ReleaseVertexBuffer(VertexBuffer buffer)
{
    auto it = buffers_.find(buffer);
    if (it == buffers_.end()) return;
    if (gl_.vertices == it->second.buffer) gl_.vertices = ~0u;  // the name may come back for another buffer
    glDeleteBuffers(1, &it->second.buffer);
    buffers_.erase(it);
    if (state_.streamSource == buffer) state_.streamSource = 0;
}

Mesh GLDevice::CreateMesh(const MeshData& data)
{
    if (!ValidMeshData(data)) return 0;
    MeshObject m;
    m.subsets = data.subsets;
    for (const MeshSubset& s : data.subsets)
        m.boxes.push_back(BoxOf(data.vertices.data(), data.indices.data() + s.firstIndex, s.indexCount));
    glCreateBuffers(1, &m.vertices);
    glNamedBufferData(m.vertices, GLsizeiptr(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                      GL_STATIC_DRAW);
    glCreateBuffers(1, &m.indices);
    glNamedBufferData(m.indices, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                      GL_STATIC_DRAW);
    Mesh h = nextHandle_++;
    meshes_[h] = std::move(m);
    return h;
}

void GLDevice::ReleaseMesh(Mesh mesh)
{
    auto it = meshes_.find(mesh);
    if (it == meshes_.end()) return;
    DrawRun();
    if (gl_.vertices == it->second.vertices) gl_.vertices = ~0u;
    if (gl_.indices == it->second.indices) gl_.indices = ~0u;
    instances_.Forget(it->second.vertices);
    instances_.Forget(it->second.indices);
    glDeleteBuffers(1, &it->second.vertices);
    glDeleteBuffers(1, &it->second.indices);
    meshes_.erase(it);
}

uint32_t GLDevice::SubsetCount(Mesh mesh) const
{
    auto it = meshes_.find(mesh);
    return it == meshes_.end() ? 0 : uint32_t(it->second.subsets.size());
}

// The setters note only what changes: the game sets much of its state again before every draw.
void GLDevice::SetRenderState(RenderState s, uint32_t value)
{
    if (uint32_t(s) >= uint32_t(RenderState::Count) || state_.Get(s) == value) return;
    DrawRun();
    state_.Set(s, value);  // the rest of the state is read at the next draw
    if (s == RenderState::Ambient) Changed(kMaterial);
    if (s == RenderState::AlphaRef) Changed(kAlphaRef);
}

uint32_t GLDevice::GetRenderState(RenderState s) const
{
    return uint32_t(s) < uint32_t(RenderState::Count) ? state_.Get(s) : 0;
}

void GLDevice::SetStageState(StageState s, uint32_t value)
{
    if (uint32_t(s) >= uint32_t(StageState::Count) || state_.Get(s) == value) return;
    DrawRun();
    state_.Set(s, value);  // the stage picks the program at the next draw
}

uint32_t GLDevice::GetStageState(StageState s) const
{
    return uint32_t(s) < uint32_t(StageState::Count) ? state_.Get(s) : 0;
}

void GLDevice::SetSamplerState(SamplerState s, uint32_t value)
{
    if (uint32_t(s) >= uint32_t(SamplerState::Count) || state_.Get(s) == value) return;
    DrawRun();
    state_.Set(s, value);  // given to the sampler at the next draw
}

uint32_t GLDevice::GetSamplerState(SamplerState s) const
{
    return uint32_t(s) < uint32_t(SamplerState::Count) ? state_.Get(s) : 0;
}

void GLDevice::SetTransform(TransformType type, const math3d::Matrix& matrix)
{
    if (uint32_t(type) > uint32_t(TransformType::Projection) ||
        std::memcmp(&state_.Get(type), &matrix, sizeof matrix) == 0)
        return;
    if (type != TransformType::World) DrawRun();  // a run's draws differ in the world transform only
    state_.Set(type, matrix);
    if (type == TransformType::World) return;  // given with each draw
    viewProj_ = math3d::Multiply(state_.Get(TransformType::View), state_.Get(TransformType::Projection));
    Changed(kViewProj);
}

math3d::Matrix GLDevice::GetTransform(TransformType type) const
{
    return uint32_t(type) <= uint32_t(TransformType::Projection) ? state_.Get(type) : math3d::Identity();
}

void GLDevice::SetMaterial(const Material& material)
{
    if (std::memcmp(&state_.material, &material, sizeof material) == 0) return;
    DrawRun();
    state_.material = material;
    Changed(kMaterial);
}

void GLDevice::SetLight(uint32_t index, const Light& light)
{
    if (index >= kMaxLights || std::memcmp(&state_.lights[index], &light, sizeof light) == 0) return;
    DrawRun();
    state_.SetLight(index, light);
    lightsChanged_ = true;  // its kind may have changed
    if (state_.lightEnabled[index]) Changed(kLights);
}

void GLDevice::LightEnable(uint32_t index, bool enable)
{
    if (index >= kMaxLights || state_.lightEnabled[index] == enable) return;
    DrawRun();
    state_.EnableLight(index, enable);
    lightsChanged_ = true;
    Changed(kLights);
}

void GLDevice::SetTexture(Texture texture)
{
    if (state_.texture == texture) return;
    auto it = textures_.find(texture);
    const int array = it != textures_.end() ? it->second.layer.array : -1;
    // A run goes on with another layer of its array: each of its instances has its own.
    if (array < 0 || array != textureArray_) DrawRun();
    state_.texture = texture;
    textureArray_ = array;
    textureLayer_ = array >= 0 ? float(it->second.layer.layer) : 0.0f;
    textureChanged_ = true;
}

void GLDevice::SetRenderTarget(Texture target)
{
    auto it = textures_.find(target);
    if (target != 0 && (it == textures_.end() || !it->second.renderTarget)) return;  // refused, as Direct3D does
    DrawRun();
    state_.renderTarget = target;
    textureChanged_ = true;  // a texture that is the new target is not read while drawn into
    BindTarget();
    const TextureObject& t = target ? it->second : backBuffer_;
    state_.scissor = {{0, 0, t.width, t.height}};
}

void GLDevice::SetScissorRects(const std::vector<Rect>& rects)
{
    if (rects == state_.scissor) return;
    DrawRun();
    state_.scissor = rects;
}

void GLDevice::ApplyScissor()
{
    Switch(GL_SCISSOR_TEST, gl_.scissorTest, state_.Get(RenderState::ScissorTestEnable) != 0);
}

// A draw or clear once, or with the scissor test on once per rectangle. Row 0 of the target is its
// top row (glClipControl), so a rectangle is given as it is.
template <class Draw>
void GLDevice::Scissored(Draw draw)
{
    if (!state_.Get(RenderState::ScissorTestEnable)) {
        draw();
        return;
    }
    for (const Rect& r : state_.scissor) {
        if (r != gl_.scissor) {
            glScissor(r.left, r.top, std::max(r.right - r.left, 0), std::max(r.bottom - r.top, 0));
            gl_.scissor = r;
        }
        draw();
    }
}

void GLDevice::BindTarget()
{
    const TextureObject& t = state_.renderTarget ? textures_.at(state_.renderTarget) : backBuffer_;
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, t.width, t.height);
    const float shift[2] = {1.0f / float(t.width), -1.0f / float(t.height)};
    if (shift[0] != pixelShift_[0] || shift[1] != pixelShift_[1]) Changed(kTarget);
    pixelShift_[0] = shift[0];
    pixelShift_[1] = shift[1];
    margin_ = ViewMargin(t.width, t.height);
}

// The scissor rectangles filled with a colour in one draw (platform/gfx_gl_clear.h).
void GLDevice::ClearRectangles(const float color[4])
{
    const TextureObject& t = state_.renderTarget ? textures_.at(state_.renderTarget) : backBuffer_;
    if (!rectangleClear_.Fill(state_.scissor, t.width, t.height, color)) return;
    glBindVertexArray(vao_);
    pipelineInUse_ = false;  // the next draw takes the pipeline again
    gl_.blend = gl_.depthTest = gl_.cull = gl_.scissorTest = 0;
}

// A box wholly out of view under the transforms in force. The margin of two pixels of the current
// target covers the half-pixel shift the vertex shader adds after the transform.
bool GLDevice::Unseen(const Box& box, const math3d::Matrix& world) const
{
    return OutsideView(box, world, viewProj_, margin_);
}

void GLDevice::SetStreamSource(VertexBuffer buffer)
{
    state_.streamSource = buffer;
}

void GLDevice::Clear(uint32_t flags, uint32_t argb, float z)
{
    DrawRun();
    GLbitfield mask = 0;
    if (flags & clear::Target) {
        float c[4];
        ColorOf(argb, c);
        if (state_.Get(RenderState::ScissorTestEnable)) {
            ClearRectangles(c);
        } else {
            glClearColor(c[0], c[1], c[2], c[3]);
            mask |= GL_COLOR_BUFFER_BIT;
        }
    }
    if (flags & clear::ZBuffer) {
        glClearDepth(std::fmin(std::fmax(z, 0.0f), 1.0f));
        if (gl_.depthMask != 1) glDepthMask(GL_TRUE);  // the state's again at the next draw
        gl_.depthMask = 1;
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask) {
        ApplyScissor();
        Scissored([&] { glClear(mask); });
    }
}

// A scene marks nothing OpenGL needs: an EndScene without a BeginScene is as harmless as any other.
void GLDevice::BeginScene() {}
void GLDevice::EndScene() {}

bool GLDevice::Present()
{
    // The frame stays as it is (Direct3D's copy swap effect): a copy is scaled into the window, aspect kept.
    DrawRun();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return true;
    // The same placement the mouse is scaled by.
    const win::Rect r = win::FitFrame(w, h);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Black bars where the frame does not reach (the window's row 0 is its bottom row); the frame
    // itself is copied over the rest.
    const int below = h - r.y - r.h, above = h - r.y;
    const Rect bars[4] = {{0, 0, r.x, h}, {r.x + r.w, 0, w, h}, {r.x, 0, r.x + r.w, below}, {r.x, above, r.x + r.w, h}};
    glClearColor(0, 0, 0, 1);
    for (const Rect& b : bars) {
        if (b.right <= b.left || b.bottom <= b.top) continue;
        Switch(GL_SCISSOR_TEST, gl_.scissorTest, true);
        glScissor(b.left, b.top, b.right - b.left, b.bottom - b.top);
        gl_.scissor = {-1, -1, -1, -1};  // the target's own is set again at the next draw
        glClear(GL_COLOR_BUFFER_BIT);
    }
    Switch(GL_SCISSOR_TEST, gl_.scissorTest, false);  // the copy is limited by it too
    // The frame's row 0 is its top row.
    glBlitNamedFramebuffer(backBuffer_.framebuffer, 0, 0, 0, kScreenWidth, kScreenHeight, r.x, h - r.y, r.x + r.w,
                           h - r.y - r.h, GL_COLOR_BUFFER_BIT, r.w == kScreenWidth ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(window_);
    BindTarget();
    return true;  // nothing here can fail the way a lost Direct3D device does
}

// The state for a draw: single is a single draw's world matrix and layer, null for an instanced
// draw, whose instances come from the instance buffer.
void GLDevice::Prepare(const Instance* single)
{
    auto rs = [&](RenderState s) { return state_.Get(s); };
    Switch(GL_DEPTH_TEST, gl_.depthTest, rs(RenderState::ZEnable) != 0);
    if (const int write = rs(RenderState::ZWriteEnable) ? 1 : 0; gl_.depthMask != write) {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        gl_.depthMask = write;
    }
    const bool blending = rs(RenderState::AlphaBlendEnable) != 0;
    Switch(GL_BLEND, gl_.blend, blending);
    if (blending) {
        const GLenum src = BlendFactor(rs(RenderState::SrcBlend)), dest = BlendFactor(rs(RenderState::DestBlend));
        if (src != gl_.srcBlend || dest != gl_.destBlend) glBlendFunc(src, dest);
        gl_.srcBlend = src;
        gl_.destBlend = dest;
    }
    const uint32_t cullMode = rs(RenderState::CullMode);
    const bool culling = cullMode == cull::CW || cullMode == cull::CCW;
    Switch(GL_CULL_FACE, gl_.cull, culling);
    if (culling) {
        const GLenum face = cullMode == cull::CCW ? GL_BACK : GL_FRONT;
        if (face != gl_.cullFace) glCullFace(face);
        gl_.cullFace = face;
    }
    ApplyScissor();
    const GLenum samplerParameters[4] = {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S,
                                         GL_TEXTURE_WRAP_T};
    const GLint samplerValues[4] = {FilterOf(state_.Get(SamplerState::MinFilter)),
                                    FilterOf(state_.Get(SamplerState::MagFilter)),
                                    AddressOf(state_.Get(SamplerState::AddressU)),
                                    AddressOf(state_.Get(SamplerState::AddressV))};
    for (int i = 0; i < 4; ++i)
        if (gl_.sampler[i] != samplerValues[i]) {
            glSamplerParameteri(sampler_, samplerParameters[i], samplerValues[i]);
            gl_.sampler[i] = samplerValues[i];
        }
    if (textureChanged_) {
        auto it = textures_.find(state_.texture);
        // A render target cannot be read while it is being drawn into; Direct3D leaves that undefined.
        textureBound_ = it != textures_.end() && state_.texture != state_.renderTarget;
        textureInArray_ = textureBound_ && it->second.layer.array >= 0;
        GLuint texture = 0;
        if (textureInArray_) {
            texture = arrays_.Name(it->second.layer.array);
        } else if (textureBound_) {
            texture = it->second.texture;
        } else if (arrays_.IsArrayName(gl_.texture)) {
            texture = gl_.texture;  // a draw without a texture reads none: the array stays for the next
        }
        if (texture != gl_.texture) glBindTextureUnit(0, texture);
        gl_.texture = texture;
        textureChanged_ = false;
    }
    if (lightsChanged_) {
        directionalLights_ = pointLights_ = 0;
        for (uint32_t i = 0; i < kMaxLights; ++i)
            if (state_.lightEnabled[i]) ++(state_.lights[i].type == LightType::Directional ? directionalLights_ : pointLights_);
        lightsChanged_ = false;
    }

    if (!pipelineInUse_) {
        glUseProgram(0);  // the pipeline's programs draw again
        pipelineInUse_ = true;
    }
    if (single) GiveInstance(*single);
    const ProgramKey key = KeyOfState();
    GiveUniforms(UseStage(vertex_, key.VertexPacked(), key));
    GiveUniforms(UseStage(fragment_, key.FragmentPacked(), key));
}

// A single draw's world matrix, normal matrix and layer as the current values of the attributes an
// instanced draw reads per instance: so one vertex program serves both, and switching between them
// binds no other program (on llvmpipe each program bound makes Mesa send the fragment stage's
// textures and samplers again, and the next draw store its fragment state anew).
void GLDevice::GiveInstance(const Instance& single)
{
    if (!instanceGiven_ || std::memcmp(&single.world, &given_.world, sizeof single.world) != 0) {
        float normal[9];
        NormalMatrix(single.world, normal);
        for (GLuint row = 0; row < 4; ++row) glVertexAttrib4fv(kWorldAttribute + row, single.world.m[row]);
        for (GLuint row = 0; row < 3; ++row) glVertexAttrib3fv(kNormalMatrixAttribute + row, normal + 3 * row);
    }
    if (!instanceGiven_ || single.layer != given_.layer) glVertexAttrib1f(kLayerAttribute, single.layer);
    given_ = single;
    instanceGiven_ = true;
}

// What the stage's program reads and has not been given since it last changed.
void GLDevice::GiveUniforms(Program& p)
{
    if (p.id == 0) return;  // a program that could not be made has no uniforms to give
    const Uniforms& u = p.u;
    auto stale = [&](Uniform what, GLint location) {
        if (location < 0 || p.given[what] == stamps_[what]) return false;
        p.given[what] = stamps_[what];
        return true;
    };
    if (stale(kAlphaRef, u.alphaRef)) glProgramUniform1i(p.id, u.alphaRef, int(state_.Get(RenderState::AlphaRef) & 0xff));
    if (stale(kTarget, u.pixelShift)) glProgramUniform2f(p.id, u.pixelShift, pixelShift_[0], pixelShift_[1]);
    if (stale(kViewProj, u.viewProj)) glProgramUniformMatrix4fv(p.id, u.viewProj, 1, GL_FALSE, &viewProj_.m[0][0]);
    if (p.lit && stale(kMaterial, u.matDiffuse)) {  // unlit programs read no material
        const Material& m = state_.material;
        float ambient[4];
        ColorOf(state_.Get(RenderState::Ambient), ambient);
        glProgramUniform4fv(p.id, u.globalAmbient, 1, ambient);
        glProgramUniform4f(p.id, u.matDiffuse, m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a);
        glProgramUniform4f(p.id, u.matAmbient, m.ambient.r, m.ambient.g, m.ambient.b, m.ambient.a);
        glProgramUniform4f(p.id, u.matEmissive, m.emissive.r, m.emissive.g, m.emissive.b, m.emissive.a);
    }
    if (p.pointSlots != 0 && stale(kLights, u.lights)) UploadLights(p);
}

// The enabled lights as plain uniforms rather than a buffer: the game switches lights between draws,
// and a buffer that queued draws still read would make the driver finish them first. slots < 0: all
// lights, directional ones first; else the point lights padded with lights that reach nothing.
void GLDevice::UploadLights(const Program& p)
{
    const int slots = p.pointSlots;
    float block[kMaxLights * 16];
    int n = 0;
    for (int pass = slots < 0 ? 0 : 1; pass < 2; ++pass)
        for (uint32_t i = 0; i < kMaxLights; ++i) {
            const Light& l = state_.lights[i];
            const bool directional = l.type == LightType::Directional;
            if (!state_.lightEnabled[i] || directional != (pass == 0)) continue;
            const math3d::Vec3& at = directional ? l.direction : l.position;
            const float v[16] = {at.x, at.y, at.z, l.range, l.diffuse.r, l.diffuse.g, l.diffuse.b, l.diffuse.a,
                                 l.ambient.r, l.ambient.g, l.ambient.b, l.ambient.a,
                                 l.attenuation0, l.attenuation1, l.attenuation2, 0};
            std::memcpy(&block[n++ * 16], v, sizeof v);
        }
    for (; n < slots; ++n) {
        std::memset(&block[n * 16], 0, 16 * sizeof(float));
        block[n * 16 + 3] = -1.0f;  // a range no distance is within
    }
    if (n > 0) glProgramUniform4fv(p.id, p.u.lights, n * 4, block);
    if (slots < 0) {
        glProgramUniform1i(p.id, p.u.directionalCount, directionalLights_);
        glProgramUniform1i(p.id, p.u.pointCount, pointLights_);
    }
}

void GLDevice::DrawPrimitive(Primitive type, uint32_t startVertex, uint32_t primitiveCount)
{
    auto it = buffers_.find(state_.streamSource);
    uint64_t count = VerticesOfPrimitives(type, primitiveCount);
    if (it == buffers_.end() || count == 0 || startVertex + count > it->second.count) return;
    DrawRun();
    if (!it->second.copy.empty() &&
        Unseen(BoxOf(it->second.copy.data() + startVertex, size_t(count)), state_.Get(TransformType::World)))
        return;
    const Instance single{state_.Get(TransformType::World), textureLayer_};
    Prepare(&single);
    BindBuffers(it->second.buffer, 0);
    Scissored([&] {
        glDrawArrays(type == Primitive::TriangleList ? GL_TRIANGLES : GL_TRIANGLE_STRIP, GLint(startVertex),
                     GLsizei(count));
    });
    handOver_.AfterDraw();
}

void GLDevice::DrawSubset(Mesh mesh, uint32_t subset)
{
    auto it = meshes_.find(mesh);
    if (it == meshes_.end() || subset >= it->second.subsets.size()) return;
    const MeshSubset& s = it->second.subsets[subset];
    const math3d::Matrix& world = state_.Get(TransformType::World);
    if (s.indexCount == 0 || Unseen(it->second.boxes[subset], world)) return;
    Gather(it->second, subset, world);
}

void GLDevice::DrawSubsetInstanced(Mesh mesh, uint32_t subset, const math3d::Matrix* worlds, uint32_t count)
{
    auto it = meshes_.find(mesh);
    if (it == meshes_.end() || subset >= it->second.subsets.size() || count == 0) return;
    SetTransform(TransformType::World, worlds[count - 1]);
    if (it->second.subsets[subset].indexCount == 0) return;
    // Instances wholly out of view are left out; the others keep their order.
    for (uint32_t i = 0; i < count; ++i)
        if (!Unseen(it->second.boxes[subset], worlds[i])) Gather(it->second, subset, worlds[i]);
}

void GLDevice::Gather(const MeshObject& mesh, uint32_t subset, const math3d::Matrix& world)
{
    if (run_.mesh != &mesh || run_.subset != subset) DrawRun();
    run_.mesh = &mesh;
    run_.subset = subset;
    run_.instances.push_back({world, textureLayer_});
}

// The run gathered: one draw, or an instanced draw of as many, which the programs make the same to
// the byte (instances are drawn and blended in order). Everything but the world transform is the
// state in force: whatever else changes draws the run first.
void GLDevice::DrawRun()
{
    if (run_.instances.empty()) return;
    const MeshObject& mesh = *run_.mesh;
    const MeshSubset& s = mesh.subsets[run_.subset];
    const void* first = reinterpret_cast<const void*>(uintptr_t(s.firstIndex) * sizeof(uint32_t));
    if (run_.instances.size() == 1) {
        Prepare(&run_.instances[0]);
        BindBuffers(mesh.vertices, mesh.indices);
        Scissored([&] { glDrawElements(GL_TRIANGLES, GLsizei(s.indexCount), GL_UNSIGNED_INT, first); });
    } else {
        instances_.Clear();
        for (const Instance& i : run_.instances) instances_.Add(i.world, i.layer);
        Prepare(nullptr);
        instances_.Bind(mesh.vertices, mesh.indices);
        Scissored([&] {
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(s.indexCount), GL_UNSIGNED_INT, first,
                                    GLsizei(run_.instances.size()));
        });
        glBindVertexArray(vao_);
        // Older OpenGL left the current values of attributes just read per instance undefined, and
        // a driver need not keep them (llvmpipe does): the next single draw gives them again.
        instanceGiven_ = false;
    }
    run_.instances.clear();
    run_.mesh = nullptr;
    handOver_.AfterDraw();
}

void GLDevice::ReadBackBuffer(std::vector<uint8_t>& rgba)
{
    DrawRun();
    rgba.resize(size_t(kScreenWidth) * kScreenHeight * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_.framebuffer);
    glReadPixels(0, 0, kScreenWidth, kScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    BindTarget();
}

}  // namespace

std::unique_ptr<Device> CreateGLDevice(SDL_Window* window, std::string& error)
{
    auto device = std::make_unique<GLDevice>();
    if (!device->Init(window, error)) return nullptr;
    return device;
}

size_t GLTextureBytes(const Device& device)
{
    const auto* gl = dynamic_cast<const GLDevice*>(&device);
    return gl ? gl->TextureBytes() : 0;
}

}  // namespace gfx
