#pragma once
// The game's textures on the OpenGL device: those of one size share an array texture, a layer each,
// so a draw with another texture of the same size binds nothing new and only gives the vertex stage
// another layer. On llvmpipe every texture bound anew makes the next draw store its whole fragment
// state (33 KB) into the scene; a town frame switches between its textures of 128 x 128 some 230
// times. The loading tells the sizes it is about to make and how many of each (Reserve): each size's
// array is made once, with exactly that many layers (up to kMaxArrayBytes), before its pictures come,
// and each texture is uploaded straight into a free layer. So no layer is allocated that nothing
// holds and nothing is copied. A texture made when its size's layers are all taken, or of a size not
// reserved, is a texture of its own.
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

    // An array of the size with room for `layers` textures, unless the size has one. Storage the
    // driver refuses (out of memory) is told on stderr once; the size's textures are then their own.
    void Reserve(int width, int height, int layers);
    // A free layer of the size's array, holding the image (RGBA8, top row first); array -1 when there
    // is none.
    ArrayLayer Add(int width, int height, const uint8_t* rgba);
    void Update(ArrayLayer at, const uint8_t* rgba);  // the whole layer
    void Remove(ArrayLayer at);  // the layer is free again; the array stays for the size's next textures
    // The array's OpenGL name.
    GLuint Name(int array) const { return arrays_[size_t(array)].name; }
    bool IsArrayName(GLuint name) const;
    size_t Bytes() const;  // the arrays' storage, as OpenGL reports it

private:
    struct Array {
        int width = 0, height = 0;
        GLuint name = 0;
        std::vector<bool> used;  // a flag per layer; its size is the layer count
    };
    size_t LayersAtMost(int width, int height);
    std::vector<Array>::iterator Of(int width, int height);  // the size's array, end() for none

    std::vector<Array> arrays_;  // one a size
    GLint maxLayers_ = 0;
    bool refusedTold_ = false;
};

}  // namespace gfx
