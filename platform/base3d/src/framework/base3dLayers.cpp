// The display texts of the framework's keys, each with its translation context.
#include "base3d/framework/base3dLayers.h"

#include <cwchar>

#include "corebase/Translation.h"

namespace {

struct KeyText {
  const wchar_t* key;
  const wchar_t* text;  // source text with its translation context
};

const KeyText kTexts[] = {
    {L"GEWERK_ARCHITEKTUR", L"@Gewerk@Architektur"},
    {L"GEWERK_ARCHITEKTUR_LKRZ", L"@LKzl Gewerk 'Architektur'@A"},
    {L"GEWERK_SANITAER", L"@Gewerk@Sanit\u00e4r"},
    {L"GEWERK_SANITAER_LKRZ", L"@LKzl Gewerk 'Sanit\u00e4r'@S"},
    {L"GEWERK_HEIZUNG", L"@Gewerk@Heizung"},
    {L"GEWERK_HEIZUNG_LKRZ", L"@LKzl Gewerk 'Heizung'@H"},
    {L"GEWERK_KAELTE", L"@Gewerk@K\u00e4lte"},
    {L"GEWERK_KAELTE_LKRZ", L"@LKzl Gewerk 'K\u00e4lte'@K"},
    {L"GEWERK_LUEFTUNG", L"@Gewerk@L\u00fcftung"},
    {L"GEWERK_LUEFTUNG_LKRZ", L"@LKzl Gewerk 'L\u00fcftung'@L"},
    {L"GEWERK_GAS", L"@Gewerk@Gas"},
    {L"GEWERK_GAS_LKRZ", L"@LKzl Gewerk 'Gas'@G"},
    {L"GEWERK_BRANDSCHUTZ", L"@Gewerk@Brandschutz"},
    {L"GEWERK_BRANDSCHUTZ_LKRZ", L"@LKzl Gewerk 'Brandschutz'@B"},
    {L"GEWERK_ELEKTRO", L"@Gewerk@Elektro"},
    {L"GEWERK_ELEKTRO_LKRZ", L"@LKzl Gewerk 'Elektro'@E"},
    {L"GESCHOSS_EG", L"@Geschoss@Erdgeschoss"},
    {L"GESCHOSS_EG_LKRZ", L"@LKzl Geschoss 'Erdgeschoss'@EG"},
    {L"ANLAGE_OHNE", L"@Anlage@Keine Anlage"},
    {L"PLANART_ENTWURFSPLANUNG", L"@Planart@Entwurfsplanung"},
    {L"PLANART_ENTWURFSPLANUNG_LKRZ", L"@LKzl Planart 'Entwurfsplanung'@EW"},
    {L"PLANART_AUSFUEHRUNGSPLANUNG", L"@Planart@Ausf\u00fchrungsplanung"},
    {L"PLANART_AUSFUEHRUNGSPLANUNG_LKRZ", L"@LKzl Planart 'Ausf\u00fchrungsplanung'@AF"},
    {L"KOMPONENTE_ZEICHNEN", L"@Komponente@Zeichnen"},
    {L"KOMPONENTE_ZEICHNEN_LKRZ", L"@LKzl Komp 'Zeichnen'@ZEICHNEN"},
    {L"KOMPONENTE_SYMBOLE", L"@Komponente@Symbole"},
    {L"KOMPONENTE_SYMBOLE_LKRZ", L"@LKzl Komp 'Symbole'@SYMBOLE"},
    {L"KOMPONENTE_ROHRE", L"@Komponente@Rohre"},
    {L"KOMPONENTE_ROHRE_LKRZ", L"@LKzl Komp 'Rohre'@ROHRE"},
    {L"KOMPONENTE_GERAET", L"@Komponente@Ger\u00e4te"},
    {L"KOMPONENTE_GERAET_LKRZ", L"@LKzl Komp 'Ger\u00e4te'@GERAET"},
    {L"KOMPONENTE_GGERAET", L"@Komponente@Gro\u00dfger\u00e4te"},
    {L"KOMPONENTE_GGERAET_LKRZ", L"@LKzl Komp 'Gro\u00dfger\u00e4te'@GGERAET"},
    {L"KOMPONENTE_KANAL", L"@Komponente@Kan\u00e4le"},
    {L"KOMPONENTE_KANAL_LKRZ", L"@LKzl Komp 'Kan\u00e4le'@KANAL"},
    {L"KOMPONENTE_TEXTE", L"@Komponente@Texte"},
    {L"KOMPONENTE_TEXTE_LKRZ", L"@LKzl Komp 'Texte'@TEXTE"},
    {L"KOMPONENTE_BEMASSUNG", L"@Komponente@Bemassung"},
    {L"KOMPONENTE_BEMASSUNG_LKRZ", L"@LKzl Komp 'Bemassung'@BEMASSEN"},
    {L"KOMPONENTE_SCHRAFFUR", L"@Komponente@Schraffur"},
    {L"KOMPONENTE_SCHRAFFUR_LKRZ", L"@LKzl Komp 'Schraffur'@SCHRAFF"},
    {L"KOMPONENTE_FORMATE", L"@Komponente@Formate"},
    {L"KOMPONENTE_FORMATE_LKRZ", L"@LKzl Komp 'Formate'@@FORMAT"},
    {L"KOMPONENTE_BTZUBEHOER", L"@Komponente@Bauteilzubeh\u00f6r"},
    {L"KOMPONENTE_BTZUBEHOER_LKRZ", L"@LKzl Komp 'Bauteilzubeh\u00f6r'@BTZUB"},
    {L"KOMPONENTE_DACH", L"@Komponente@Dachfl\u00e4chen"},
    {L"KOMPONENTE_DACH_LKRZ", L"@LKzl Komp 'Dachfl\u00e4chen'@DACH"},
    {L"KOMPONENTE_RAUMKONT", L"@Komponente@Raumkonturen"},
    {L"KOMPONENTE_RAUMKONT_LKRZ", L"@LKzl Komp 'Raumkonturen'@RAUMKONT"},
    {L"KOMPONENTE_RAUMNR", L"@Komponente@Raumnummern"},
    {L"KOMPONENTE_RAUMNR_LKRZ", L"@LKzl Komp 'Raumnummern'@RAUMNR"},
    {L"KOMPONENTE_HEIZKP", L"@Komponente@Heizk\u00f6rper"},
    {L"KOMPONENTE_HEIZKP_LKRZ", L"@LKzl Komp 'Heizk\u00f6rper'@HEIZKP"},
    {L"MEDIUM_OHNE", L"@MEDIUM@<ohne>"},
    {L"MEDIUM_VORLAUF", L"@MEDIUM@Vorlauf"},
    {L"MEDIUM_VORLAUF_LKRZ", L"@LKzl Medium 'Vorlauf'@VL"},
    {L"MEDIUM_RUECKLAUF", L"@MEDIUM@R\u00fccklauf"},
    {L"MEDIUM_RUECKLAUF_LKRZ", L"@LKzl Medium 'R\u00fccklauf'@RL"},
};

}  // namespace

namespace base3dLayers {

CString GetDisplayString(const wchar_t* key) {
  if (!key) return CString();
  for (const KeyText& k : kTexts) {
    if (std::wcscmp(k.key, key) != 0) continue;
    CTranslationManager& tm = CTranslationManager::GetInstance();
    return tm.Lookup(k.text, tm.GetActualLanguage(), nullptr);
  }
  return CString();
}

}  // namespace base3dLayers
