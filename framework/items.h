#pragma once
// The item table: 192 item types in the fixed order of ItemIds (id = 1000 + index); skins, icons,
// names, descriptions and values come from "Items.txt".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx.h"

constexpr int kItemAnzahl = 192;
extern const char* const ItemIds[kItemAnzahl];

// Index of an identifier in ItemIds, or -1.
int32_t ItemIndex(const char* identifier);

// The crate every item lies in, its model loaded with the first item's record, and the icons' pack.
constexpr const char* kItemKiste = "Itemkiste_000.x";
constexpr int kItemKisteSlot = 1000;
constexpr const char* kIconPack = "Data/Pack1.gzp";
constexpr const char* kItemListe = "Items.txt";

// One record of "Items.txt" whose identifier is known.
struct ItemEintrag {
    int32_t k = 0;  // index in ItemIds
    std::string skin, icon, name, text;
    std::optional<int32_t> wert;  // the reading ends after a record without one
};
// The records as LadeItems reads them; none when the list has no [Load_Items] section.
std::optional<std::vector<ItemEintrag>> LeseItems(const char* file);
void LadeItems(const char* file);

// The icon texture of item index k (0 when none). The saved ItemIcons words only select an entry
// of MyApp's unsaved icon table, so a word from a save can never name a texture.
gfx::Texture ItemIconTextur(int32_t k);
// Releases every icon and clears the ItemIcons words.
void GibItemIconsFrei();
