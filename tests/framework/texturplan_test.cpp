#include "framework/texturplan.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/image.h"
#include "../arbeitsordner.h"
#include "../bildformate.h"
#include "pack_helfer.h"

namespace {

using TexturPlan = Arbeitsordner;

// Counted from its first bytes, every picture has the size its whole file decodes to, in every format
// the image reader knows; a JPEG whose frame header lies beyond those bytes is read whole for it.
TEST_F(TexturPlan, PicturesAreCountedByTheSizesOfTheirWholeFiles)
{
    std::vector<bildformate::Format> formate = bildformate::EveryFormat();
    formate.push_back({"jpeg, its frame header behind a comment", bildformate::Jpeg(4000), false});
    std::vector<std::pair<std::string, std::string>> mitglieder;
    for (const bildformate::Format& f : formate)
        mitglieder.emplace_back("bild" + std::to_string(mitglieder.size()), std::string(f.file.begin(), f.file.end()));
    Schreibe("p.gzp", Pack(mitglieder));

    std::vector<std::string> alle;
    for (size_t i = 0; i < formate.size(); ++i) {
        image::Image bild;
        std::string fehler;
        ASSERT_TRUE(image::Decode(formate[i].file.data(), formate[i].file.size(), bild, fehler)) << formate[i].name;
        std::vector<gfx::TextureCount> groessen;
        ZaehleAusPack(groessen, "p.gzp", {mitglieder[i].first});
        EXPECT_EQ(groessen, (std::vector<gfx::TextureCount>{{bild.width, bild.height, 1}})) << formate[i].name;
        alle.push_back(mitglieder[i].first);
    }
    // All at once, and a missing member left out: each size as often as its pictures.
    alle.push_back("fehlt.png");
    std::vector<gfx::TextureCount> groessen;
    ZaehleAusPack(groessen, "p.gzp", alle);
    int gezaehlt = 0;
    for (const gfx::TextureCount& c : groessen) gezaehlt += c.count;
    EXPECT_EQ(gezaehlt, int(formate.size()));
}

}  // namespace
