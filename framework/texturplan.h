#pragma once
// The textures the start-up and the loading sequence make, counted by size before the first is
// made: from the lists, the models' materials (their texture names alone) and the image files'
// headers, no picture decoded and no model's geometry read.
// The device then makes each size's storage once, at its final size, and every picture goes
// straight into its place (gfx::Device::ReserveTextures).
#include <string>
#include <vector>

#include "platform/gfx.h"

std::vector<gfx::TextureCount> TexturenDerLadung();
// The pictures of the pack's named members counted into `groessen` by their sizes. Each picture's
// first bytes are read; one whose header lies further on (a JPEG's frame header may) is read whole, so
// the count is the one of whole files. A member missing or telling no size is left out: its loader
// reports it.
void ZaehleAusPack(std::vector<gfx::TextureCount>& groessen, const char* pack, const std::vector<std::string>& namen);
// The count, with how long it took in milliseconds.
struct TexturZaehlung {
    std::vector<gfx::TextureCount> groessen;
    double ms = 0;
};
// Run where the list files are unpacked, before the level textures' pictures start decoding: on two
// cores their workers would take half of the counting's time.
TexturZaehlung ZaehleTexturen();
// The count handed to the device, before the first level texture is made.
void ReserviereTexturen(gfx::Device& device, const TexturZaehlung& zaehlung);
// How long the last count and ReserviereTexturen took together, in milliseconds (the start's
// benchmark reports it).
double TexturPlanMs();
