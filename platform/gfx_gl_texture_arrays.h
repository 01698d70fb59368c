#pragma once
// The game's textures on the OpenGL device: those of one size share an array texture, a layer each,
// so a draw with another texture of the same size binds nothing new and only gives the vertex stage
// another layer. On llvmpipe every texture bound anew makes the next draw store its whole fragment
// state (33 KB) into the scene; a town frame switches between its textures of 128 x 128 some 230
// times. An array grows by doubling (its layers copied over) up to kMaxArrayBytes; a texture that
// finds no room is left to the caller to make as a texture of its own.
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

    // A layer holding the image (RGBA8, top row first), or array -1 when there is no room.
    ArrayLayer Add(int width, int height, const uint8_t* rgba);
    void Update(ArrayLayer at, const uint8_t* rgba);  // the whole layer
    void Remove(ArrayLayer at);  // an array left empty is deleted
    // The array's OpenGL name; it changes when the array grows or goes.
    GLuint Name(int array) const { return arrays_[size_t(array)].name; }
    bool IsArrayName(GLuint name) const;

private:
    struct Array {
        int width = 0, height = 0;
        GLuint name = 0;
        std::vector<bool> used;  // a flag per layer; its size is the capacity
        int count = 0;
    };
    bool Grow(Array& a);

    std::vector<Array> arrays_;  // one a size, kept when emptied
    GLint maxLayers_ = 0;
};

}  // namespace gfx
