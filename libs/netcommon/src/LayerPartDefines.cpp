// The layer-name keywords and their translated texts, filled again when the language changes.
#include "netcommon/LayerPartDefines.h"

#include <string>
#include <unordered_map>

#include <afx/string.h>
#include <corebase/Translation.h>

#include "netcommon/NetcommonApp.h"

namespace {

// Maps fixed keywords to texts in the current language. The table of keywords and German literals
// is constant; GetDisplayString translates all of it into g_texts when it sees a language other
// than that of the last fill, and otherwise answers from the map. The result is passed out through
// one shared buffer, which ties each returned pointer to the calls that follow.
struct KeywordLiteral {
  const wchar_t* keyword;
  const wchar_t* literal;
};

// Literals have the form "@context@text". Not every keyword has a _LKRZ partner: ANLAGE_OHNE has
// none, so asking for ANLAGE_OHNE_LKRZ gives null. A new keyword needs only a row here.
const KeywordLiteral kKeywords[] = {
    {L"GEWERK_HEIZUNG", L"@Gewerk@Heizung"},
    {L"GEWERK_HEIZUNG_LKRZ", L"@LKzl Gewerk 'Heizung'@H"},
    {L"GEWERK_KAELTE", L"@Gewerk@K\u00e4lte"},
    {L"GEWERK_KAELTE_LKRZ", L"@LKzl Gewerk 'K\u00e4lte'@K"},
    {L"GEWERK_LUEFTUNG", L"@Gewerk@L\u00fcftung"},
    {L"GEWERK_LUEFTUNG_LKRZ", L"@LKzl Gewerk 'L\u00fcftung'@L"},
    {L"GEWERK_SANITAER", L"@Gewerk@Sanit\u00e4r"},
    {L"GEWERK_SANITAER_LKRZ", L"@LKzl Gewerk 'Sanit\u00e4r'@S"},
    {L"GEWERK_GAS", L"@Gewerk@Gas"},
    {L"GEWERK_GAS_LKRZ", L"@LKzl Gewerk 'Gas'@G"},
    {L"GEWERK_ELEKTRO", L"@Gewerk@Elektro"},
    {L"GEWERK_ELEKTRO_LKRZ", L"@LKzl Gewerk 'Elektro'@E"},
    {L"GEWERK_ARCHITEKTUR", L"@Gewerk@Architektur"},
    {L"GEWERK_ARCHITEKTUR_LKRZ", L"@LKzl Gewerk 'Architektur'@A"},
    {L"GEWERK_BRANDSCHUTZ", L"@Gewerk@Brandschutz"},
    {L"GEWERK_BRANDSCHUTZ_LKRZ", L"@LKzl Gewerk 'Brandschutz'@B"},
    {L"GESCHOSS_EG", L"@Geschoss@Erdgeschoss"},
    {L"GESCHOSS_EG_LKRZ", L"@LKzl Geschoss 'Erdgeschoss'@EG"},
    {L"ANLAGE_OHNE", L"@Anlage@Keine Anlage"},
    {L"PLANART_ENTWURFSPLANUNG", L"@Planart@Entwurfsplanung"},
    {L"PLANART_ENTWURFSPLANUNG_LKRZ", L"@LKzl Planart 'Entwurfsplanung'@EW"},
    {L"PLANART_AUSFUERUNGSPLANUNG", L"@Planart@Ausf\u00fchrungsplanung"},
    {L"PLANART_DETAILPLANUNG", L"@Planart@Detailplanung"},
    {L"PLANART_DETAILPLANUNG_LKRZ", L"@LKzl Planart 'Detailplanung'@DE"},
    {L"KOMPONENTE_ZEICHNEN", L"@Komponente@Zeichnen"},
    {L"KOMPONENTE_ZEICHNEN_LKRZ", L"@LKzl Komp 'Zeichnen'@ZEICHNEN"},
    {L"KOMPONENTE_TEXTE", L"@Komponente@Texte"},
    {L"KOMPONENTE_TEXTE_LKRZ", L"@LKzl Komp 'Texte'@TEXTE"},
    {L"KOMPONENTE_BEMASSUNG", L"@Komponente@Bemassung"},
    {L"KOMPONENTE_BEMASSUNG_LKRZ", L"@LKzl Komp 'Bemassung'@BEMASSEN"},
    {L"KOMPONENTE_SCHRAFFUR", L"@Komponente@Schraffur"},
    {L"KOMPONENTE_SCHRAFFUR_LKRZ", L"@LKzl Komp 'Schraffur'@SCHRAFF"},
    {L"KOMPONENTE_FORMATE", L"@Komponente@Formate"},
    {L"KOMPONENTE_FORMATE_LKRZ", L"@LKzl Komp 'Formate'@@FORMAT"},
    {L"MEDIUM_OHNE", L"@MEDIUM@<ohne>"},
    {L"MEDIUM_VORLAUF", L"@MEDIUM@Vorlauf"},
    {L"MEDIUM_VORLAUF_LKRZ", L"@LKzl Medium 'Vorlauf'@VL"},
    {L"MEDIUM_RUECKLAUF", L"@MEDIUM@R\u00fccklauf"},
    {L"MEDIUM_RUECKLAUF_LKRZ", L"@LKzl Medium 'R\u00fccklauf'@RL"},
};

// Used from the user-interface thread only.
std::unordered_map<std::wstring, std::wstring> g_texts;
// Language of the texts now in g_texts; empty until the first fill.
std::wstring g_filledLanguage;
// Backs the pointer that GetDisplayString returns.
std::wstring g_result;

}  // namespace

namespace LayerPartDefines {

// Gives null for a null or unknown keyword. Any other result stays valid only until the next
// successful call, which overwrites the buffer: a caller that needs the texts of GEWERK_GAS and
// GEWERK_GAS_LKRZ together must copy the first before asking for the second. The keyword must
// match the table exactly, including case.
const wchar_t* GetDisplayString(const wchar_t* keyword) {
  if (!keyword) return nullptr;
  CTranslationManager& manager = CTranslationManager::GetInstance();
  const std::wstring language = manager.GetActualLanguage().str();
  // While no language is set, nothing is refilled: earlier texts stay in use, and before the first
  // fill every keyword gives null.
  if (!language.empty() && language != g_filledLanguage) {
    // netcommon's own translation module; without it (the library was
    // loaded without its application object) the process-wide texts.
    const CTranslationModule* module = netcommon::GetTranslationModule();
    for (const KeywordLiteral& k : kKeywords) {
      const CString text =
          module ? module->TranslateText(k.literal) : manager.Lookup(k.literal, language.c_str(), nullptr);
      // Assigning by key replaces the text of the previous language, so the map does not grow with
      // each change.
      g_texts[k.keyword] = text.str();
    }
    // Noted only after the loop, so a fill broken off by an exception is repeated on the next
    // call.
    g_filledLanguage = language;
  }
  auto it = g_texts.find(keyword);
  if (it == g_texts.end()) return nullptr;
  // An unknown keyword has already returned above and leaves the buffer, and so the pointer given
  // out before, untouched.
  g_result = it->second;
  return g_result.c_str();
}

}  // namespace LayerPartDefines
