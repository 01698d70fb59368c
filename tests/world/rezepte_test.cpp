// The crafting recipes: order, levels, ingredients, and indexes from a save that name no recipe.
#include "world/rezepte.h"

#include <gtest/gtest.h>

namespace {

// Checks each recipe, in the order shown in the panel, against parallel tables of result, level
// and six ingredient places.
TEST(Rezepte, ResultsLevelsAndIngredientsInPanelOrder)
{
    const int ergebnis[REZEPT_ANZAHL] = {1039, 1012, 1021, 1007, 1056, 1038, 1017, 1041, 1042,
                                         1062, 1001, 1063, 1064, 1043, 1065, 1066, 1067};
    // Levels never go down along the order, from 1 up to 9.
    const int stufe[REZEPT_ANZAHL] = {1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 6, 7, 8, 8, 9, 9};
    // Every ingredient in its place; places without one hold 0.
    const int zutaten[REZEPT_ANZAHL][6] = {
        {1014, 1053, 1004, 0, 0, 0},
        {1075, 1059, 0, 0, 0, 0},
        {1049, 1051, 1048, 1058, 0, 0},
        {1076, 1002, 1059, 0, 0, 0},
        {1079, 1059, 0, 0, 0, 0},
        {1077, 1080, 0, 0, 0, 0},
        {1081, 1059, 0, 0, 0, 0},
        {1002, 1005, 1014, 1018, 0, 0},
        {1073, 1055, 1014, 1004, 0, 0},
        {1072, 1060, 1014, 1004, 0, 0},
        {1078, 1002, 1014, 1080, 0, 0},
        {1057, 1080, 1080, 1080, 1059, 0},
        {1071, 1061, 1058, 1050, 1059, 0},
        {1074, 1061, 1058, 1050, 1014, 1055},
        {1070, 1048, 1058, 1050, 1014, 1059},
        {1069, 1048, 1058, 1050, 1014, 1059},
        {1068, 1048, 1058, 1050, 1014, 1059}};
    for (int j = 0; j < REZEPT_ANZAHL; ++j) {
        EXPECT_EQ(Rezepte[j].Ergebnis, ergebnis[j]) << j;
        EXPECT_EQ(Rezepte[j].Stufe, stufe[j]) << j;
        for (int k = 0; k < 6; ++k) EXPECT_EQ(Rezepte[j].Zutaten[k], zutaten[j][k]) << "recipe " << j << " place " << k;
    }
}

TEST(Rezepte, AvailabilityByLevelAndRange)
{
    // Cases sit on each edge: the exact level a recipe needs and one below, a level above the
    // highest, and indexes one past the last, negative and very large.
    struct Fall {
        int rezept, stufe;
        bool verfuegbar;
    } const faelle[] = {
        {0, 0, false}, {0, 1, true},  {9, 3, false}, {9, 4, true},  {16, 9, true},
        {16, 10, true}, {17, 10, false}, {-1, 10, false}, {1 << 30, 10, false},
    };
    for (const Fall& f : faelle) EXPECT_EQ(RezeptVerfuegbar(f.rezept, f.stufe), f.verfuegbar) << f.rezept << " " << f.stufe;
    // An out-of-range index gives null, and an index in range gives the address of its own table
    // entry.
    EXPECT_EQ(RezeptMitIndex(17), nullptr);
    EXPECT_EQ(RezeptMitIndex(-5), nullptr);
    EXPECT_EQ(RezeptMitIndex(16), &Rezepte[16]);
}

}  // namespace
