// Array textures a size each; see the header for why.
#include "platform/gfx_gl_texture_arrays.h"

#include <algorithm>
#include <cstdio>

namespace gfx {

void TextureArrays::Release()
{
    for (Array& a : arrays_) glDeleteTextures(1, &a.name);
    arrays_.clear();
}

bool TextureArrays::IsArrayName(GLuint name) const
{
    return name != 0 && std::any_of(arrays_.begin(), arrays_.end(), [&](const Array& a) { return a.name == name; });
}

size_t TextureArrays::Bytes() const
{
    // Each array has one RGBA8 level, so it holds width x height x layers x 4 bytes. For example,
    // 128 x 128 with 10 layers is 655360 bytes.
    size_t bytes = 0;
    for (const Array& a : arrays_) {
        GLint size[3] = {};
        glGetTextureLevelParameteriv(a.name, 0, GL_TEXTURE_WIDTH, &size[0]);
        glGetTextureLevelParameteriv(a.name, 0, GL_TEXTURE_HEIGHT, &size[1]);
        glGetTextureLevelParameteriv(a.name, 0, GL_TEXTURE_DEPTH, &size[2]);
        bytes += size_t(size[0]) * size_t(size[1]) * size_t(size[2]) * 4;
    }
    return bytes;
}

size_t TextureArrays::LayersAtMost(int width, int height)
{
    // The limit is asked for once, on first use, which needs a current context. After that it is
    // cached in maxLayers_.
    if (maxLayers_ == 0) glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &maxLayers_);
    // For example, at 128 x 128 a layer takes 65536 bytes, so 64 MiB allows 1024 layers, capped by
    // the OpenGL limit. A size whose single layer exceeds 64 MiB gives 0, and Reserve makes no
    // array for it.
    return std::min(size_t(maxLayers_), kMaxArrayBytes / (size_t(width) * size_t(height) * 4));
}

std::vector<TextureArrays::Array>::iterator TextureArrays::Of(int width, int height)
{
    return std::find_if(arrays_.begin(), arrays_.end(), [&](const Array& a) { return a.width == width && a.height == height; });
}

void TextureArrays::Reserve(int width, int height, int layers)
{
    // A size that already has an array keeps the layer count of its first reservation; later
    // reservations of it are ignored.
    if (width <= 0 || height <= 0 || layers <= 0 || Of(width, height) != arrays_.end()) return;
    const size_t room = std::min(size_t(layers), LayersAtMost(width, height));
    if (room == 0) return;
    GLuint name = 0;
    glCreateTextures(GL_TEXTURE_2D_ARRAY, 1, &name);
    glTextureStorage3D(name, 1, GL_RGBA8, width, height, GLsizei(room));
    // Whether the storage was made is asked of the texture itself: an error left in the context's
    // queue by an earlier call says nothing about it, and is left there for whoever made it.
    GLint made = GL_FALSE;
    glGetTextureParameteriv(name, GL_TEXTURE_IMMUTABLE_FORMAT, &made);
    if (made != GL_TRUE) {
        glDeleteTextures(1, &name);
        if (!refusedTold_)
            std::fprintf(stderr, "OpenGL device: no array for %zu textures of %d x %d; they are made one by one\n",
                         room, width, height);
        // The flag is shared by all sizes, so only the first refusal is ever printed.
        refusedTold_ = true;
        return;
    }
    Array a;
    a.width = width;
    a.height = height;
    a.name = name;
    a.used.assign(room, false);
    arrays_.push_back(std::move(a));
}

ArrayLayer TextureArrays::Add(int width, int height, const uint8_t* rgba)
{
    const auto a = Of(width, height);
    if (a == arrays_.end()) return {};
    // The first free layer is taken; when every flag is set the texture gets no layer.
    const auto free = std::find(a->used.begin(), a->used.end(), false);
    if (free == a->used.end()) return {};
    *free = true;
    // Arrays are only appended, never erased one by one, so the index into arrays_ stays valid
    // until Release.
    const ArrayLayer at{int(a - arrays_.begin()), int(free - a->used.begin())};
    Update(at, rgba);
    return at;
}

void TextureArrays::Update(ArrayLayer at, const uint8_t* rgba)
{
    const Array& a = arrays_[size_t(at.array)];
    glTextureSubImage3D(a.name, 0, 0, 0, at.layer, a.width, a.height, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Only the flag is cleared; the old pixels stay until the next Add overwrites the layer.
void TextureArrays::Remove(ArrayLayer at) { arrays_[size_t(at.array)].used[size_t(at.layer)] = false; }

}  // namespace gfx
