// Array textures a size each; see the header for why.
#include "platform/gfx_gl_texture_arrays.h"

#include <algorithm>

#include "platform/os.h"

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
    size_t bytes = 0;
    for (const Array& a : arrays_) {
        if (a.name == 0) continue;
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
    if (maxLayers_ == 0) glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &maxLayers_);
    return std::min(size_t(maxLayers_), kMaxArrayBytes / (size_t(width) * size_t(height) * 4));
}

std::vector<TextureArrays::Array>::iterator TextureArrays::Of(int width, int height)
{
    return std::find_if(arrays_.begin(), arrays_.end(), [&](const Array& a) { return a.width == width && a.height == height; });
}

ArrayLayer TextureArrays::Add(int width, int height, const uint8_t* rgba)
{
    const auto a = Of(width, height);
    if (a == arrays_.end()) return {};
    const auto free = std::find(a->used.begin(), a->used.end(), false);
    if (free == a->used.end()) return {};
    *free = true;
    ++a->count;
    const ArrayLayer at{int(a - arrays_.begin()), int(free - a->used.begin())};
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

void TextureArrays::Pack(const std::vector<Stored>& textures)
{
    // The textures by size, those in the size's array first: an array never holds more than its
    // room, so none of them is left without a place.
    std::vector<std::vector<const Stored*>> groups;
    for (const Stored& s : textures) {
        auto g = std::find_if(groups.begin(), groups.end(), [&](const std::vector<const Stored*>& g) {
            return g[0]->width == s.width && g[0]->height == s.height;
        });
        if (g == groups.end()) g = groups.insert(groups.end(), std::vector<const Stored*>{});
        g->push_back(&s);
    }
    // The heap keeps freed memory (os::KeepFreedMemory), and an array, made in one piece, does not
    // fit the holes its textures leave, so each array made adds to the peak until the heap's free
    // memory goes back. Given back whenever the arrays made since would pass the largest, packing
    // adds that much at most, for a few givings back (each costs tens of milliseconds).
    const auto bytes = [](const std::vector<const Stored*>& g) { return g.size() * size_t(g[0]->width) * size_t(g[0]->height) * 4; };
    std::stable_sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) { return bytes(a) > bytes(b); });
    size_t madeSince = 0;
    for (std::vector<const Stored*>& group : groups) {
        const int width = group[0]->width, height = group[0]->height;
        std::stable_partition(group.begin(), group.end(), [](const Stored* s) { return s->at->array >= 0; });
        const size_t layers = std::min(group.size(), LayersAtMost(width, height));
        if (layers == 0) continue;
        auto it = Of(width, height);
        if (it != arrays_.end() && it->used.size() == layers && size_t(it->count) == layers) continue;  // packed
        const size_t arrayBytes = layers * size_t(width) * size_t(height) * 4;
        if (madeSince > 0 && madeSince + arrayBytes > bytes(groups.front())) {
            os::ReleaseFreedMemory(false);  // the loading goes on with large pages
            madeSince = 0;
        }
        madeSince += arrayBytes;
        GLuint name = 0;
        glCreateTextures(GL_TEXTURE_2D_ARRAY, 1, &name);
        glTextureStorage3D(name, 1, GL_RGBA8, width, height, GLsizei(layers));
        // Refused storage (out of memory) shows as an error; the textures then stay as they are,
        // which draws the same. One left over from an earlier call does no more harm.
        if (glGetError() != GL_NO_ERROR) {
            glDeleteTextures(1, &name);
            continue;
        }
        if (it == arrays_.end()) {
            it = arrays_.insert(arrays_.end(), Array{});
            it->width = width;
            it->height = height;
        }
        const int index = int(it - arrays_.begin());
        for (size_t layer = 0; layer < layers; ++layer) {
            const Stored& s = *group[layer];
            if (s.at->array >= 0)
                glCopyImageSubData(it->name, GL_TEXTURE_2D_ARRAY, 0, 0, 0, s.at->layer, name, GL_TEXTURE_2D_ARRAY, 0,
                                   0, 0, GLint(layer), width, height, 1);
            else
                glCopyImageSubData(*s.own, GL_TEXTURE_2D, 0, 0, 0, 0, name, GL_TEXTURE_2D_ARRAY, 0, 0, 0,
                                   GLint(layer), width, height, 1);
            glDeleteTextures(1, s.own);
            *s.own = 0;
            *s.at = {index, int(layer)};
        }
        glDeleteTextures(1, &it->name);
        it->name = name;
        it->used.assign(layers, true);
        it->count = int(layers);
    }
}

}  // namespace gfx
