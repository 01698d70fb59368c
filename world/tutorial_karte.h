#pragma once
// The fixed places of the tutorial map that its steps and the map's builder both use: the
// recruiter's cell and the closed passages, each with the step that opens it. One list, so that a
// passage moved in the map moves with the step that opens it.
#include <cstdint>

// The recruiter's cell, a fixed cell whatever cell opened his scene.
constexpr int kAnwerberX = 48, kAnwerberZ = 21;

// A passage cell (x, z as the grid's indexes), blocked in the map and opened while its step runs.
struct TutorialDurchgang {
    uint8_t schritt;
    uint8_t x, z;
};

inline constexpr TutorialDurchgang kTutorialDurchgaenge[] = {
    {4, 56, 21},  {4, 57, 21},  {4, 58, 21},   // start to armoury
    {10, 55, 33},                               // armoury to the hostile's yard
    {13, 64, 42},                               // to the townsperson's yard
    {15, 76, 39}, {15, 76, 40},                 // to the store of tools
    {23, 81, 47}, {23, 82, 47},                 // from the store's arm into the kitchen
    {31, 81, 59},                               // from the kitchen into the workshop
};
