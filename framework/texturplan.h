#pragma once
// The textures the start-up and the loading sequence make, counted by size before the first is
// made: from the lists, the models' materials and the image files' headers, no picture decoded.
// The device then makes each size's storage once, at its final size, and every picture goes
// straight into its place (gfx::Device::ReserveTextures).
#include <vector>

#include "platform/gfx.h"

std::vector<gfx::TextureCount> TexturenDerLadung();
// The count handed to the device. Run where the list files are unpacked, before the level textures.
void ReserviereTexturen(gfx::Device& device);
// How long the last ReserviereTexturen took, in milliseconds (the start's benchmark reports it).
double TexturPlanMs();
