// What the fittings share: sections of neighbours, zeta hand-over, standards, the pipe-only check,
// and the section's reference tables from its pipe table.
#include "netmodel/FittingServices.h"

#include <corebase/Translation.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/MatHelpers.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "netmodel/Druckverluste.h"
#include "potablenet/WaterProperties.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"

// Gives the fittings shared lookups and write-backs. A neighbour's section comes from the
// neighbour itself or else from the net container, and is null if neither knows it; a fitting's
// zeta is then handed to such a section and, while a log is set, recorded there. The module
// settings choose the standard and the article catalogue, with DIN 1988-300 standing in when there
// are no settings. Reference table names come from the first pipe of a section that has a table,
// and a missing name is reported to the user.
vxNetTeilstrecke* GetSectionOf(const vxNetBauteil* neighbour) {
  if (!neighbour) return nullptr;
  if (vxNetTeilstrecke* own = neighbour->getTeilstrecke()) return own;
  const vxNetContainer* net = GetNetContainer();
  return net ? net->findTeilstreckeOf(neighbour) : nullptr;
}

namespace {
// Null means that hand-overs aren't recorded.
ZetaHandOverLog* g_handOverLog = nullptr;
}  // namespace

// A null section is ignored and leaves no log entry. The log takes the value read back from the
// section, thus what the section really holds after the cut to float, and not the double passed
// in.
void HandZetaToSection(vxNetTeilstrecke* section, double zeta) {
  if (!section) return;
  section->setExtraZeta(static_cast<float>(zeta));
  if (g_handOverLog) g_handOverLog->emplace_back(section, section->getExtraZeta());
}

// The log stays the caller's property: it must outlive its use here and be taken off again with
// null before it is destroyed.
void SetZetaHandOverLog(ZetaHandOverLog* log) { g_handOverLog = log; }

// Reads the settings at each call, so a changed standard takes effect with the next question.
int GetCalculationStandard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

bool IsFixedValueStandard(int standard) {
  return standard == kStdDin1988_3 || standard == kStdVewin || standard == kStdSnip;
}

// This group and the fixed-value one don't overlap, and a standard in neither, such as a US code,
// gets false from both. One answer can't be derived by negating the other.
bool IsReferenceTableStandard(int standard) { return standard == kStdDin1988_300 || standard == kStdSvgwW3; }

void CheckOnlyPipesConnected(vxNetBauteil& component, const wchar_t* title) {
  for (int i = 0; i < component.getAnschlussCount(); ++i) {
    vxNetBauteil* neighbour = nullptr;
    // The order of the tests matters: neighbour is used only after getConnectedBauteil() has
    // succeeded. Open connections are no error.
    if (!component.getConnectedBauteil(i, neighbour) || neighbour->isRohr()) continue;
    const vxNetContainer* net = GetNetContainer();
    ReportTo(
        kReportError, kLevelMissingMaterial, Translate(title),
        Translate(L"Das Bauteil darf nur an Rohre angeschlossen werden."),
        {.installation = net ? net->getCurrentAnlage() : nullptr, .component = &component, .point = vxBasePoint3d()},
        true);
    // Stops at the first neighbour that isn't a pipe, so a call gives at most one message.
    return;
  }
}

// The determined value is always noted, but the source changes only if the user entered no zeta.
// An entered zeta thus stays in force with the determined one beside it.
void SetDeterminedZeta(CZetaWert& zeta, double value, int32_t source) {
  zeta.determined = value;
  if (!zeta.isEingegeben()) zeta.source = source;
}

void ClearDeterminedZeta(CZetaWert& zeta) {
  zeta.determined = 0.0;
  if (!zeta.isEingegeben()) zeta.source = CZetaWert::kUnset;
}

// Both operating states get the same zeta but their own density and mass flow. The density is
// taken at the mean temperature: 60 at the inlet and 55 at the outlet give 57.5. Without
// circulation results nothing happens.
void SetCirculationZetaLoss(vxNetBauteil& component, double zeta) {
  CZirkErgebnis* results = component.getZirkErgebnis();
  if (!results) return;
  for (CZirkErgebnis::Set* set : {&results->disinfection, &results->normal}) {
    const double mean = (set->inletTemperature + set->outletTemperature) / 2.0;
    set->singleResistances = GetZetaDruckverlust(zeta, GetWasserDichte(mean), set->massFlow, component.getDimension());
  }
}

CString GetListingValues(vxNetBauteil& component) {
  CString text;
  switch (component.getTypeCode()) {
    case BT_TSTUECK:
    case BT_TSTUECKKREUZ:
    case BT_FORMSTUECK:
    case BT_DOSE: component.getDimensionText(text); break;
    case BT_HAUSANSCHLUSS:
      text.Format(L"%s %.0f Pa", static_cast<const wchar_t*>(Translate(L"Ausgangsdruck")),
                  component.getOutletPressure());
      break;
    default: break;
  }
  // The dash stands for types without a listing value and also for a listed type whose text came
  // out empty.
  return text.IsEmpty() ? CString(L"-") : text;
}

// ---- the section's reference tables

namespace {

// Table and pipe can come from different parts: pipe is the first pipe of the section, the result
// the first table found. If pipe A has no table and pipe B has one, B's table is returned with A
// in pipe. Callers use the pipe only to name it in a message.
DimTabClass* FirstPipeTable(vxNetTeilstrecke& section, TwRohr*& pipe) {
  pipe = nullptr;
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i) {
    auto* candidate = dynamic_cast<TwRohr*>(section.getBauteilAt(i));
    if (!candidate) continue;
    if (!pipe) pipe = candidate;
    if (DimTabClass* table = candidate->getDimTab()) return table;
  }
  return nullptr;
}

}  // namespace

// Only the first pipe counts, even if later ones differ. A null section or one without pipes gives
// 0.0, which a caller must not use as a divisor.
double GetSectionHazenWilliamsC(vxNetTeilstrecke* section) {
  if (!section) return 0.0;
  for (INT_PTR i = 0; i < section->getBauteilCount(); ++i)
    if (auto* pipe = dynamic_cast<TwRohr*>(section->getBauteilAt(i))) return pipe->getHazenWilliamsC();
  return 0.0;
}

namespace {

void ReportMissingTable(vxNetTeilstrecke& section, const wchar_t* title, const CString& text) {
  const vxNetContainer* net = GetNetContainer();
  ReportTo(kReportError, kLevelSecond, Translate(title), text,
           {.installation = net ? net->getCurrentAnlage() : nullptr, .section = &section, .point = vxBasePoint3d()},
           true);
}

}  // namespace

// Returns a reference, so the fallback name has to be static; a local string would be gone after
// the return. Only the first table is asked: if its name is empty, a later pipe's table isn't
// tried.
const CString& vxNetTeilstrecke::getZetaTableName() {
  static const CString metall(L"RefZeta_Metall");
  TwRohr* pipe = nullptr;
  if (DimTabClass* table = FirstPipeTable(*this, pipe); table && !table->m_sRefTab1.IsEmpty()) return table->m_sRefTab1;
  ReportMissingTable(*this, L"Fehlende Widerstandsbeiwerte",
                     Translate(L"Den aktuell verwendeten Rohrsystemen sind keine Widerstandsbeiwert-Tabellen (DIN "
                               L"1988-300) zugewiesen.\nEs wird die Tabelle für metallene Systeme verwendet.\nAbhilfe: "
                               L"In den Rohrtabellen können die Widerstandsbeiwerte ausgewählt werden."));
  return metall;
}

// Unlike the zeta table there is no substitute here: the result is empty, and the message tells
// the user that the fittings then cause no pressure loss.
CString vxNetTeilstrecke::getRefLaengenTabelle() {
  TwRohr* pipe = nullptr;
  if (DimTabClass* table = FirstPipeTable(*this, pipe); table && !table->m_sRefTab2.IsEmpty()) return table->m_sRefTab2;
  CString text;
  text.Format(Translate(L"Den aktuell verwendeten Rohrsystemen (%s) sind keine Tabellen für die "
                        L"Rohrlängenäquivalente der Formteile zugewiesen.\nFolge: Die Formteile verursachen keine "
                        L"Druckverluste!\nAbhilfe: In den Rohrtabellen kann die verwendete Tabelle ausgewählt werden."),
              pipe ? static_cast<const wchar_t*>(pipe->getDataSetName()) : L"-");
  ReportMissingTable(*this, L"Fehlende Rohrlängenäquivalente", text);
  return CString();
}

// ---- article lines

namespace {

constexpr int32_t kHiddenItem = 0x1000;
constexpr int32_t kAlternativeItem = 0x1;
constexpr int kPrefixPlaces = 5;

// Each item that has an article and isn't hidden gives one line. The amount is per set, so 2
// pieces in an item and a quantity of 3 give 6. A given text1 replaces the article's unit value,
// and an article without a unit is counted in pieces. The last text joins at most five characters
// of the prefix with the short text: "ABCDEFG" and "Bogen" give "ABCDEBogen_1".
void AddSetLines(const CArtikelSet& set, StListeClass& list, double quantity, const CString& text1,
                 const CString& code) {
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = set.GetNext(pos);
    if (!item || !item->m_hArtikel || (item->m_nFlags & kHiddenItem)) continue;
    const ArticleTexts a = ReadArticle(item->m_hArtikel);
    list.AddMMDArtikel(static_cast<float>(item->m_fMenge * quantity),
                       a.unit.IsEmpty() ? Translate(L"@Stückliste_Menge@Stck") : a.unit,
                       text1.IsEmpty() ? a.unitValue : text1, code, a.shortText, a.key, CString(), 0,
                       a.prefix.Left(kPrefixPlaces) + a.shortText + L"_1", (item->m_nFlags & kAlternativeItem) ? 1 : 0);
  }
}

}  // namespace

// False means that both sets are empty and nothing was written. True doesn't promise a line, since
// items may be skipped and the second set needs a material list.
bool AddArticleSetLines(vxNetBauteil& component, StListeClass& list, StListeClass* materialList, double quantity,
                        const CString& text1) {
  const CArtikelSet& first = component.getArtikelSet(0);
  const CArtikelSet& second = component.getArtikelSet(1);
  if (first.IsEmpty() && second.IsEmpty()) return false;
  const C1988Config* settings = GetModuleSettings();
  const CString code = settings ? settings->catalogueKey : CString();
  // Has to come before the articles are read below. An empty key leaves the catalogue selected as
  // it is.
  if (!code.IsEmpty()) matdbSelectCatalog(code);
  AddSetLines(first, list, quantity, text1, code);
  if (materialList) AddSetLines(second, *materialList, quantity, text1, code);
  return true;
}
