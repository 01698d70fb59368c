// The X mesh reader on any bytes, and its reader of the texture names alone.
#include <string>
#include <vector>

#include "fuzz_hilfe.h"
#include "platform/xfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    gfx::MeshData mesh;
    std::string fehler;
    gfx::DecodeXFile(daten, groesse, mesh, fehler);
    std::vector<std::string> namen;
    gfx::ReadXFileTextureNames(daten, groesse, namen, fehler);
    return 0;
}
