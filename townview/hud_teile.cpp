/*
 * Small drawing helpers for the HUD: item icons drawn by item id, printf-style text drawn at a
 * point or centred, bounded copies of figure names, and a blink timer for tutorial hints. The text
 * helpers format into a 256-byte buffer and then pass it to the font routines.
 */
#include "townview/hud_teile.h"

#include <cstdarg>
#include <cstdio>

#include "framework/font.h"
#include "framework/items.h"
#include "framework/myapp.h"
#include "framework/zeichnen.h"
#include "townview/hud.h"
#include "world/ids.h"

// Ids that are not item ids draw nothing. A valid id becomes a zero-based icon index by
// subtracting ERSTE_ITEM_ID.
void ZeichneItemIcon(int32_t id, float x, float y, float w, float h)
{
    if (!IstItemId(id)) return;
    MyApp.m_pd3dDevice->SetTexture(ItemIconTextur(id - ERSTE_ITEM_ID));
    MyApp.Draw2D(x, y, w, h);
}

void ZeichneFormat(float x, float y, int32_t font, const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts off any text longer than 255 characters and always ends the buffer with a 0.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ZeichneSchrift(text, x, y, font);
}

void ZeichneFormatZentriert(int32_t mitte, float y, int32_t font, const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ZeichneZentriert(text, mitte, y, font);
}

Name MaennerNameVon(const FigurRecord& f)
{
    Name n;
    // A name field from a save need not end in a 0: read no further than its 20 bytes.
    std::snprintf(n.text, sizeof n.text, "%.*s", static_cast<int>(sizeof MaennerNamen[0]), MaennerName(f.NamensIndex));
    return n;
}

// The player's own figure shows the player name, read no further than the size of its array; every
// other figure gets a name from the men's name table.
Name FigurName(const FigurRecord& f)
{
    if (f.EigeneFigur == 0) return MaennerNameVon(f);
    Name n;
    std::snprintf(n.text, sizeof n.text, "%.*s", static_cast<int>(sizeof SpielerName), SpielerName);
    return n;
}

// The counter runs 0..19, one step per call, and the function returns true for the upper half, so
// a hint blinks on and off over a cycle of 20 calls. A negative count from a save is reset to 0.
bool TutorialBlinkt()
{
    TutorialBlinkZaehler += 1;
    if (TutorialBlinkZaehler >= 20 || TutorialBlinkZaehler < 0) TutorialBlinkZaehler = 0;
    return TutorialBlinkZaehler >= 10;
}

