// The wall plate: branch and transit zeta by standard, its dimension from pipes and fixtures, its
// installation type in the block attribute "TYP", records, labels, and the module's list of
// installation types.
#include "netmodel/TwDose.h"

#include <algorithm>
#include <new>

#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/LabelInfo.h>
#include <netframework/UnitFactors.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetTecManager.h>

#include "ModuleText.h"
#include "corebase/vxAttribute.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/FittingDlgs.h"
#include "netmodel/FittingServices.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/ZetaReferenz.h"

namespace {
constexpr double kBranchOldStandards = 4.5;  // DIN 1988-3 and its neighbours

// Tells the neighbours that take their size from the plate from those that give it one. A null
// neighbour is neither and gives false.
bool FeedsFixture(const vxNetBauteil* c) {
  return c && (c->getTypeCode() == BT_VERBRAUCHER || c->getTypeCode() == BT_WASSERERWAERMER);
}
}  // namespace

TwDose::TwDose(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {}

// Gives null when memory runs out instead of throwing, so the result has to be checked before use.
vxNetBauteil* TwDose::create(const CString& id) { return new (std::nothrow) TwDose(id); }

CString TwDose::getLabelElementKey() const { return L"VX_PW_FITTING_EAR_ELBOW"; }

// Both zeta values are reset before the tags are read, so a change to a record without "#ZDA" or
// "#ZDD" leaves no entered value of the previous record behind.
bool TwDose::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  zetaAbzweig = CZetaWert();
  zetaDurchgang = CZetaWert();
  einbauartIndex = 0;
  legacyValues.fill(0);
  for (TecTagWalker tag(tecData); tag.next();) {
    if (tag.is(L"#ZDA")) zetaAbzweig.setEingegeben(tag.value());
    if (tag.is(L"#ZDD")) zetaDurchgang.setEingegeben(tag.value());
  }
  return true;
}

void TwDose::setDefaults() {
  TwBauteilFrame::setDefaults();
  zetaAbzweig = CZetaWert();
  zetaDurchgang = CZetaWert();
  einbauartIndex = 0;
  legacyValues.fill(0);
  for (SDim& d : connectionDims) d = SDim();
  m_diameterChange = true;  // the capture splits a section at a wall plate
}

// An inactive reader is no failure: the shared values have been read by then and the plate's own
// stay as they are.
bool TwDose::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  BauteilValueReader own(filer);
  if (!own.active()) return true;
  // -1.0 stands for "not entered". A record with 1.3 and -1 sets the branch to 1.3 and leaves the
  // transit value alone.
  double branch = -1.0, transit = -1.0;
  own(branch)(transit);
  if (branch != -1.0) zetaAbzweig.setEingegeben(branch);
  if (transit != -1.0) zetaDurchgang.setEingegeben(transit);
  return true;
}

bool TwDose::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  // The order, branch then transit, must stay the same as in readXData, since the values carry no
  // names. The entered values are stored, not the ones determined by a standard.
  return own(zetaAbzweig.entered)(zetaDurchgang.entered).ok();
}

bool TwDose::readParameterValues() {
  // Starting from -1.0 shows afterwards which parameter was supplied; one that was not keeps its
  // present value.
  double transit = -1.0, branch = -1.0;
  const bool taken =
      ReadParameterValues(getId(), {{L"VX_PW_ZETA_TRANSIT", 22003, &transit}, {L"VX_PW_ZETA_BRANCH", 22003, &branch}});
  if (transit != -1.0) zetaDurchgang.setEingegeben(transit);
  if (branch != -1.0) zetaAbzweig.setEingegeben(branch);
  return taken;
}

// Labels show the effective zeta from getZeta, whether it was entered or determined. Any other key
// gives false, which marks it as not answered by the plate itself.
bool TwDose::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    if (IsLabelKey(a, L"VX_PW_ZETA_TRANSIT")) {
      SetLabelReal(a, zetaDurchgang.getZeta(), 22003, 2);
    } else if (IsLabelKey(a, L"VX_PW_ZETA_BRANCH")) {
      SetLabelReal(a, zetaAbzweig.getZeta(), 22003, 2);
    } else {
      return false;
    }
    return true;
  });
}

bool TwDose::readLegacyXData() {
  LegacyBlock block;
  // The old block is exactly two 32-bit integers. Any other size is rejected before legacyValues
  // is touched.
  if (!block.load(getLegacyData()) || block.size() != 8) return false;
  legacyValues = {block.int32At(0), block.int32At(1)};
  return true;
}

// Reads the type from the drawing again before a calculation, so a "TYP" edited in the block
// meanwhile takes effect.
void TwDose::prepareCalculation() { einbauartIndex = leseEinbauart(); }

int32_t TwDose::calculate() {
  bestimmeZeta();
  calculatePressureLoss();
  return 99;
}

// Determines the zeta once more for the current calculation case, so it does not depend on
// calculate having run just before. Without circulation results there is nothing to fill.
void TwDose::calculatePressureLoss() {
  CZirkErgebnis* results = getZirkErgebnis();
  if (!results) return;
  results->resetForCalculationCase(GetCalculationCase());
  bestimmeZeta();
  SetCirculationZetaLoss(*this, m_druckverlust.zeta);
}

// Clears the determined values, picks a source by the standard, then splits the result: the branch
// zeta becomes the plate's own loss, the transit zeta goes to the through-going section. A value
// for which isTabellenwert still holds after the clearing is not overwritten.
void TwDose::bestimmeZeta() {
  m_druckverlust.zeta = 0.0f;
  ClearDeterminedZeta(zetaAbzweig);
  ClearDeterminedZeta(zetaDurchgang);
  vxNetBauteil* pipe = nullptr;
  // The first pipe in connection order supplies both the material and the zeta table's name. With
  // no pipe connected, pipeSection stays null and the table lookup below does nothing.
  for (int i = 0; i < getAnschlussCount() && !pipe; ++i) {
    vxNetBauteil* n = nullptr;
    if (getConnectedBauteil(i, n) && n->isRohr()) pipe = n;
  }
  vxNetTeilstrecke* pipeSection = pipe ? pipe->getTeilstrecke() : nullptr;
  CRodeVuzeSystem* system = pipe ? pipe->getRohrSystem() : nullptr;
  const MATHANDLE material = system ? system->GetSystem() : 0;
  const int standard = GetCalculationStandard();
  const auto reference = [&](const wchar_t* key, int dn, CZetaWert& zeta) {
    if (pipeSection && !zeta.isTabellenwert())
      GetZetaReferenz().getZeta(material, pipeSection->getZetaTableName(), key, dn, zeta);
  };
  const auto fixed = [](CZetaWert& zeta, double value) {
    if (!zeta.isTabellenwert()) SetDeterminedZeta(zeta, value, CZetaWert::kReference);
  };
  // With fewer than three connections nothing passes through, so only the branch value is set and
  // the return skips handing a transit zeta to a section.
  if (getAnschlussCount() < 3) {
    if (IsReferenceTableStandard(standard))
      reference(L"WS", m_dimension.DN, zetaAbzweig);
    else
      fixed(zetaAbzweig, kBranchOldStandards);
    m_druckverlust.zeta = static_cast<float>(zetaAbzweig.getZeta());
    return;
  }
  // The through-going section: of the first neighbour in a section with a pipe, not the plate's own.
  vxNetTeilstrecke* through = nullptr;
  for (int i = 0; i < getAnschlussCount() && !through; ++i) {
    vxNetBauteil* n = nullptr;
    if (!getConnectedBauteil(i, n)) continue;
    vxNetTeilstrecke* s = n->getTeilstrecke();
    if (s && s != getTeilstrecke() && s->findBauteilByType(BT_ROHR)) through = s;
  }
  if (IsReferenceTableStandard(standard)) {
    // The two lookups use different sizes: the branch goes by the plate's own DN, the transit by
    // the DN of the through-going section. A plate of DN 20 on a DN 25 line looks up "WSA" with 20
    // and "WSD" with 25.
    reference(L"WSA", m_dimension.DN, zetaAbzweig);
    if (through) reference(L"WSD", through->getDimension().DN, zetaDurchgang);
  } else if (IsFixedValueStandard(standard) || standard == kStdNfDtu || IsUsNorm(standard)) {
    fixed(zetaAbzweig, kBranchOldStandards);
    fixed(zetaDurchgang, 0.0);
  }
  // The through-going flow belongs to another section, so its loss must not be added to the
  // plate's own zeta. through may still be null here if no neighbour qualified.
  m_druckverlust.zeta = static_cast<float>(zetaAbzweig.getZeta());
  HandZetaToSection(through, zetaDurchgang.getZeta());
}

// The array has room for three connections, so an index from 3 upwards gives null, as does a
// neighbour that is not connected. Callers must expect null.
SDim* TwDose::getConnectionDimension(vxNetBauteil* neighbour) {
  const int index = neighbour ? findAnschlussIndex(neighbour) : -1;
  return index >= 0 && index < 3 ? &connectionDims[static_cast<size_t>(index)] : nullptr;
}

// Works in two passes, because the fixtures receive the largest size found on the other
// connections. With pipes of DN 15 and DN 20 and one fixture, the plate becomes DN 20 and so does
// the fixture's entry. An open connection ends the first pass with -4, before m_dimension is
// changed.
int16_t TwDose::assignDimension() {
  const int count = std::min(3, getAnschlussCount());
  int32_t dn = 0;
  double di = 0.0, da = 0.0;
  for (int i = 0; i < count; ++i) {
    vxNetBauteil* n = nullptr;
    if (!getConnectedBauteil(i, n)) return -4;
    SDim& entry = connectionDims[static_cast<size_t>(i)];
    // A fixture is not asked for its size, since it takes its own from this plate; asking would
    // feed an older result back into the maximum.
    if (const SDim* theirs = FeedsFixture(n) ? nullptr : n->getConnectionDimension(this);
        theirs && theirs->DN != entry.DN) {
      entry.DN = theirs->DN;
      entry.armatur = theirs->DN;
      entry.di = theirs->di;
      entry.da = theirs->da;
      FormatDimensionText(entry.DN, entry.name);
    }
    if (FeedsFixture(n)) continue;
    dn = std::max(dn, entry.DN);
    di = std::max(di, entry.di);
    da = std::max(da, entry.da);
  }
  m_dimension.DN = dn;
  // The connection entries hold millimetres and m_dimension metres: an inner diameter of 20
  // becomes 0.02.
  m_dimension.innerDiameter = di * units::kMetresPerMillimetre;
  m_dimension.outerDiameter = da * units::kMetresPerMillimetre;
  // Runs only after all the pipes have been compared, when dn and di are final.
  for (int i = 0; i < count; ++i) {
    vxNetBauteil* n = nullptr;
    if (!getConnectedBauteil(i, n) || !FeedsFixture(n)) continue;
    SDim& entry = connectionDims[static_cast<size_t>(i)];
    entry.DN = dn;
    entry.armatur = dn;
    entry.di = di;
    FormatDimensionText(dn, entry.name);
    // The entry has to be filled before this call, so that a fixture asking getConnectionDimension
    // finds the new size.
    n->assignDimension();
  }
  return static_cast<int16_t>(dn);
}

// Equal sizes collapse into one number: 20, 20, 20 gives "20", while 20, 15 gives "20x15" and 20,
// 20, 15 gives "20x20x15". The returned number is that of the first connection, whatever the text
// says.
int32_t TwDose::getDimensionText(CString& text) const {
  const int count = std::min(3, getAnschlussCount());
  const int32_t d0 = connectionDims[0].DN, d1 = connectionDims[1].DN, d2 = connectionDims[2].DN;
  if (count <= 1 || (d0 == d1 && (count < 3 || d1 == d2)))
    text.Format(L"%d", d0);
  else if (count == 2)
    text.Format(L"%dx%d", d0, d1);
  else
    text.Format(L"%dx%dx%d", d0, d1, d2);
  return d0;
}

// Adds nothing to either list; the articles for the plate are gathered in determineMaterial.
bool TwDose::addBillOfMaterials(StListeClass&, StListeClass*, double) { return false; }

// Compares "TYP" with the key of each type, not with its display text, and ignores case. 0 means
// the first type as well as "no match", but einbauartKey changes only on a match.
int16_t TwDose::leseEinbauart() {
  const std::vector<Einbauart>& types = GetEinbauarten();
  CADWrapper* cad = CadInterface::Get();
  CString value;
  if (types.empty() || !cad || !cad->getAttributeText(getId(), L"TYP", value)) return 0;
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i].second.CompareNoCase(value) == 0) {
      einbauartKey = types[i].second;
      return static_cast<int16_t>(i);
    }
  return 0;
}

// An index outside the list writes nothing and still counts as success. einbauartKey follows only
// after the attribute was written, so key and drawing stay in step when the write fails.
bool TwDose::schreibeEinbauart() {
  const std::vector<Einbauart>& types = GetEinbauarten();
  if (einbauartIndex < 0 || static_cast<size_t>(einbauartIndex) >= types.size()) return true;
  CADWrapper* cad = CadInterface::Get();
  if (cad && cad->setAttributeText(getId(), L"TYP", types[static_cast<size_t>(einbauartIndex)].second)) {
    einbauartKey = types[static_cast<size_t>(einbauartIndex)].second;
    return true;
  }
  ShowModuleMessageBox(Translate(L"Die Einbauart konnte nicht zugewiesen werden.\nDie Auswahl wird nicht übernommen."),
                       MB_OK | MB_ICONINFORMATION);
  return false;
}

// The keys listed here must be the ones fillLabelAttribute answers; a new label needs an entry in
// both places.
CLabelInfoArmaturList& TwDose::getLabelElements() {
  static CLabelInfoArmaturList list;
  FillLabelTable(list, L"@Label-Element@Fitting: Wandscheibe, Anschlussdose", BT_DOSE, {},
                 {{0, 19, L"VX_PW_ZETA_TRANSIT", L"@Label@Zeta-Wert (Durchgang)"},
                  {0, 20, L"VX_PW_ZETA_BRANCH", L"@Label@Zeta-Wert (Abzweig)"}});
  return list;
}

// The dialog edits copies of the two zeta values. The plate changes only when the second function
// copies them back.
INT_PTR TwDose::showPropertiesDialog(CWnd* parent) {
  CDoseDlg dlg(this, parent);
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        dlg.m_branch = zetaAbzweig;
        dlg.m_transit = zetaDurchgang;
      },
      [&] {
        zetaAbzweig = dlg.m_branch;
        zetaDurchgang = dlg.m_transit;
      });
}

// One list for the whole module, handed out for changing. einbauartIndex is a position in it, so
// after a reload with other rows an index must be read again through leseEinbauart.
std::vector<Einbauart>& GetEinbauarten() {
  static std::vector<Einbauart> list;
  return list;
}

void LoadEinbauarten() {
  // Rows "Einbauart1", "Einbauart2" ... of "DIN1988.Texte" in the settings' catalogue; a text
  // "display;key" names its key, a text without ';' is its own key.
  std::vector<Einbauart>& list = GetEinbauarten();
  // Cleared before the catalogue is checked: without settings or a catalogue the list ends up
  // empty instead of keeping the types of the previous one, and leseEinbauart then returns 0.
  list.clear();
  const C1988Config* settings = GetModuleSettings();
  if (!settings || settings->catalogueKey.IsEmpty() || matdbSelectCatalog(settings->catalogueKey) != MATDB_OK) return;
  MATHANDLE texts = 0;
  if (matdbFindNode(0, L"DIN1988.Texte", texts) != MATDB_OK || !texts) return;
  constexpr int kMaxTypes = 1000;
  // Reading ends at the first row that is missing or empty, so a gap at "Einbauart3" hides
  // "Einbauart4" and all later ones. The upper bound only keeps the loop finite.
  for (int i = 1; i <= kMaxTypes; ++i) {
    CString rowKey;
    rowKey.Format(L"Einbauart%d", i);
    const MATHANDLE row = matdbGetKeyHandle(rowKey);
    CString text;
    if (!row || matdbReadCellText(text, texts, row, 0, 0) != MATDB_OK || text.IsEmpty()) break;
    // Only the first ';' splits: "A;B;C" gives the display text "A" and the key "B;C".
    const int split = text.Find(L';');
    list.emplace_back(split < 0 ? text : text.Left(split), split < 0 ? text : text.Mid(split + 1));
  }
}

// The plate takes over the articles of the first connected fixture or water heater and then
// returns; further ones are not looked at. Both sets are emptied first, so repeated runs do not
// add up.
void TwDose::determineMaterial(int) {
  CArtikelSet& own = getArtikelSet(0);
  own.RemoveAll();
  getArtikelSet(1).RemoveAll();
  for (int i = 0; i < 3 && i < getAnschlussCount(); ++i) {
    vxNetBauteil* element = getAnschlussAt(i)->connected;
    if (!element || (element->getTypeCode() != BT_VERBRAUCHER && element->getTypeCode() != BT_WASSERERWAERMER))
      continue;
    // The fixture has to work out its own articles first, otherwise its set 0 could be empty or
    // out of date when it is copied.
    element->determineMaterial(0);
    const CArtikelSet& theirs = element->getArtikelSet(0);
    POSITION pos = theirs.GetHeadPosition();
    // Of several articles only the first is taken; a single one is copied with its quantity and
    // flags.
    const bool firstOnly = theirs.GetCount() > 1;
    while (pos) {
      const CArtikelSetItem* item = theirs.GetNext(pos);
      if (item) own.Add(item->m_fMenge, item->m_hArtikel, item->m_nFlags);
      if (firstOnly) break;
    }
    return;
  }
}
