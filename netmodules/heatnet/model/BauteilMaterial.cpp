// The component's material from its pipe system: the joining fittings and protective sleeves of
// its connections, the lines of a valve chosen from the valve catalogue with its connection
// material, and the dialog that assigns connection types.
#include <algorithm>

#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/StListe.h>
#include <netframework/AnschlussDialog.h>
#include <netframework/ArtikelSetStrings.h>
#include <netframework/BomArticles.h>
#include <netframework/MatHelpers.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TextHelpers.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/TypeCodes.h"
#include "netmodel/HzFittingMaterial.h"
#include "netmodel/vxNetBauteil.h"

namespace {

// The connection-type text's handle in the material database; 0 for an empty text.
MATHANDLE BmConnectionTypeHandle(const CString& text) { return text.IsEmpty() ? 0 : matdbGetKeyHandle(text); }

// A valve connection key's flow side: 0, 1 or 2; any other value -1.
int BmFlowSide(int value) { return value >= 0 && value <= 2 ? value : -1; }

}  // namespace

// Rebuilds both article sets from scratch, so a repeated call adds nothing twice. The first set
// comes from the material strings alone and is filled even without a pipe system; the second holds
// what the system contributes: first the joining fittings, then the sleeves. Without a system the
// method reports that and leaves the second set empty.
void vxNetBauteil::determineMaterial() {
  m_artikelSet1.RemoveAll();
  m_artikelSet2.RemoveAll();
  // The component's own articles are those of its material record.
  LoadArtikelSetFromStrings(m_materialStrings, m_artikelSet1);
  CRodeVuzeSystem* system = m_rohrSystem;
  if (!system) {
    ReportHzMissingPipeSystem(*this);
    return;
  }
  CArray<int32_t, int32_t> keys;
  keys.SetSize(getAnschlussCount());
  // keys[i] belongs to connection i. If the dimensions cannot be determined, no fittings are
  // looked up, but the sleeve step below still runs.
  if (getConnectionDimensions(keys)) {
    for (int i = 0; i < getAnschlussCount(); ++i) {
      const MATHANDLE type = BmConnectionTypeHandle(m_anschluesse[i]->text);
      // A connection without a type text has handle 0 and needs no fitting. That is not reported,
      // unlike a type for which the system finds no fitting.
      if (!type) continue;
      const MATHANDLE dimension = static_cast<MATHANDLE>(keys[i]);
      if (!system->AddReduzierungen(&m_artikelSet2, type, dimension, 0, false))
        ReportMissingFittingMaterial(this, type, dimension);
    }
  }
  // The choice of the sleeve list depends on whether a return pipe is connected. A handle of 0
  // means there is no list to take sleeves from, so the fittings found so far are the whole
  // result.
  const MATHANDLE sleeves = FindHzSleeveList(*system, hasReturnPipeConnected());
  if (!sleeves) return;
  CArray<int32_t, int32_t> again;
  again.SetSize(getAnschlussCount());
  getConnectionDimensions(again);
  for (int i = 0; i < getAnschlussCount(); ++i)
    if (HzNeedsSleeveAt(*this, i)) AddHzSleeve(*system, sleeves, static_cast<MATHANDLE>(again[i]), m_artikelSet2);
}

// Lets the user edit the type texts of the connections and writes them back only after OK. The
// change is made in memory; this method does not save the ANS record that carries the texts.
INT_PTR vxNetBauteil::showConnectionDialog(CWnd* parent) {
  // Equal to IDCANCEL, so a caller that tests for IDOK treats a refused element like a cancelled
  // dialog.
  constexpr INT_PTR kNotChosen = 2;
  // Pipes and both kinds of T-piece are refused outright, a fitting only while it is not linked to
  // another element.
  if (m_typeCode == HZ_ROHR || m_typeCode == HZ_TSTUECK || m_typeCode == HZ_TSTUECKKREUZ ||
      (m_typeCode == HZ_FORMSTUECK && !isLinked())) {
    ShowModuleMessageBox(TranslateModuleText(L"An diesem Element ist keine besondere Materialzuordnung oder "
                                             L"Anschlusseinstellung m\u00f6glich."),
                         MB_OK | MB_ICONINFORMATION, TranslateModuleText(L"Hinweis"));
    return kNotChosen;
  }
  if (!parent)
    if (CADWrapper* cad = CadInterface::Get()) parent = cad->getMainWindow();
  CMAnschlussDialog dialog(parent);
  dialog.m_nameKey = getDisplayName();
  for (int i = 0; i < getAnschlussCount(); ++i) {
    const vxNetBauteil* joined = m_anschluesse[i]->connected;
    // The row shows the DN of the neighbour, not of this component. It is 0 if nothing is
    // connected or the neighbour is not a pipe.
    const int dn = joined && joined->isRohr() ? joined->getOwnDruckverlustDaten().DN : 0;
    dialog.addEntry(i, dn, m_anschluesse[i]->text);
  }
  const INT_PTR answer = dialog.DoModal();
  // Leaving before the loop keeps the old texts when the dialog was not confirmed.
  if (answer != IDOK) return answer;
  // With one text for all rows the dialog holds it in every row.
  for (int row = 0; row < dialog.GetEntryCount(); ++row)
    if (vxNetAnschluss* connection = getAnschlussAt(dialog.GetEntry(row).index))
      connection->text = dialog.GetEntry(row).key;
  return answer;
}

// Returns false, with the list untouched, if the catalogue does not have the valve. Otherwise it
// sets the connection types from the valve, adds the joining material and then the valve itself
// with its accessories. The texts of the connections are changed on the way, because the material
// lookup below reads them.
bool vxNetBauteil::addArmaturBillOfMaterials(const ARMATUR& ref, StListeClass& list) {
  HzArmaturContainer& valves = HzArmaturContainer::instance();
  const vxVDIArmaturen::vxArmatur* valve = valves.getArmatur(ref);
  if (!valve) return false;
  const int count = getAnschlussCount();
  CArray<int32_t, int32_t> keys;
  // At least one slot, even for a component without connections.
  keys.SetSize(std::max(1, count));
  const bool dimensions = getConnectionDimensions(keys);
  // The valve's connection keys become the connections' types by their flow sides.
  if (m_rohrSystem && valve->getAnschlussCount() == count) {
    for (int p = 0; p < valve->getAnschlussCount(); ++p) {
      const vxVDIArmaturen::vxArmAnschluss& key = valve->getAnschlussAt(p);
      const int side = BmFlowSide(key.nValue);
      // A connection fits if its flow mark equals the key's side, or if it has no mark (-1) and
      // stands at the key's own position. With side 2 at p = 1, a connection 0 marked 1 is passed
      // over, while connection 1 fits with mark 2 or -1.
      auto fits = [&](int i) {
        const int mark = m_anschluesse[i]->flowDirection;
        return mark == side || (p == i && mark == -1);
      };
      if (p <= 2) {
        if (count > 0 && fits(0))
          m_anschluesse[0]->text = key.sKey;
        else if (count > 1 && fits(1))
          m_anschluesse[1]->text = key.sKey;
      } else {
        for (int i = count - 1; i >= 0; --i)
          if (fits(i)) m_anschluesse[i]->text = key.sKey;
      }
    }
  }
  // A multiplicity of 0 still counts as one piece; the same number applies to the joining
  // material, the valve and its accessories.
  const int multiplicity = std::max<int>(1, m_multiplicity);
  bool connectionMaterial = false;
  if (m_rohrSystem) {
    const CString catalogue = GetMatHandleText(m_rohrSystem->GetSystem());
    // Looks up the material that joins two handles and books it under the pipe system's own
    // catalogue. Finding none is no error: the flag then stays false and the valve's description
    // gets a hint instead.
    auto join = [&](MATHANDLE a, MATHANDLE b) {
      CArtikelSet set;
      if (!m_rohrSystem->AddReduzierungen(&set, a, b, 0, false)) return;
      connectionMaterial = true;
      AddArtikelSetToStueckliste(catalogue, catalogue, set, list, multiplicity);
    };
    // With known dimensions, each connection's dimension is joined to its type. Without them, the
    // types of the first two connections are joined directly to each other.
    if (dimensions) {
      for (int i = count - 1; i >= 0; --i)
        join(static_cast<MATHANDLE>(keys[i]), BmConnectionTypeHandle(m_anschluesse[i]->text));
    } else if (count >= 2) {
      join(BmConnectionTypeHandle(m_anschluesse[0]->text), BmConnectionTypeHandle(m_anschluesse[1]->text));
    }
  }
  CString dimensionText;
  dimensionText.Format(TranslateModuleText(L"DN %d"), valve->getDN());
  CString manufacturer = valves.getManufacturer(ref);
  CString catalogue = valve->getVxCatID();
  // The Datanorm number identifies the article; the plain article number is used only if there is
  // none.
  const CString articleKey = valve->getDatanorm().IsEmpty() ? valve->getArtikelNr() : valve->getDatanorm();
  CString unit = TranslateModuleText(L"@St\u00fcckliste_Menge@Stck");
  CString description = valves.getModelType(ref) + L", " + TranslateModuleText(L"Ventildimension") + L": " +
                        dimensionText + L", " + valves.getAusfuehrung(ref, L", ");
  LookupArtikelInfo(valve->getVxCatID(), catalogue, manufacturer, articleKey, description, unit);
  // Manufacturer and hint are added after the lookup, which therefore works with the plain
  // description. The manufacturer ends up on the first line, the hint on the last.
  if (!manufacturer.IsEmpty()) description = manufacturer + L"\n" + description;
  if (!connectionMaterial) description += L"\n" + getConnectionMaterialHint();
  list.AddMMDArtikel(static_cast<float>(multiplicity), unit, manufacturer, catalogue, articleKey, description,
                     dimensionText, valve->getDN(), articleKey, 0);
  AddVdiAccessoriesToBom(static_cast<float>(multiplicity), *valve, list);
  return true;
}
