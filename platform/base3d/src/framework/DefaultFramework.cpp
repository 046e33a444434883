// The framework a drawing gets when it has none: the trades of the
// building services, the components that the network modules and drawing
// tools draw on, and the media of the networks.
#include <string>

#include "FrameworkInternal.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/base3dLayers.h"
#include "corebase/Translation.h"

namespace {

CString translated(const wchar_t* text) {
  CTranslationManager& tm = CTranslationManager::GetInstance();
  return tm.Lookup(text, tm.GetActualLanguage(), nullptr);
}

struct Trade {
  const wchar_t* displayKey;
  const wchar_t* key;
  const wchar_t* description;
};

const Trade kTrades[] = {
    {L"GEWERK_HEIZUNG", L"H", L"Planung Heizung"},
    {L"GEWERK_KAELTE", L"K", L"Planung K\u00e4lte"},
    {L"GEWERK_SANITAER", L"S", L"Planung Sanit\u00e4r"},
    {L"GEWERK_GAS", L"G", L"Planung Gas"},
    {L"GEWERK_LUEFTUNG", L"L", L"Planung L\u00fcftung"},
    {L"GEWERK_BRANDSCHUTZ", L"B", L"Planung Sprinkler und Brandschutz"},
    {L"GEWERK_ARCHITEKTUR", L"A", L"Architektur"},
};

struct Component {
  const wchar_t* displayKey;  // with "_LKRZ" the layer key
  const wchar_t* key;
  int color;
  int lineWeight;
};

const Component kComponents[] = {
    {L"KOMPONENTE_ZEICHNEN", L"ZEICHNEN", 256, AcDb::kLnWtByLayer},
    {L"KOMPONENTE_SYMBOLE", L"SYMBOLE", 7, 25},
    {L"KOMPONENTE_ROHRE", L"ROHRE", 256, AcDb::kLnWtByLayer},
    {L"KOMPONENTE_GERAET", L"GERAET", 7, 25},
    {L"KOMPONENTE_GGERAET", L"GGERAET", 7, 25},
    {L"KOMPONENTE_KANAL", L"KANAL", 256, AcDb::kLnWtByLayer},
    {L"KOMPONENTE_TEXTE", L"TEXTE", 256, 5},
    {L"KOMPONENTE_BEMASSUNG", L"BEMASSEN", 7, 25},
    {L"KOMPONENTE_FORMATE", L"@FORMAT", 256, AcDb::kLnWtByLayer},
    {L"KOMPONENTE_HEIZKP", L"HEIZKP", 7, 25},
    {L"KOMPONENTE_DACH", L"DACH", 7, 25},
    {L"KOMPONENTE_RAUMKONT", L"RAUMKONT", 7, 25},
    {L"KOMPONENTE_RAUMNR", L"RAUMNR", 7, 25},
};

// Symbol components of the network modules: "SY" followed by the letters
// of the networks whose symbols share the layer.
const wchar_t* const kSymbolComponents[] = {L"SYHSG", L"SYHS", L"SYSG", L"SYHAG", L"SYHA", L"SYAG", L"SYA",
                                            L"SYHTG", L"SYHT", L"SYTG", L"SYT",   L"SYHL", L"SYHG", L"SYHK"};

const wchar_t* networkName(wchar_t letter) {
  switch (letter) {
    case L'H': return L"Heizung";
    case L'S': return L"Sanit\u00e4r";
    case L'G': return L"Gas";
    case L'A': return L"Abwasser";
    case L'T': return L"Trinkwasser";
    case L'L': return L"L\u00fcftung";
    case L'K': return L"K\u00e4lte";
    default: return L"";
  }
}

struct Medium {
  const wchar_t* name;  // source text, translated
  const wchar_t* key;   // also the layer key
  int color;
  int lineWeight;
};

const Medium kMedia[] = {
    {L"@Medium@Trinkwasser kalt (PWC)", L"TWK", 90, 35},
    {L"@Medium@Trinkwasser warm (PWH)", L"TWW", 10, 35},
    {L"@Medium@Zirkulation (PWH-C)", L"TWZ", 40, 35},
    {L"@Medium@Mischwasser", L"TWM", 30, 35},
    {L"@Medium@Ringleitung", L"TWR", 90, 35},
    {L"@Medium@Schmutzwasser", L"SW", 35, 35},
    {L"@Medium@Regenwasser", L"RW", 150, 35},
    {L"@Medium@SW-L\u00fcftung", L"SWL", 35, 25},
    {L"@Medium@Heizung Vorlauf", L"VL", 10, 35},
    {L"@Medium@Heizung R\u00fccklauf", L"RL", 172, 35},
    {L"@Medium@K\u00e4lte Vorlauf", L"VLK", 130, 35},
    {L"@Medium@K\u00e4lte R\u00fccklauf", L"RLK", 150, 35},
    {L"@Medium@Gas", L"GAS", 52, 35},
    {L"@Medium@Sprinklerleitung", L"SPR", 1, 35},
    {L"@Medium@Zuluft", L"ZUL", 4, 35},
    {L"@Medium@Abluft", L"ABL", 6, 35},
    {L"@Medium@Umluft", L"UML", 5, 35},
    {L"@Medium@Fortluft", L"FOL", 1, 35},
    {L"@Medium@Aussenluft", L"AUL", 3, 35},
    {L"@Medium@ohne Berechnung", L"OB", 7, 35},
};

}  // namespace

namespace vxfw {

void addDefaultFramework(AcDbDatabase* db) {
  for (const Trade& t : kTrades) {
    CString lk = base3dLayers::GetDisplayString((std::wstring(t.displayKey) + L"_LKRZ").c_str());
    FrameworkHelpers::appendGewerk(base3dLayers::GetDisplayString(t.displayKey), t.key,
                                   lk.IsEmpty() ? CString(t.key) : lk, translated(t.description), db);
  }
  for (const Component& c : kComponents) {
    CString lk = base3dLayers::GetDisplayString((std::wstring(c.displayKey) + L"_LKRZ").c_str());
    FrameworkHelpers::appendKomponente(base3dLayers::GetDisplayString(c.displayKey), c.key,
                                       lk.IsEmpty() ? CString(c.key) : lk, c.color, c.lineWeight, db);
  }
  for (const wchar_t* key : kSymbolComponents) {
    std::wstring name = L"Symbole";
    for (const wchar_t* p = key + 2; *p; ++p) name += std::wstring(p == key + 2 ? L" " : L"/") + networkName(*p);
    FrameworkHelpers::appendKomponente(translated(name.c_str()), key, key, 7, 25, db);
  }
  FrameworkHelpers::appendMedium(base3dLayers::GetDisplayString(L"MEDIUM_OHNE"), L"$OHNE$", L"", 7, AcDb::kLnWtByLayer,
                                 L"Continuous", db);
  for (const Medium& m : kMedia)
    FrameworkHelpers::appendMedium(translated(m.name), m.key, m.key, m.color, m.lineWeight, L"Continuous", db);
}

}  // namespace vxfw
