/*
 * Collects every mesh slot a map may place, so the mesh list can provide each one.
 */
#include "content/town_models.h"

namespace content::modell {

std::vector<int> AlleObjektSlots() {
    std::vector<int> slots = {Pflanze, Blume, FeuerTonne, Lagerfeuer, WindradRotor, WindradTurm, Radar,
                              RadarMast, Wirtshausschild, Mauer, Zaun, Palisade, Torpfosten, Kiste, Fass,
                              Kistenstapel, Marktstand, Brunnen, Laterne, Bank, Karren, Wassertank, Sperre,
                              Tisch, Zelt, Planwagen, Huette, Anwerber, Kochstelle, Busch2, Schilf, Gras, Strauch2, Hecke,
                              Busch3, Busch4};
    for (int s : Streumodelle) slots.push_back(s);
    // Adds 2 styles × 3 widths × 4 depths = 24 house slots; for example, style 1, width 7, depth 6
    // gives 5400 + 100 + 70 + 6 = 5576.
    for (int stil = 0; stil < HausStile; ++stil)
        for (int w : HausBreiten)
            for (int d : HausTiefen) slots.push_back(Haus(stil, w, d));
    return slots;
}

}  // namespace content::modell
