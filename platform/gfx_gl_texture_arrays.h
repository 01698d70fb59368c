#pragma once
// The game's textures on the OpenGL device: those of one size share an array texture, a layer each,
// so a draw with another texture of the same size binds nothing new and only gives the vertex stage
// another layer. On llvmpipe every texture bound anew makes the next draw store its whole fragment
// state (33 KB) into the scene; a town frame switches between its textures of 128 x 128 some 230
// times. A texture is made on its own; Pack then moves the textures of each size into one array of
// exactly as many layers (up to kMaxArrayBytes), so no layer is allocated that nothing holds and no
// array is copied as it grows. A texture made after that takes the layer of one released, if its
// array has one, or stays on its own.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx {

struct ArrayLayer {
    int array = -1;  // -1: not in an array
    int layer = 0;
};

class TextureArrays {
public:
    static constexpr size_t kMaxArrayBytes = size_t(64) << 20;

    void Release();  // with the device's context current

    // A released layer of the size's array, holding the image (RGBA8, top row first); array -1
    // when there is none.
    ArrayLayer Add(int width, int height, const uint8_t* rgba);
    void Update(ArrayLayer at, const uint8_t* rgba);  // the whole layer
    void Remove(ArrayLayer at);  // an array left empty is deleted
    // A texture for Pack: where its pixels are, a texture of its own (0 when none) or a layer;
    // Pack rewrites both to where they are afterwards.
    struct Stored {
        int width = 0, height = 0;
        GLuint* own = nullptr;
        ArrayLayer* at = nullptr;
    };
    // The textures of each size into one array of exactly their number: their own textures deleted,
    // an array that had layers free made anew. Those beyond an array's room stay as they are.
    void Pack(const std::vector<Stored>& textures);
    // The array's OpenGL name; it changes when the array is packed or goes.
    GLuint Name(int array) const { return arrays_[size_t(array)].name; }
    bool IsArrayName(GLuint name) const;
    size_t Bytes() const;  // the arrays' storage, as OpenGL reports it

private:
    struct Array {
        int width = 0, height = 0;
        GLuint name = 0;
        std::vector<bool> used;  // a flag per layer; its size is the layer count
        int count = 0;
    };
    size_t LayersAtMost(int width, int height);
    std::vector<Array>::iterator Of(int width, int height);  // the size's array, end() for none

    std::vector<Array> arrays_;  // one a size, kept when emptied
    GLint maxLayers_ = 0;
};

}  // namespace gfx
