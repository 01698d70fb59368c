#pragma once
// The fields of the saved records by name, for messages that point into a stored file: which field
// of which record a byte lies in. Offsets and sizes come from the compiler (offsetof, sizeof); the
// byte layouts themselves are fixed by the static_asserts beside each record.
#include <cstddef>
#include <string>

struct FeldTabelle;

struct Feld {
    const char* name;
    size_t offset, groesse;
    size_t element;                // one element's size: the whole field unless it is an array
    const FeldTabelle* unterfeld;  // the element's own fields, null for plain values
};

struct FeldTabelle {
    const char* name;
    size_t groesse;
    const Feld* felder;
    size_t anzahl;
};

extern const FeldTabelle kItemSlotFelder, kSetupBlockFelder, kFigurRecordFelder, kStadtRecordFelder,
    kStadtFeldFelder, kBodenTileFelder, kObjektRecordFelder, kWeltFeldFelder, kLichtRecordFelder,
    kSpielGlobalsBlockFelder;

// The field a byte of one record lies in, with array indexes and nested fields
// (".Inventar[7].ItemAnzahl") and the byte within the field when not its first (" byte 2"); the
// gap after a field when no field holds it.
std::string FeldAn(const FeldTabelle& tabelle, size_t byte);

// "[i]", an array index as the messages write it.
std::string IndexText(size_t i);
