#include "framework/packarchiv.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "framework/dateinamen.h"
#include "platform/bytes.h"
#include "platform/os.h"

namespace {

constexpr uint32_t LOKALER_KOPF = 0x04034b50;
constexpr uint32_t DESKRIPTOR_KENNUNG = 0x08074b50;
constexpr uint32_t VERZEICHNIS_KOPF = 0x02014b50, VERZEICHNIS_ENDE = 0x06054b50;
constexpr size_t NAME_PUFFER = 256;  // names compare on their first 255 bytes


struct Datei {
    std::FILE* f;
    ~Datei() { std::fclose(f); }
};

// The unpacked file is scratch that its loader deletes again, so it is written straight, without
// the flush to disk that a replaced game file gets; a failed write leaves no file behind.
bool SchreibeEntpackt(const std::string& name, const uint8_t* daten, size_t groesse) {
    const std::string pfad = os::ResolvePath(name);
    std::FILE* f = std::fopen(pfad.c_str(), "wb");
    if (!f) return false;
    bool ok = groesse == 0 || std::fwrite(daten, 1, groesse, f) == groesse;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::remove(pfad.c_str());
    return ok;
}

}  // namespace

namespace {

// A pack read through a small buffer of its own: a local header, its name and the start of the member
// after it come from one read, and a walk from member to member seeks only where it leaves the
// buffer (each seek of the C library is a system call, even within its own buffer).
class PackLeser {
public:
    explicit PackLeser(std::FILE* f) : f_(f) {}

    // Up to n bytes from pos; how many there were (fewer at the end of the file).
    size_t Lies(uint64_t pos, void* ziel, size_t n) {
        uint8_t* nach = static_cast<uint8_t*>(ziel);
        size_t fertig = 0;
        while (fertig < n) {
            const uint64_t at = pos + fertig;
            if (at >= pufferPos_ && at - pufferPos_ < pufferLaenge_) {
                const size_t stueck = std::min<uint64_t>(n - fertig, pufferLaenge_ - (at - pufferPos_));
                std::memcpy(nach + fertig, puffer_ + (at - pufferPos_), stueck);
                fertig += stueck;
                continue;
            }
            if (std::fseek(f_, static_cast<long>(at), SEEK_SET) != 0) break;
            if (n - fertig >= sizeof puffer_) {  // a large rest goes straight to its place
                fertig += std::fread(nach + fertig, 1, n - fertig, f_);
                break;
            }
            pufferPos_ = at;
            pufferLaenge_ = std::fread(puffer_, 1, sizeof puffer_, f_);
            if (pufferLaenge_ == 0) break;
        }
        return fertig;
    }

private:
    std::FILE* f_;
    uint8_t puffer_[4096];
    uint64_t pufferPos_ = 0;
    size_t pufferLaenge_ = 0;
};

struct Mitglied {
    std::string name;  // as the walk compares it: up to the first zero byte, at most 255 bytes
    uint64_t datenPos;
    uint32_t groesse;
    uint16_t methode, flags;
};

// Walks the local headers from the start and hands each whole member to `weiter` until it returns
// false. Past the last member come the central directory and its end record: the walk stops there,
// and at a member cut short. True when it stopped at the directory or by `weiter`; false when it
// stopped at a member cut short or at bytes that are no record.
bool WalkePack(PackLeser& leser, uint64_t packGroesse, const std::function<bool(const Mitglied&)>& weiter) {
    uint64_t pos = 0;
    uint8_t kopf[30];
    for (;;) {
        const size_t gelesenKopf = leser.Lies(pos, kopf, sizeof kopf);
        const uint32_t kennung = gelesenKopf >= 4 ? bytes::Le32(kopf) : 0;
        if (kennung == VERZEICHNIS_KOPF || kennung == VERZEICHNIS_ENDE) return true;
        if (gelesenKopf != sizeof kopf || kennung != LOKALER_KOPF) return false;
        const uint16_t flags = bytes::Le16(kopf + 6);
        const uint16_t methode = bytes::Le16(kopf + 8);
        const uint32_t datenGroesse = bytes::Le32(kopf + 18);
        const uint16_t nameLaenge = bytes::Le16(kopf + 26);
        const uint16_t extraLaenge = bytes::Le16(kopf + 28);

        char gespeichert[NAME_PUFFER] = {};
        const size_t gelesen = nameLaenge < NAME_PUFFER - 1 ? nameLaenge : NAME_PUFFER - 1;
        if (leser.Lies(pos + sizeof kopf, gespeichert, gelesen) != gelesen) return false;
        pos += sizeof kopf + nameLaenge + extraLaenge;
        const uint64_t datenEnde = pos + datenGroesse;
        if (datenEnde > packGroesse) return false;
        if (!weiter({gespeichert, pos, datenGroesse, methode, flags})) return true;

        pos = datenEnde;
        if (flags & 8) {
            // The data descriptor: 12 bytes, or 16 when it starts with its optional signature.
            uint8_t deskriptor[4];
            const bool mitKennung = leser.Lies(pos, deskriptor, 4) == 4 && bytes::Le32(deskriptor) == DESKRIPTOR_KENNUNG;
            pos += mitKennung ? 16 : 12;
        }
    }
}

// A pack's members by their case-folded names, the first member of each name.
using Verzeichnis = std::unordered_map<std::string, Mitglied>;

Verzeichnis ListeMitglieder(PackLeser& leser, uint64_t packGroesse) {
    Verzeichnis mitglieder;
    WalkePack(leser, packGroesse, [&](const Mitglied& m) {
        mitglieder.try_emplace(os::FoldCase(m.name), m);
        return true;
    });
    return mitglieder;
}

// The member's bytes, at most its first `hoechstens`; false when it is compressed, encrypted or
// cannot be read.
bool LiesMitglied(PackLeser& leser, const Mitglied& m, std::vector<uint8_t>& daten, size_t hoechstens = SIZE_MAX) {
    if (m.methode != 0 || (m.flags & 1) != 0) return false;
    std::vector<uint8_t> inhalt(std::min<size_t>(m.groesse, hoechstens));
    if (leser.Lies(m.datenPos, inhalt.data(), inhalt.size()) != inhalt.size()) return false;
    daten.swap(inhalt);
    return true;
}

// The pack opened for reading, with its size; false when it cannot be. Unbuffered: PackLeser buffers.
bool OeffnePack(const char* pack, std::FILE*& f, uint64_t& packGroesse) {
    f = std::fopen(os::ResolvePath(pack).c_str(), "rb");
    if (!f) return false;
    std::setvbuf(f, nullptr, _IONBF, 0);
    long laenge = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) laenge = std::ftell(f);
    if (laenge < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return false;
    }
    packGroesse = static_cast<uint64_t>(laenge);
    return true;
}

// The member lists kept while a PackVerzeichnisse lives, per pack.
int gVerzeichnisTiefe = 0;
std::map<std::string, Verzeichnis> gVerzeichnisse;

}  // namespace

PackVerzeichnisse::PackVerzeichnisse() { ++gVerzeichnisTiefe; }

PackVerzeichnisse::~PackVerzeichnisse() {
    if (--gVerzeichnisTiefe == 0) gVerzeichnisse.clear();
}

bool LiesPackEintrag(const char* pack, const char* name, std::vector<uint8_t>& daten) {
    const std::string gesucht = name ? name : "";
    // The member is unpacked under its own name: one that could leave the working directory is refused.
    if (!pack || !IstSichererDateiname(gesucht)) return false;
    std::FILE* f = nullptr;
    uint64_t packGroesse = 0;
    if (!OeffnePack(pack, f, packGroesse)) return false;
    Datei datei{f};
    PackLeser leser(f);

    std::optional<Mitglied> treffer;
    if (gVerzeichnisTiefe > 0) {
        const auto eingetragen = gVerzeichnisse.try_emplace(os::ResolvePath(pack));
        Verzeichnis& mitglieder = eingetragen.first->second;
        if (eingetragen.second) mitglieder = ListeMitglieder(leser, packGroesse);
        const auto it = mitglieder.find(os::FoldCase(gesucht));
        if (it != mitglieder.end()) treffer = it->second;
    } else {
        WalkePack(leser, packGroesse, [&](const Mitglied& m) {
            if (os::EqualsNoCase(m.name, gesucht)) treffer = m;
            return !treffer;
        });
    }
    return treffer && LiesMitglied(leser, *treffer, daten);
}

void LiesPackEintraegeEinzeln(const char* pack, const std::vector<std::string>& namen,
                              const std::function<void(size_t i, std::vector<uint8_t>* daten)>& je, size_t hoechstens) {
    std::vector<bool> gereicht(namen.size(), false);
    std::FILE* f = nullptr;
    uint64_t packGroesse = 0;
    if (pack && OeffnePack(pack, f, packGroesse)) {
        Datei datei{f};
        PackLeser leser(f);
        // The entries asked for by their folded names; each member is read as the walk comes to it,
        // the first of its name.
        std::unordered_map<std::string, std::vector<size_t>> gesucht;
        for (size_t i = 0; i < namen.size(); ++i)
            if (IstSichererDateiname(namen[i])) gesucht[os::FoldCase(namen[i])].push_back(i);
        if (!gesucht.empty())
            WalkePack(leser, packGroesse, [&](const Mitglied& m) {
                const auto it = gesucht.find(os::FoldCase(m.name));
                if (it == gesucht.end()) return true;
                const std::vector<size_t> fuer = std::move(it->second);
                gesucht.erase(it);
                std::vector<uint8_t> daten;
                if (LiesMitglied(leser, m, daten, hoechstens))
                    for (size_t k = 0; k < fuer.size(); ++k) {
                        gereicht[fuer[k]] = true;
                        if (k + 1 == fuer.size()) {
                            je(fuer[k], &daten);
                        } else {
                            std::vector<uint8_t> kopie = daten;
                            je(fuer[k], &kopie);
                        }
                    }
                return !gesucht.empty();
            });
    }
    for (size_t i = 0; i < namen.size(); ++i)
        if (!gereicht[i]) je(i, nullptr);
}

std::vector<std::optional<std::vector<uint8_t>>> LiesPackEintraege(const char* pack,
                                                                     const std::vector<std::string>& namen) {
    std::vector<std::optional<std::vector<uint8_t>>> eintraege(namen.size());
    LiesPackEintraegeEinzeln(pack, namen, [&](size_t i, std::vector<uint8_t>* daten) {
        if (daten) eintraege[i] = std::move(*daten);
    });
    return eintraege;
}

std::unique_ptr<uint8_t[]> EntpackeDatei(const char* pack, const char* name, uint32_t* size) {
    std::vector<uint8_t> daten;
    if (!LiesPackEintrag(pack, name, daten) || !SchreibeEntpackt(name, daten.data(), daten.size())) return nullptr;
    std::unique_ptr<uint8_t[]> kopie(new uint8_t[daten.empty() ? 1 : daten.size()]);
    std::copy(daten.begin(), daten.end(), kopie.get());
    if (size) *size = static_cast<uint32_t>(daten.size());
    return kopie;
}

bool LadeAusPack(const char* pack, const std::string& datei, const std::function<void()>& lader) {
    std::vector<uint8_t> daten;
    if (!LiesPackEintrag(pack, datei.c_str(), daten)) return false;
    os::PutMemoryFile(datei, std::move(daten));
    lader();
    os::DropMemoryFile(datei);
    return true;
}

void MitEntpackterDatei(const char* pack, const std::string& datei, const std::function<void()>& lader) {
    if (!IstSichererDateiname(datei) || !LadeAusPack(pack, datei, lader)) lader();
}

bool IstLesbaresPack(const char* pack)
{
    std::FILE* f = nullptr;
    uint64_t packGroesse = 0;
    if (!OeffnePack(pack, f, packGroesse)) return false;
    const Datei datei{f};
    PackLeser leser(f);
    return WalkePack(leser, packGroesse, [](const Mitglied&) { return true; });
}
