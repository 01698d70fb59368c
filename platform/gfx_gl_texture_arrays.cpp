// Array textures a size each; see the header for why.
#include "platform/gfx_gl_texture_arrays.h"

#include <algorithm>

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

// Doubles the layers (one at first), the old ones copied over. False when the array may not grow
// or the driver refuses the storage; the array is then as it was.
bool TextureArrays::Grow(Array& a)
{
    if (maxLayers_ == 0) glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &maxLayers_);
    const size_t layerBytes = size_t(a.width) * size_t(a.height) * 4;
    const size_t old = a.used.size();
    const size_t layers = std::min({std::max<size_t>(1, old * 2), size_t(maxLayers_), kMaxArrayBytes / layerBytes});
    if (layers <= old) return false;
    GLuint name = 0;
    glCreateTextures(GL_TEXTURE_2D_ARRAY, 1, &name);
    glTextureStorage3D(name, 1, GL_RGBA8, a.width, a.height, GLsizei(layers));
    // Refused storage (out of memory) shows as an error; one left over from an earlier call only
    // makes this texture one of its own, which draws the same.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return false;
    }
    if (old > 0) {
        glCopyImageSubData(a.name, GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, name, GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, a.width,
                           a.height, GLsizei(old));
        glDeleteTextures(1, &a.name);
    }
    a.name = name;
    a.used.resize(layers, false);
    return true;
}

ArrayLayer TextureArrays::Add(int width, int height, const uint8_t* rgba)
{
    if (size_t(width) * size_t(height) * 4 > kMaxArrayBytes) return {};
    auto it = std::find_if(arrays_.begin(), arrays_.end(),
                           [&](const Array& a) { return a.width == width && a.height == height; });
    if (it == arrays_.end()) {
        it = arrays_.insert(arrays_.end(), Array{});
        it->width = width;
        it->height = height;
    }
    Array& a = *it;
    auto free = std::find(a.used.begin(), a.used.end(), false);
    if (free == a.used.end()) {
        if (!Grow(a)) return {};
        free = a.used.begin() + a.count;  // the first new layer: all before it are taken
    }
    *free = true;
    ++a.count;
    const ArrayLayer at{int(it - arrays_.begin()), int(free - a.used.begin())};
    Update(at, rgba);
    return at;
}

void TextureArrays::Update(ArrayLayer at, const uint8_t* rgba)
{
    const Array& a = arrays_[size_t(at.array)];
    glTextureSubImage3D(a.name, 0, 0, 0, at.layer, a.width, a.height, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void TextureArrays::Remove(ArrayLayer at)
{
    Array& a = arrays_[size_t(at.array)];
    a.used[size_t(at.layer)] = false;
    if (--a.count > 0) return;
    glDeleteTextures(1, &a.name);
    a.name = 0;
    a.used.clear();
}

}  // namespace gfx
