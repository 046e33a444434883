// The manifold: the zeta it hands to the sections it feeds, its dimension from the inlet (every
// entry in millimetres, also towards another manifold), the double-manifold pairing, the manifold
// set selection, its records, old blocks, labels and bill-of-material line.
#include "netmodel/TwVerteiler.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netframework/ArtikelSetStrings.h>
#include <netframework/UnitFactors.h>
#include <netframework/CabinetSets.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/LabelInfo.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/model/ComponentHelpers.h>
#include <netframework/vxReportUtil.h>

#include "model/BomLines.h"
#include "ModuleText.h"
#include "corebase/vxAttribute.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/FittingDlgs.h"
#include "netmodel/FittingServices.h"
#include "netmodel/MaterialFrame.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetChecks.h"
#include "potablenet/Standards.h"
#include "sizing/ZetaReferenz.h"
#include "TwReportLevels.h"

namespace {
// Outlet zeta that determineZeta uses for the fixed-value standards and NF DTU when the user has
// entered none.
constexpr double kZetaAusOldStandards = 0.5;
constexpr const wchar_t* kSetVariable = L"STDVERTEILER_1988";

// The text drawing variable of the chosen manifold set.
CString StandardSetVariable() {
  CString value;
  // A failed read may leave text in the value, so it is emptied. Callers take an empty name as "no
  // standard set chosen" and go on to their next choice.
  CADWrapper* cad = CadInterface::Get();
  if (!cad ||
      !cad->getStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), kSetVariable, value, 2))
    value.Empty();
  return value;
}

// "DIN1988.Systeme.<first system>.VerteilerSchrankSets" of the current catalogue; empty without
// a system.
CString DefaultSetTableName() { return DefaultCabinetSetTableName(L"DIN1988"); }

// Connections less the inlet into the outlet count of the manifold's side (odd medium: the first).
void CountOutlets(const vxNetBauteil& manifold, int counts[2]) {
  // Just one of the two entries is written, so the same array can be passed for both manifolds of
  // a pair; the caller has to zero it first. A manifold with 5 connections counts 4 outlets, one
  // with none counts 0 instead of -1.
  counts[manifold.getMedium() % 2 == 1 ? 0 : 1] = std::max(0, manifold.getAnschlussCount() - 1);
}
}  // namespace

TwVerteiler::TwVerteiler(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {}

// Allocation failure comes back as null rather than as an exception, so the caller has to test the
// result.
vxNetBauteil* TwVerteiler::create(const CString& id) { return new (std::nothrow) TwVerteiler(id); }

CString TwVerteiler::getLabelElementKey() const { return L"VX_PW_MANIFOLD"; }

// Resets the zetas and legacy values before reading the record's tags, so nothing from a previous
// record shows through where the new one has no #ZVE or #ZVA. Zetas found in the tags count as
// entered, not as determined.
bool TwVerteiler::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  zetaEin = CZetaWert();
  zetaAus = CZetaWert();
  legacyZetaEin = legacyZetaAus = legacyValue = 0.0f;
  extras().mmdFileName.Empty();
  for (TecTagWalker tag(tecData); tag.next();) {
    if (tag.is(L"#ZVE")) zetaEin.setEingegeben(tag.value());
    if (tag.is(L"#ZVA")) zetaAus.setEingegeben(tag.value());
    if (tag.is(L"#MMD")) extras().mmdFileName = tag.text();
    if (tag.is(L"#HER")) extras().dataSetName = tag.text();
  }
  // The record's own designation is the fallback: it is taken only while no data set name is
  // present, so a #HER tag wins over it.
  if (tecData && extras().dataSetName.IsEmpty()) extras().dataSetName = tecData->getBezeichnung();
  if (extras().mmdFileName.IsEmpty()) extras().mmdFileName = L"USER";
  return true;
}

void TwVerteiler::setDefaults() {
  TwBauteilFrame::setDefaults();
  zetaEin = CZetaWert();
  zetaAus = CZetaWert();
  legacyZetaEin = legacyZetaAus = legacyValue = 0.0f;
  // With the table empty, getConnectionDimension returns null to the neighbours until
  // assignDimension has built it again.
  connectionDims.clear();
  m_diameterChange = true;
  if (m_extras) m_extras->partsListTexts.RemoveAll();
}

bool TwVerteiler::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  BauteilValueReader own(filer);
  if (!own.active()) return true;
  // -1.0 marks "nothing stored" and must stay distinguishable from a real zeta; 0.0 is a valid
  // entry and is taken over as one.
  double ein = -1.0, aus = -1.0;
  // The order of the values is the storage format: it has to match the chain in writeBauteilXData,
  // and a new value has to be added to both at the same place.
  own(ein)(aus)(legacyValue)(setIndex);
  // A stored value counts as entered (see the tee).
  if (ein != -1.0) zetaEin.setEingegeben(ein);
  if (aus != -1.0) zetaAus.setEingegeben(aus);
  return true;
}

bool TwVerteiler::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  // Only the entered zetas are stored. Determined ones are left out because determineZeta produces
  // them anew, and a stored value would come back from readXData as an entry.
  return own(zetaEin.entered)(zetaAus.entered)(legacyValue)(setIndex).ok();
}

bool TwVerteiler::readParameterValues() {
  double ein = -1.0, aus = -1.0;
  // A variable still at -1.0 after the call means that the parameter gave no value, and the
  // present zeta is then left alone.
  const bool taken = ReadParameterValues(getId(), {{L"VX_PW_ZETA_IN", 22003, &ein}, {L"VX_PW_ZETA_OUT", 22003, &aus}});
  if (ein != -1.0) zetaEin.setEingegeben(ein);
  if (aus != -1.0) zetaAus.setEingegeben(aus);
  return taken;
}

bool TwVerteiler::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    // The circulation results take precedence; without them the label shows the loss held in the
    // manifold itself. The keys tested here have to agree with those offered in getLabelElements.
    if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE", L"DP")) {
      const CZirkErgebnis* results = getZirkErgebnis();
      SetLabelReal(a, results ? results->getGesamtDruckverlust() : m_druckverlust.getGesamtDruckverlust(), 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_ZETA_IN", L"ZETAEIN")) {
      SetLabelReal(a, zetaEin.getZeta(), 22003, 2);
    } else if (IsLabelKey(a, L"VX_PW_ZETA_OUT", L"ZETAAUS")) {
      SetLabelReal(a, zetaAus.getZeta(), 22003, 1);
    } else {
      return false;
    }
    return true;
  });
}

bool TwVerteiler::readLegacyXData() {
  // Set before the block is checked, so that a missing or unreadable block, or the 12-byte form
  // without an index, leaves "no set chosen".
  setIndex = -1;
  LegacyBlock block;
  // Two layouts exist: three 4-byte floats (12 bytes) or the same three followed by a 32-bit set
  // index (16 bytes). Any other size is refused before a field is read.
  if (!block.load(getLegacyData()) || (block.size() != 16 && block.size() != 12)) return false;
  // The old zetas go into members of their own and are not turned into entered values here.
  legacyZetaEin = block.floatAt(0);
  legacyZetaAus = block.floatAt(1);
  legacyValue = block.floatAt(2);
  if (block.size() == 16) setIndex = block.int32At(3);
  return true;
}

void TwVerteiler::prepareCalculation() { CheckOnlyPipesConnected(*this, L"Unzulässige Bauteilanordnung Verteiler"); }

int32_t TwVerteiler::calculate() {
  m_druckverlust.zeta = 0.0f;
  m_druckverlust.apparatusLoss1 = 0.0f;
  // Called here as well because calculatePressureLoss returns before its own call when there are
  // no circulation results, and the fed sections need their zeta in that case too.
  determineZeta();
  calculatePressureLoss();
  return 99;
}

void TwVerteiler::calculatePressureLoss() {
  CZirkErgebnis* results = getZirkErgebnis();
  if (!results) return;
  results->resetForCalculationCase(GetCalculationCase());
  // Has to precede the next line: it sets m_druckverlust.zeta, from which the circulation loss is
  // formed.
  determineZeta();
  SetCirculationZetaLoss(*this, m_druckverlust.zeta);
}

// Splits the manifold's resistance: the outlet zeta is handed to the sections it feeds, while the
// inlet zeta stays with the manifold as m_druckverlust.zeta. Which outlet value applies depends on
// the calculation standard.
void TwVerteiler::determineZeta() {
  ClearDeterminedZeta(zetaEin);
  ClearDeterminedZeta(zetaAus);
  vxNetTeilstrecke* own = getTeilstrecke();
  const int standard = GetCalculationStandard();
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetBauteil* n = nullptr;
    if (!getAnschlussAt(i) || !getConnectedBauteil(i, n)) continue;
    vxNetTeilstrecke* section = n->getTeilstrecke();
    // Connections within the manifold's own section get no outlet zeta; its share there is the
    // inlet zeta set after the loop.
    if (!section || section == own) continue;
    if (IsFixedValueStandard(standard) || standard == kStdNfDtu) {
      // An entered outlet zeta is kept; the fixed 0.5 fills in only when there is none.
      if (!zetaAus.isEingegeben()) SetDeterminedZeta(zetaAus, kZetaAusOldStandards, CZetaWert::kReference);
    } else if (IsReferenceTableStandard(standard) && own) {
      // The reference table is looked up by pipe material, so the system of a pipe in the
      // manifold's own section is taken over first. Without such a pipe the system already set is
      // used, and without any system the material is 0.
      if (vxNetBauteil* pipe = own->findBauteilByType(BT_ROHR)) setRohrSystem(pipe->getRohrSystem());
      const MATHANDLE material = getRohrSystem() ? getRohrSystem()->GetSystem() : 0;
      // The value depends on the nominal size of the fed section, so outlets of DN 12 and DN 15
      // can get different zetas although both pass through the one member zetaAus.
      GetZetaReferenz().getZeta(material, own->getZetaTableName(), L"STV", section->getDimension().DN, zetaAus);
    } else {
      continue;  // the US codes
    }
    // Must stay inside the loop: the next connection may overwrite zetaAus. After the loop the
    // member holds the value of the last section handled, and that is what label and dialog show.
    HandZetaToSection(section, zetaAus.getZeta());
  }
  m_druckverlust.zeta = static_cast<float>(zetaEin.getZeta());
}

// Returns a pointer into connectionDims, null for an unconnected neighbour or while the table is
// shorter than the connection list. The pointer must not be kept, since assignDimension and
// setDefaults can rebuild or clear the table.
SDim* TwVerteiler::getConnectionDimension(vxNetBauteil* neighbour) {
  if (!neighbour || connectionDims.empty() || connectionDims.size() < static_cast<size_t>(getAnschlussCount()))
    return nullptr;
  const int index = findAnschlussIndex(neighbour);
  return index >= 0 ? &connectionDims[static_cast<size_t>(index)] : nullptr;
}

// Works in two passes: the first copies the neighbours' sizes and takes the manifold's own size
// from the inlet, the second writes that size into the entries towards other manifolds. Returns
// the nominal size, or -4 without connections.
int16_t TwVerteiler::assignDimension() {
  const int count = getAnschlussCount();
  if (count == 0) return -4;
  // A changed number of connections discards all entries, since the index is the only link between
  // an entry and its connection.
  if (connectionDims.size() != static_cast<size_t>(count)) connectionDims.assign(static_cast<size_t>(count), SDim());
  for (int i = 0; i < count; ++i) {
    vxNetAnschluss* connection = getAnschlussAt(i);
    vxNetBauteil* n = nullptr;
    if (!connection || !getConnectedBauteil(i, n)) continue;
    // The neighbour may be a manifold too and then answers from its own table, which can still be
    // missing; null leaves this entry as it is.
    const SDim* theirs = n->getConnectionDimension(this);
    if (!theirs) continue;
    SDim& entry = connectionDims[static_cast<size_t>(i)];
    if (theirs->DN != entry.DN) {
      entry.DN = theirs->DN;
      entry.armatur = theirs->DN;
      entry.di = theirs->di;
      FormatDimensionText(entry.DN, entry.name);
    }
    // Flow direction 0 marks the inlet. The entries are in millimetres but m_dimension is in
    // metres, so an inner diameter of 20 is stored as 0.02. The outer diameter comes straight from
    // the neighbour because the entry does not receive it.
    if (connection->flowDirection == 0) {
      m_dimension.DN = entry.DN;
      m_dimension.innerDiameter = entry.di * units::kMetresPerMillimetre;
      m_dimension.outerDiameter = theirs->da * units::kMetresPerMillimetre;
    }
  }
  // A separate pass, because the inlet may come after the connection to the other manifold and
  // m_dimension is settled only once all connections have been seen.
  for (int i = 0; i < count; ++i) {
    vxNetBauteil* n = nullptr;
    if (!getConnectedBauteil(i, n) || n->getTypeCode() != BT_VERTEILER) continue;
    // Towards another manifold the entry carries the manifold's own size, in millimetres like
    // every other entry.
    SDim& entry = connectionDims[static_cast<size_t>(i)];
    entry.DN = m_dimension.DN;
    entry.armatur = m_dimension.DN;
    // Converts back from metres: 0.02 becomes 20 again.
    entry.di = m_dimension.innerDiameter * units::kMillimetresPerMetre;
    FormatDimensionText(entry.DN, entry.name);
  }
  return static_cast<int16_t>(m_dimension.DN);
}

// The size shown is that of the first inlet. With no inlet, or before assignDimension has filled
// the table, the text is empty and the result 0.
int32_t TwVerteiler::getDimensionText(CString& text) const {
  text.Empty();
  for (int i = 0; i < getAnschlussCount() && static_cast<size_t>(i) < connectionDims.size(); ++i) {
    const vxNetAnschluss* connection = getAnschlussAt(i);
    if (!connection || connection->flowDirection != 0) continue;
    text.Format(Translate(L"DN %d"), static_cast<int>(connectionDims[static_cast<size_t>(i)].DN));
    return connectionDims[static_cast<size_t>(i)].DN;
  }
  return 0;
}

// Sorts this manifold and a partner into cold (first) and other (second), and links the two
// through partnerManifold. The first manifold found within the radius in section order is taken,
// not the nearest, and its medium is not tested.
void TwVerteiler::findPartnerManifold(TwVerteiler*& first, TwVerteiler*& second) {
  first = second = nullptr;
  (getMedium() == MEDIUM_KALT ? first : second) = this;
  const C1988Config* settings = GetModuleSettings();
  CADWrapper* cad = CadInterface::Get();
  vxNetContainer* net = GetNetContainer();
  // A search radius of zero or less switches the pairing off; the caller then gets this manifold
  // alone in its slot.
  if (!settings || settings->manifoldSearchRadius <= 0.0 || !net) return;
  // The setting is scaled to drawing units so that it can be compared with the distance between
  // the insertion geometry's mid points; without CAD it is used unscaled.
  const double radius = settings->manifoldSearchRadius * (cad ? cad->getDrawingUnit(false) : 1.0);
  const vxBasePoint3d centre = getMidPoint();
  for (INT_PTR s = 0; s < net->getTeilstrecken().GetSize(); ++s) {
    for (vxNetBauteil* c : net->getTeilstrecken()[s]->getBauteile()) {
      auto* other = dynamic_cast<TwVerteiler*>(c);
      if (!other || other == this) continue;
      const vxBasePoint3d p = other->getMidPoint();
      // The height counts as well, so manifolds one above the other on different levels pair only
      // if the radius spans the level difference.
      const double dx = p.x - centre.x, dy = p.y - centre.y, dz = p.z - centre.z;
      if (std::sqrt(dx * dx + dy * dy + dz * dz) > radius) continue;
      (first == this ? second : first) = other;
      // The mark goes to the partner alone. addBillOfMaterials relies on this to list the set of a
      // pair once.
      other->setVisited(true);
      partnerManifold = other;
      other->partnerManifold = this;
      return;
    }
  }
}

bool TwVerteiler::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  if (!m_tecData || m_tecData->getStlFlag() == 0) return false;
  // A double manifold's set is counted once, by the manifold its partner search left unmarked; a
  // pair without a set lists each of its manifolds on a line of its own, as a single one.
  const auto hasArticles = [](vxNetBauteil& m) {
    return !m.getArtikelSet(0).IsEmpty() || !m.getArtikelSet(1).IsEmpty();
  };
  // Both manifolds are asked, since the articles may be held by either of them.
  const bool pairSet = partnerManifold && (hasArticles(*this) || hasArticles(*partnerManifold));
  // Example: in a pair with a set the marked manifold stops here and the other one lists it; in a
  // pair without a set both go on. A marked manifold without a partner has been dealt with
  // already.
  if (isVisited() && (pairSet || !partnerManifold)) return false;
  // A piece count of 0 is treated as 1. With quantity 2 and 3 pieces the articles are listed 6
  // times.
  if (AddArticleSetLines(*this, list, materialList, quantity * std::max<int>(1, m_pieceCount))) return true;
  // The pair has a set but this manifold added no lines from its own, so it must not fall through
  // to the single-component line below.
  if (pairSet) return true;
  return vxNetBauteil::addBillOfMaterials(list, materialList, quantity);
}

// Chooses in the order kept set index, drawing variable, default table of the catalogue. The two
// catalogues named below skip the index. An empty result means that there is no table to offer, as
// with the "USER" catalogue.
CString TwVerteiler::getSetTableName() const {
  const C1988Config* settings = GetModuleSettings();
  if (!settings || settings->catalogueKey.IsEmpty() || settings->catalogueKey.CompareNoCase(L"USER") == 0)
    return CString();
  CString name;
  if (settings->catalogueKey == L"JRG_" || settings->catalogueKey == L"GFJG")
    name = StandardSetVariable();
  else
    name = setIndex >= 0 ? GetManufacturerSystems().GetAt(setIndex) : StandardSetVariable();
  return name.IsEmpty() ? DefaultSetTableName() : name;
}

INT_PTR TwVerteiler::showConnectionDialog(CWnd* parent) {
  if (getDisplayName().Find(Translate(L"Kreuzung")) >= 0) {
    ShowModuleMessageBox(Translate(L"An diesem Element ist keine besondere Materialzuordnung möglich."),
                         MB_OK | MB_ICONINFORMATION, Translate(L"Hinweis"));
    return IDCANCEL;
  }
  // The hot manifold of a pair hands over to the cold one (never back, when both are hot).
  if (partnerManifold && getMedium() == MEDIUM_WARM && partnerManifold->getMedium() != MEDIUM_WARM)
    return partnerManifold->showConnectionDialog(parent);
  // The dialog starts from the articles kept as text, so the earlier choice is in place when it
  // opens.
  LoadArtikelSetFromStrings(extras().partsListTexts, extras().artikelSet1);
  C1988Config* settings = GetModuleSettings();
  if (settings) settings->lowerNetworkState(3);
  // The sets are those of the settings' manufacturer catalogue.
  if (settings && !settings->catalogueKey.IsEmpty()) matdbSelectCatalog(settings->catalogueKey);

  MATHANDLE table = 0;
  const CString name = getSetTableName();
  if (!name.IsEmpty() && matdbFindNode(0, name, table) != MATDB_OK) table = 0;

  // The two pointers are not needed afterwards; the search is run for partnerManifold, which has
  // to be set before the outlets are counted.
  TwVerteiler *first = nullptr, *second = nullptr;
  findPartnerManifold(first, second);
  // Zeros matter for a single manifold, whose other side is never written. A manifold of odd
  // medium with 5 connections and a partner of even medium with 4 give {4, 3}.
  int counts[2] = {0, 0};
  CountOutlets(*this, counts);
  if (partnerManifold) CountOutlets(*partnerManifold, counts);
  // The strings first: the material record saved with the others carries them.
  if (!ChooseCabinetSet(parent, table, Translate(L"Verteiler-Set auswählen"), extras().artikelSet1,
                        extras().partsListTexts, GetManufacturerSystems(), setIndex, counts[0], counts[1]))
    return IDCANCEL;
  saveMainRecords();
  return IDOK;
}

CLabelInfoArmaturList& TwVerteiler::getLabelElements() {
  // One list shared by all manifolds and handed out by reference, so a caller that changes it
  // changes it for the others.
  static CLabelInfoArmaturList list;
  FillLabelTable(list, L"@Label-Element@Verteiler (Stockwerk)", BT_VERTEILER, {},
                 {{0, 4, L"VX_PW_PRESSURE_DIFFERENCE", L"@Label@Druckverlust"},
                  {0, 17, L"VX_PW_ZETA_IN", L"@Label@Zeta-Wert (ein)"},
                  {0, 18, L"VX_PW_ZETA_OUT", L"@Label@Zeta-Wert (aus)"}});
  return list;
}

INT_PTR TwVerteiler::showPropertiesDialog(CWnd* parent) {
  CVerteilerDlg dlg(this, parent);
  C1988Config* settings = GetModuleSettings();
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        dlg.m_radius = settings ? settings->manifoldSearchRadius : 0.0;
        dlg.m_zetaAus = zetaAus;
        dlg.m_zetaEin = zetaEin;
      },
      [&] {
        // The radius belongs to the module settings, not to this manifold: a change affects the
        // pairing of every manifold, so it is saved with the drawing and the network state is
        // lowered. An unchanged value leaves both alone.
        if (settings && dlg.m_radius != settings->manifoldSearchRadius) {
          settings->manifoldSearchRadius = dlg.m_radius;
          settings->saveToDrawing();
          settings->lowerNetworkState(3);
        }
        zetaAus = dlg.m_zetaAus;
        zetaEin = dlg.m_zetaEin;
      });
}

// A manifold with exactly two connections is handled here as a single article with a transition at
// each end; the rest, and every manifold under the KALDR profile, go through the cabinet sets.
void TwVerteiler::determineMaterial(int) {
  CArtikelSet& own = getArtikelSet(0);
  // Crossings carry no material, so articles left from an earlier run are removed from both sets.
  if (getDisplayName().Find(Translate(L"Kreuzung")) >= 0) {
    own.RemoveAll();
    getArtikelSet(1).RemoveAll();
    return;
  }
  if (getAnschlussCount() != 2 || GetModuleProfile().catalogueKey == L"KALDR") {
    determineCabinetMaterial();
    return;
  }
  if (!BeginMaterial(*this)) return;
  LoadArtikelSetFromStrings(getPartsListTexts(), own);
  CArray<int32_t, int32_t> keys;
  if (ReadMaterialKeys(*this, keys, getAnschlussCount(), false)) {
    POSITION pos = own.GetHeadPosition();
    // The first article of the kept set is taken as the manifold body; its two connections are
    // paired by index with the two pipe keys.
    const CArtikelSetItem* saved = pos ? own.GetNext(pos) : nullptr;
    MATHANDLE connections[2] = {0, 0};
    if (saved && getRohrSystem()->GetAnschluesse(saved->m_hArtikel, connections[0], connections[1]))
      for (int i = 0; i < 2; ++i)
        if (connections[i] && keys[i] &&
            !getRohrSystem()->AddReduzierungen(&getArtikelSet(1), static_cast<MATHANDLE>(keys[i]), connections[i], 0,
                                               true))
          ReportMissingTransition(this, static_cast<MATHANDLE>(keys[i]), connections[i]);
  }
  // Runs even if the keys could not be read; the loop there is bounded by the number of keys.
  addPipeSleeves(keys);
}

void TwVerteiler::addPipeSleeves(const CArray<int32_t, int32_t>& keys) {
  // A sleeve of each connected pipe's own system, for its size.
  const SystemTable kind = getMedium() == MEDIUM_KALT ? SystemTable::kSleevesCold : SystemTable::kSleevesWarm;
  for (int i = 0; i < getAnschlussCount() && i < keys.GetSize(); ++i) {
    vxNetBauteil* pipe = getAnschlussAt(i)->connected;
    // Sleeves are added only for pipes that report a protective tube.
    if (!pipe || pipe->getTypeCode() != BT_ROHR || !pipe->getRohrSystem() ||
        pipe->queryValue(kQueryProtectiveTube, nullptr, 0) != 1)
      continue;
    const MATHANDLE sleeves = FindSystemTable(*pipe->getRohrSystem(), kind);
    // The lookup expects a key for each end; both are the same pipe, so the sleeve matches one
    // size on both sides.
    MATHANDLE both[2] = {static_cast<MATHANDLE>(keys[i]), static_cast<MATHANDLE>(keys[i])};
    MATHANDLE found[2] = {0, 0};
    MATHANDLE sleeve = 0;
    if (sleeves && pipe->getRohrSystem()->FindKupplung(sleeve, sleeves, both, found, true, false) && sleeve)
      getArtikelSet(1).Add(1.0f, sleeve, 0);
  }
}

namespace {
// The pipe system of the pipes the manifold joins: that of the first outlet that carries a connection
// kind and leads to a pipe with a system; a block's points carry no kind, so then that of the first
// outlet to such a pipe, else that of its inlet's pipe. Null when none of its pipes has one.
CRodeVuzeSystem* JoinedPipeSystem(const vxNetBauteil& manifold) {
  const auto first = [&](auto&& wanted) -> CRodeVuzeSystem* {
    for (int i = 0; i < manifold.getAnschlussCount(); ++i) {
      const vxNetAnschluss* c = manifold.getAnschlussAt(i);
      if (c && wanted(*c) && c->connected && c->connected->getTypeCode() == BT_ROHR && c->connected->getRohrSystem())
        return c->connected->getRohrSystem();
    }
    return nullptr;
  };
  if (CRodeVuzeSystem* system = first([](const vxNetAnschluss& c) { return c.kindNumber != -1; })) return system;
  if (CRodeVuzeSystem* system = first([](const vxNetAnschluss& c) { return c.flowDirection != 0; })) return system;
  return first([](const vxNetAnschluss&) { return true; });
}

// The set of a cabinet-set table: with an outlet code the row whose key ends with it, else the first.
MATHANDLE TwvCabinetSetRow(MATHANDLE table, const CString& code) {
  MATHANDLE row = 0;
  // A table handle of 0 skips the loop and gives 0, so callers need not test for a missing table.
  for (int r = table ? matdbGetFirstRow(table, row) : MATDB_ERR_NOT_FOUND; r == MATDB_OK && row;
       r = matdbGetNextRow(table, row, row)) {
    if (code.IsEmpty()) return row;
    CString key;
    // Only the end of the key is compared: code "21" also fits a key ending in "121", and the
    // first such row in table order wins.
    if (matdbGetKeyText(row, key) == MATDB_OK && key.GetLength() >= code.GetLength() &&
        key.Right(code.GetLength()) == code)
      return row;
  }
  return 0;
}
}  // namespace

// Finds the set through steps (a) to (d), where the first step to fill the key wins, then joins
// the outlets to it and adds the sleeves. Articles already kept take precedence over those of the
// table.
void TwVerteiler::determineCabinetMaterial() {
  CArtikelSet& own = getArtikelSet(0);
  own.RemoveAll();
  getArtikelSet(1).RemoveAll();
  LoadArtikelSetFromStrings(getPartsListTexts(), own);
  TwVerteiler *first = nullptr, *second = nullptr;
  findPartnerManifold(first, second);
  // A pair shares one set, so a manifold without kept articles borrows its partner's; this needs
  // the partner search above.
  if (own.IsEmpty() && partnerManifold) LoadArtikelSetFromStrings(partnerManifold->getPartsListTexts(), own);
  CRodeVuzeSystem* system = JoinedPipeSystem(*this);
  if (!system) {
    ReportMissingPipeSystem(*this);
    return;
  }
  setRohrSystem(system);
  CArray<int32_t, int32_t> keys;
  ReadMaterialKeys(*this, keys, getAnschlussCount(), false);
  const C1988Config* settings = GetModuleSettings();
  const CString material = settings ? settings->catalogueKey : CString();
  // Switches the selected catalogue for the lookups below. The last line of the method switches
  // back, so a return added in between has to do so as well.
  if (!material.IsEmpty()) matdbSelectCatalog(material);
  CString systemPath, systemName;
  if (system->GetSystem()) {
    matdbGetFullName(system->GetSystem(), systemPath);
    matdbGetNodeName(system->GetSystem(), systemName);
  }

  // (a) the kept key, unless its set belongs to another pipe system.
  CString key, code;
  CDrawingVariableList& kept = GetManufacturerSystems();
  if (setIndex >= 0 && setIndex < kept.GetSize()) {
    key = kept.GetAt(setIndex);
    // The dot is part of the comparison so that a system "AB" does not accept a key beginning with
    // "ABC.". On a mismatch the loaded articles go too, as they came with the rejected set.
    if (systemPath.IsEmpty() || key.Left(systemPath.GetLength() + 1).CompareNoCase(systemPath + L".") != 0) {
      key.Empty();
      own.RemoveAll();
    }
  }
  // (b) the table the technical data name among the system's cabinet sets of the material setting.
  const CString tableName = m_tecData ? m_tecData->getMmtKey() : CString();
  MATHANDLE found = 0;
  if (key.IsEmpty() && !material.IsEmpty() && getDataSetName() == material && !tableName.IsEmpty() &&
      !systemName.IsEmpty()) {
    const CString path = L"DIN1988.Systeme." + systemName + L".VerteilerSchrankSets." + tableName;
    // The path is only composed text, so it becomes the key only if such a node exists; otherwise
    // the later steps still get their turn.
    if (matdbFindNode(0, path, found) == MATDB_OK) key = path;
  }
  // (c) the system's own cabinet sets, the set by its outlets ("2" for a pipe above DN 12).
  if (key.IsEmpty() && GetModuleProfile().catalogueKey == L"HARNEK") {
    MATHANDLE table = FindSystemTableNamed(*system, L"VerteilerSchrankSets");
    if (!table) {
      if (vxReportUtil* reports = GetCurrentNetReports()) {
        vxNetContainer* net = GetNetContainer();
        ReportTo(reports, kReportWarning, kTwLevelMaterialChoice, Translate(L"Fehlerhaftes Rohrmaterial"),
                 Translate(L"Zu dem gewählten Rohrsystem gibt es keinen Verteiler."),
                 {.installation = net ? net->getCurrentAnlage() : nullptr, .component = this, .point = vxBasePoint3d()},
                 true);
      }
    } else {
      matdbGetFullName(table, key);
      for (int i = 0; i < getAnschlussCount(); ++i) {
        const vxNetAnschluss* c = getAnschlussAt(i);
        if (!c || c->flowDirection == 0) continue;
        const vxNetBauteil* pipe = c->connected;
        // One digit per outlet in connection order, the inlet left out: outlets of DN 16, 12 and
        // 20 give "212". An outlet without a pipe counts as '1'.
        code += pipe && pipe->getDimension().DN > 12 ? L'2' : L'1';
      }
    }
  }
  // (d) the drawing's standard cabinet sets.
  if (key.IsEmpty() && material.CompareNoCase(L"USER") != 0 && GetModuleProfile().catalogueKey != L"HARNEK")
    key = StandardSetVariable();
  if (!key.IsEmpty()) {
    MATHANDLE table = 0;
    // Articles loaded earlier are not replaced. The code is empty unless step (c) built it, and
    // then the table's first row is taken.
    if (matdbFindNode(0, key, table) == MATDB_OK && own.IsEmpty())
      if (const MATHANDLE set = TwvCabinetSetRow(table, code)) matdbReadArtikelSetGroup(own, table, set);
    // The outlets from the first connection of kind 0 on, each joined by the set's outlet connection.
    POSITION pos = own.GetHeadPosition();
    const CArtikelSetItem* body = pos ? own.GetNext(pos) : nullptr;
    MATHANDLE connections[2] = {0, 0};
    if (body && system->GetAnschluesse(body->m_hArtikel, connections[0], connections[1])) {
      // Falls back to the first connection for an article that names just one.
      const MATHANDLE outletArticle = connections[1] ? connections[1] : connections[0];
      const int n = getAnschlussCount();
      const int start = FindFirstConnectionOfKindZero(this);
      for (int k = 0; k < n; ++k) {
        // Wraps around so that every connection is visited once: with 5 connections and start 3
        // the order is 3, 4, 0, 1, 2.
        const int i = (start + k) % n;
        const vxNetAnschluss* c = getAnschlussAt(i);
        if (!c || c->flowDirection == 0 || i >= keys.GetSize() || !keys[i]) continue;
        JoinConnectionArticle(*this, outletArticle, static_cast<MATHANDLE>(keys[i]));
      }
    }
  }
  // Outside the block above because the sleeves depend on the pipes alone and are needed even when
  // no set was found.
  addPipeSleeves(keys);
  SelectDefaultCatalogue();
}
