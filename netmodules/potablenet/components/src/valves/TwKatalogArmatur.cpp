// The catalogue-valve family: the valve reference in the records, the plain loading and check of
// the catalogue valve, the size variants of the technical data, the dimension slots, the shared
// technical-data tags and the bill-of-material lines of the valve components.
#include "netmodel/TwKatalogArmatur.h"

#include <algorithm>
#include <cmath>

#include <corebase/Units.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/StListe.h>
#include <netcommon/UnitSettings.h>
#include <netframework/MatHelpers.h>
#include <netframework/UnitFactors.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/ArmaturContainer.h>

#include "model/BomLines.h"
#include "ModuleText.h"
#include "netmodel/MaterialFrame.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/FittingServices.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetChecks.h"
#include "potablenet/WaterProperties.h"
#include "TwReportLevels.h"

using vxVDIArmaturen::vxArmatur;
using vxVDIArmaturen::vxArmaturenModell;

namespace {
constexpr double kDefaultColdWater = 283.15;  // K, the settings' default

// The module's cold-water temperature (K).
double ColdWaterTemperature() {
  // Without module settings the density is still taken at a plausible temperature, 283.15 K or 10
  // °C.
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->coldWaterTemperature : kDefaultColdWater;
}
}  // namespace

TwKatalogArmatur::TwKatalogArmatur(const CString& id, int32_t typeCode, int valveType)
    : TwBauteilFrame(id, typeCode), m_armaturTyp(valveType) {}

// ---- records

bool TwKatalogArmatur::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  // The valve reference stands only in material records of components with a catalogue valve. The
  // writer uses the same condition; if the two differed, the values a derived class reads next
  // would be shifted.
  if (filer.filerType() == Vexaro::ftMaterial && hasKatalog()) {
    int32_t id = 0, local = 0;
    // Both numbers are read before either is stored, so a record that ends early leaves the
    // reference as it was and never half replaced.
    if (filer.readInt32(id) && filer.readInt32(local)) {
      armatur.nId = id;
      armatur.nLokal = local;
    }
  }
  return true;
}

bool TwKatalogArmatur::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftMaterial && hasKatalog()) {
    filer.writeInt32(armatur.nId);
    filer.writeInt32(armatur.nLokal);
  }
  return filer.status();
}

// A name of its own is shown unchanged. Without one, the dimension text follows the base's name,
// and through it the size of the valve, the connections or the variant.
CString TwKatalogArmatur::getDisplayName() const {
  CString name = vxNetBauteil::getDisplayName();
  if (!m_name.IsEmpty()) return name;
  CString text;
  getDimensionText(text);
  if (!text.IsEmpty()) name += L" " + text;
  return name;
}

// After this the component has no connection sizes, variants, catalogue reference or entered DN,
// so the size comes from the network again.
void TwKatalogArmatur::setDefaults() {
  TwBauteilFrame::setDefaults();
  for (SDim& d : connectionDims) d = SDim();
  tecArmatur.clear();
  armatur.clear();
  nominalDn = 0;
}

// ---- dimension slots

SDim* TwKatalogArmatur::getConnectionDimension(vxNetBauteil* neighbour) {
  // Hands out the slot itself, which the neighbour's assignDimension reads. A null or unknown
  // neighbour gets null, as does a connection beyond the second.
  const int index = neighbour ? findAnschlussIndex(neighbour) : -1;
  return index >= 0 && index < 2 ? &connectionDims[static_cast<size_t>(index)] : nullptr;
}

// Takes the DN of both neighbours into the slots and returns the component's DN. A missing
// neighbour ends it with -4, by which time slot 0 may already be updated.
int16_t TwKatalogArmatur::assignDimension() {
  for (int i = 0; i < 2; ++i) {
    vxNetBauteil* n = nullptr;
    if (!getConnectedBauteil(i, n) || !n) return -4;
    const SDim* theirs = n->getConnectionDimension(this);
    SDim& entry = connectionDims[static_cast<size_t>(i)];
    // A neighbour without a slot for this component, or with the DN already held, changes nothing.
    if (!theirs || theirs->DN == entry.DN) continue;
    entry.DN = theirs->DN;
    entry.armatur = theirs->DN;
    entry.di = theirs->di;
    FormatDimensionText(entry.DN, entry.name);
    // The component follows its larger connection and never shrinks here. Neighbours of DN 25 and
    // DN 32 lead to DN 32; a component already at DN 40 stays there.
    if (entry.DN > m_dimension.DN) {
      m_dimension.DN = entry.DN;
      // Slots hold millimetres and m_dimension metres: 26 mm becomes 0.026 m. The flow area that
      // loadArmatur uses with a zeta value depends on this.
      m_dimension.innerDiameter = entry.di * units::kMetresPerMillimetre;
      m_dimension.outerDiameter = entry.da * units::kMetresPerMillimetre;
    }
  }
  return static_cast<int16_t>(m_dimension.DN);
}

int32_t TwKatalogArmatur::getLargerConnectionDn() const { return std::max(connectionDims[0].DN, connectionDims[1].DN); }

int32_t TwKatalogArmatur::getDimensionText(CString& text) const {
  text.Empty();
  // The sources are asked in order of precedence: the catalogue valve, then the connections if
  // there are no size variants, then the variant found for the flow.
  if (const vxArmatur* valve = getKatalogArmatur()) return FormatDimensionText(valve->getDN(), text);
  if (tecArmatur.getCount() == 0) {
    const int32_t a = connectionDims[0].DN, b = connectionDims[1].DN;
    // Different connections are joined with a slash, and the larger DN is returned. For equal ones
    // the name that assignDimension stored in the slot is enough.
    if (a != b) {
      if (a > 0) FormatDimensionText(a, text);
      CString second;
      if (b > 0 && FormatDimensionText(b, second) > 0) text += L"/" + second;
    } else if (a > 0) {
      text = connectionDims[0].name;
    }
    return std::max(a, b);
  }
  const CArmatur* variant = findTecVariant(nominalDn);
  // When no variant is found the text stays empty and the DN is 0.
  return variant ? FormatDimensionText(variant->m_nDN, text) : 0;
}

// ---- reference

vxArmatur* TwKatalogArmatur::getKatalogArmatur() const {
  // The valve is looked up by its reference on each call and is not kept here, so callers have to
  // expect null when the container no longer finds it.
  return hasKatalog() ? TwArmaturContainer::instance().getArmatur(armatur) : nullptr;
}

bool TwKatalogArmatur::shouldLoadArmatur() const {
  // There is something to load when a local valve was chosen or when the container has global
  // models for this valve type.
  return hasKatalog() && (isLocalArmatur() || TwArmaturContainer::instance().bHasGlobalArmaturenmodell(m_armaturTyp));
}

// Prepares the reference for the lookups in loadArmatur. Setting and type are reset to -1, and the
// DN is the entered one or, without an entry, that of the component.
void TwKatalogArmatur::presetArmatur() {
  armatur.nEinstellung = -1;
  armatur.nTyp = -1;
  armatur.nDN = nominalDn >= 1 ? nominalDn : m_dimension.DN;
  // A local reference that the container cannot resolve is dropped here, before loadArmatur
  // decides between the local and the global way.
  if (isLocalArmatur() && !TwArmaturContainer::instance().getArmatur(armatur)) armatur.clear();
}

CString TwKatalogArmatur::getPreselectionKey() const {
  return CBlockNameMapper::getInsertNameOrTecId(CADWrapper::MODULE_TRINKWASSER, getId());
}

bool TwKatalogArmatur::findGlobalArmatur(ARMATUR& ref) const {
  return TwArmaturContainer::instance().findGlobalFestwiderstand(getPreselectionKey(), m_armaturTyp, ref);
}

// The untyped pointer must point to an ARMATUR. A null pointer or a valve of another type is
// refused and the old reference stays.
bool TwKatalogArmatur::takeArmaturSelection(void* selection) {
  const auto* chosen = static_cast<const ARMATUR*>(selection);
  if (!hasKatalog() || !chosen || chosen->nTyp != m_armaturTyp) return false;
  armatur.nId = chosen->nId;
  // Marks the reference as a local choice. DN, setting and type are not copied; presetArmatur sets
  // them on the next load.
  armatur.nLokal = 1;
  return true;
}

// Finds the valve and derives the loss from it. It answers true on each path, even without a
// valve; it is selectArmatur that reports a missing one.
bool TwKatalogArmatur::loadArmatur() {
  if (!hasKatalog()) return true;
  presetArmatur();
  // A global reference is searched by the component's preselection key. A local one stays as
  // chosen, except that an entered DN picks the matching size of its model.
  if (!isLocalArmatur())
    findGlobalArmatur(armatur);
  else if (nominalDn > 0)
    takeLocalModelSize(nominalDn);
  const vxArmatur* valve = TwArmaturContainer::instance().getArmatur(armatur);
  // Without a valve the losses keep the values they had before the call.
  if (!valve) return true;
  const double q = static_cast<float>(m_druckverlust.flow);  // m³/s, narrowed as the record keeps it
  // The kvs value takes precedence; zeta is used only without it. The two go into different
  // fields, kvs into apparatus loss 2 and zeta into apparatus loss 1.
  if (valve->getKvs() > kNotGiven) {
    armatur.nDN = valve->getDN();
    // The ratio of flow to kvs, both in m³/h, squared gives bar. 0.001 m³/s is 3.6 m³/h, and with
    // a kvs of 3.6 the loss is 1 bar or 100000 Pa.
    const double r = units::kSecondsPerHour * q / valve->getKvs();
    m_druckverlust.apparatusLoss2 = static_cast<float>(r * r * units::kPaPerBar);
  } else if (valve->getZeta() > kNotGiven) {
    armatur.nDN = valve->getDN();
    const double area = m_dimension.getFlowArea();
    // The density is that at the cold-water temperature, whatever medium flows through the valve.
    const double rho = GetWasserDichte(ColdWaterTemperature());
    // An area of 0, as before a dimension is assigned, would divide by zero; the loss is then left
    // alone.
    if (area > 0.0 && rho > 0.0) {
      const double v = q / area;
      // The loss is zeta · rho/2 · v². With zeta 2, 1000 kg/m³ and 1.5 m/s that is 2250 Pa.
      m_druckverlust.apparatusLoss1 = static_cast<float>(valve->getZeta() * rho / 2.0 * v * v);
    }
  }
  // The hook runs after the losses are set, so an override can build on them. It is also called
  // for a valve that has neither kvs nor zeta.
  onArmaturLoaded(*valve);
  return true;
}

void TwKatalogArmatur::onArmaturLoaded(const vxArmatur&) {}

// Switches the reference to the size of the same model that has the given DN. With no such size,
// or no model, the old valve stays; if several sizes share the DN, the last one wins.
void TwKatalogArmatur::takeLocalModelSize(int dn) {
  const vxArmaturenModell* model = TwArmaturContainer::instance().getArmaturenModell(armatur);
  for (int i = 0; model && i < model->getArmaturCount(); ++i)
    if (const vxArmatur* a = model->getArmaturAt(i); a && a->getDN() == dn) armatur.nId = a->getId();
}

// ---- checks and reports

void TwKatalogArmatur::addValveReport(ReportKind kind, ReportLevel level, const CString& title, const CString& text,
                                      bool merge, bool circulation) {
  vxNetContainer* net = GetNetContainer();
  // Reports belong to an installation of the network, so without a network they are dropped
  // silently.
  if (!net) return;
  vxNetAnlage* installation =
      circulation ? static_cast<vxNetAnlage*>(net->getCurrentZirkAnlage()) : net->getCurrentAnlage();
  ReportTo(kind, level, title, text, {.installation = installation, .component = this}, merge);
}

void TwKatalogArmatur::reportNoSuitableArmatur(bool merge) {
  // When the container counts no valve of this type there was nothing to choose from, and no
  // report is made.
  if (TwArmaturContainer::instance().getCountOf(m_armaturTyp, false) <= 0) return;
  addValveReport(kReportWarning, kLevelFourth, Translate(L"Ungeeignete Ventilauswahl"),
                 Translate(L"Es konnte keine passende Armatur gefunden werden.") + L"\n" +
                     Translate(L"Es müssen ggf. weitere geeignete Armaturen in der Vorauswahl hinzufügt werden."),
                 merge);
}

double TwKatalogArmatur::seriesSizeFactor() {
  // The mean of 0.794 and 0.631, about 0.713. These are one and two steps down in a series with
  // ten steps per decade, so the bound lies between the two neighbouring sizes. It is computed
  // once.
  static const double f = (std::pow(10.0, -0.1) + std::pow(10.0, -0.2)) / 2.0;
  return f;
}

// Warns when even the largest valve of the chosen series is far smaller than the pipe.
void TwKatalogArmatur::checkSeriesSize(const vxArmatur& valve) {
  // A DN that was entered by hand is taken as intended and is not questioned.
  if (nominalDn > 0) return;
  const vxArmaturenModell* series = valve.getModell();
  if (!series || series->getArmaturCount() == 0) return;
  // The last entry is taken as the largest, so this relies on the series being sorted by ascending
  // DN.
  const vxArmatur* largest = series->getArmaturAt(series->getArmaturCount() - 1);
  // Rounded to a whole DN. For a DN 50 pipe the limit is 36, so a DN 25 valve is reported; for DN
  // 32 it is 23, and the same valve passes.
  const double limit = std::floor(m_dimension.DN * seriesSizeFactor() + 0.5);
  // If the chosen valve is not the largest, the series still has bigger sizes and the message
  // would be untrue.
  if (!largest || valve.getDN() != largest->getDN() || !(valve.getDN() < limit)) return;
  const auto dn = [](int value) {
    return vxUnits::base2TargetString(value, usNormDurchmesser_DN()) + L" " +
           vxUnits::getUnitLabel(usNormDurchmesser_DN());
  };
  CString text;
  text.Format(Translate(L"Die größte Armatur der gewählten Modellreihe (%s) ist wesentlich kleiner\nals die aktuelle "
                        L"Teilstrecken-Nennweite (%s)."),
              dn(valve.getDN()).GetString(), dn(m_dimension.DN).GetString());
  text += L"\n" + Translate(
                      L"Abhilfe: Weitere Modellreihen mit ausreichender Nennweite in der Armaturen-Vorauswahl "
                      L"auswählen.");
  addValveReport(kReportWarning, kTwLevelValveSetting, Translate(L"Ungeeignete Ventilauswahl"), text, false);
}

// Checks the valve that loadArmatur has put into the reference. It does not change the choice
// itself.
void TwKatalogArmatur::selectArmatur() {
  if (!hasKatalog()) return;
  const vxArmatur* valve = getKatalogArmatur();
  // Without a valve the one report is enough, as the checks below need its data.
  if (!valve) {
    reportNoSuitableArmatur();
    return;
  }
  CheckArmaturGrenzwerte(this, getTeilstrecke(), valve);
  // These are the same two tests as in loadArmatur, so the warning comes exactly when neither
  // branch there could work out a loss.
  if (!(valve->getKvs() > kNotGiven) && !(valve->getZeta() > kNotGiven))
    addValveReport(kReportWarning, kTwLevelDesignValues, Translate(L"Fehlende Kvs-Wertangabe"),
                   Translate(L"Die Armatur hat keinen kvs-Wert. Es kann kein Druckverlust ermittelt werden."), false);
  checkSeriesSize(*valve);
}

// ---- size variants

double TwKatalogArmatur::getVariantFlow() const {
  const CZirkErgebnis* results = getZirkErgebnis();
  // In a circulation line the size follows the flow of the circulation calculation once there are
  // results; otherwise the design flow is used.
  if (results && isCirculation()) return results->getVolumenstrom();
  return m_druckverlust.flow;
}

CArmatur* TwKatalogArmatur::findVariant(int dn, int dnMin, double limitHpa, double flowM3h) const {
  // Without a connection DN no variant is given, not even for an entered size.
  if (tecArmatur.getCount() == 0 || dnMin <= 0) return nullptr;
  // The entered DN wins, whatever its loss. dn comes from nominalDn, which is 0 while nothing is
  // entered; the search then looks for a variant from dnMin upwards that keeps to the loss limit.
  if (CArmatur* exact = tecArmatur.findByDn(dn)) return exact;
  if (CArmatur* fitting = tecArmatur.findByPressureLoss(limitHpa, flowM3h, dnMin)) return fitting;
  // If no variant keeps to the limit, the last one is returned even though its loss is higher.
  // TwFilter::calculate can warn about it by means of isLastVariant.
  return tecArmatur.lastVariant();
}

bool TwKatalogArmatur::isLastVariant(const CArmatur* variant) const {
  const CArmatur* last = tecArmatur.lastVariant();
  // Variants are compared by DN and not by pointer. A null variant or an empty list gives false.
  return variant && last && variant->m_nDN == last->m_nDN;
}

// ---- technical data

void ReadTecArmatur(vxNetTecData* tecData, CTecArmatur& type, CString& dataSetName, CString& mmdFileName,
                    const std::function<bool(const TecTagWalker&)>& ownTag, bool checkKvsZeta) {
  mmdFileName.Empty();
  // The old variants go first, so nothing of the previous data set remains in the type.
  type.clear();
  for (TecTagWalker tag(tecData); tag.next();) {
    // The component sees each tag first. If it takes one, the shared meaning below is skipped for
    // that tag.
    if (ownTag && ownTag(tag)) continue;
    if (tag.is(L"#HER")) {
      dataSetName = tag.text();
    } else if (tag.is(L"#MMD")) {
      mmdFileName = tag.text();
    } else if (tag.is(L"#KVD")) {
      type.setKvsFromEntry(tag.text());
    } else if (tag.is(L"#BSN")) {
      type.setBestellnummerFromEntry(tag.text());
    } else if (tag.is(L"#ANS") || tag.is(L"#AN1")) {
      type.setAnschluss1FromEntry(tag.text());
    } else if (tag.is(L"#AN2")) {
      type.setAnschluss2FromEntry(tag.text());
    } else if (tag.is(L"#TMI")) {
      // The four limits share one array with a fixed order: #TMI, #TMA, #PMI, #PMA at 0 to 3.
      type.m_dLimit[0] = tag.value();
    } else if (tag.is(L"#TMA")) {
      type.m_dLimit[1] = tag.value();
    } else if (tag.is(L"#PMI")) {
      type.m_dLimit[2] = tag.value();
    } else if (tag.is(L"#PMA")) {
      type.m_dLimit[3] = tag.value();
    }
  }
  if (dataSetName.IsEmpty() && tecData) dataSetName = tecData->getBezeichnung();
  if (mmdFileName.IsEmpty() && tecData) mmdFileName = tecData->getCatalogKey();
  // The catalogue name comes from #MMD, else from the data set's catalogue key, else it is USER,
  // so it is never empty after this line.
  if (mmdFileName.IsEmpty()) mmdFileName = L"USER";
  // Both names are copied only after the fallbacks above, otherwise the type would hold empty
  // texts for a data set without these tags.
  type.m_sHersteller = dataSetName;
  type.m_sMmdKuerzel = mmdFileName;
  // The check has to come last, when variants, order numbers, connections and limits have been
  // entered.
  type.checkData(checkKvsZeta);
}

void TwKatalogArmatur::readTecArmatur(vxNetTecData* tecData, const std::function<bool(const TecTagWalker&)>& ownTag,
                                      bool checkKvsZeta) {
  // The data set is remembered beyond this call: determineValveMaterial takes the table name from
  // it and the bill of materials its flag.
  m_tecData = tecData;
  Extras& extra = extras();
  ReadTecArmatur(tecData, tecArmatur, extra.dataSetName, extra.mmdFileName, ownTag, checkKvsZeta);
}

// ---- material

bool TwKatalogArmatur::searchesTechnicalDataTable() const {
  return m_typeCode == BT_RUECKFLUSSVERHINDERER || m_typeCode == BT_ABSPERRVENTIL || m_typeCode == BT_ABSCHLUSS;
}

bool TwKatalogArmatur::hasUsableProductSeries() const {
  // The three types above need data that is not user-defined, because their article may come from
  // a table. The others need at least one size variant.
  return searchesTechnicalDataTable() ? !tecArmatur.isUserDefined() : tecArmatur.getCount() > 0;
}

// Repeats the size search with the present flow and connections, so it gives the calculated
// variant only as long as neither has changed since.
CArmatur* TwKatalogArmatur::findMaterialProduct() const { return findTecVariant(nominalDn); }

void TwKatalogArmatur::determineValveMaterial() {
  if (!BeginMaterial(*this)) return;
  CArray<int32_t, int32_t> keys;
  // Two keys are needed, one per connection, as keys[0] and keys[1] are used below.
  if (!ReadMaterialKeys(*this, keys, 2, true)) return;
  // The connection articles are added before the product is looked for, so they are there even
  // when no product is found.
  addConnectionArticles(keys);
  if (!hasUsableProductSeries()) return;
  // The product: the entered size, else the one for the flow and the larger DN, else the default.
  const CArmatur* product = findMaterialProduct();
  if (!product) return;
  // The catalogue must be selected before the key lookups that follow, since they refer to the
  // current one. This is why the returns above come earlier and why the default is selected again
  // at the end.
  if (!tecArmatur.isUserDefined()) matdbSelectCatalog(tecArmatur.m_sMmdKuerzel);
  // A handle of 0 means no article, both here and in the tests below.
  MATHANDLE connections[2] = {0, 0};
  const CString* texts[2] = {&product->m_sAnschluss1, &product->m_sAnschluss2};
  // An empty connection text is not looked up and leaves the handle at 0.
  for (int i = 0; i < 2; ++i) connections[i] = texts[i]->IsEmpty() ? 0 : matdbGetKeyHandle(*texts[i]);
  MATHANDLE article = product->m_sBestellnummer.IsEmpty() ? 0 : matdbGetKeyHandle(product->m_sBestellnummer);
  const CString tableName = m_tecData ? m_tecData->getMmtKey() : CString();
  if (!article && searchesTechnicalDataTable()) {
    // No product key: the article of the technical data's table whose connections fit both pipes.
    if (m_typeCode == BT_RUECKFLUSSVERHINDERER)
      if (const MATCATALOG own = matdbGetHandleCatalog(m_rohrSystem->GetSystem())) matdbActivateCatalog(own);
    MATHANDLE pair[2] = {static_cast<MATHANDLE>(keys[0]), static_cast<MATHANDLE>(keys[1])};
    MATHANDLE found[2] = {0, 0};
    // The search runs twice, with one flag changed the second time. The result counts only if it
    // also filled in the article, and then the connections it found replace those of the product.
    if (const MATHANDLE table = FindSystemTableNamed(*m_rohrSystem, tableName))
      if ((m_rohrSystem->FindKupplung(article, table, pair, found, true, false) ||
           m_rohrSystem->FindKupplung(article, table, pair, found, false, false)) &&
          article) {
        connections[0] = found[0];
        connections[1] = found[1];
      }
  } else if (!article && !tableName.IsEmpty()) {
    article = matdbGetKeyHandle(tableName);  // the record's own article key
  }
  // The product goes into the set first, with amount 1; the connections are joined to the two pipe
  // keys after it.
  if (article) AddExpandedArticle(extras().artikelSet1, article, 1.0f, 0);
  for (int i = 0; i < 2; ++i)
    if (connections[i]) JoinConnectionArticle(*this, connections[i], static_cast<MATHANDLE>(keys[i]));
  SelectDefaultCatalogue();
}

// ---- bill of materials

namespace {

constexpr int32_t kHiddenArticle = 0x1000;
constexpr int32_t kAlternativeArticle = 0x1;

// One line per article of the set that is not hidden.
void AddValveSetLines(const CArtikelSet& set, StListeClass& list, double quantity, const CString& text1,
                      const CString& text2, const CString& dimensionText, int dn) {
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = set.GetNext(pos);
    // Entries without an article handle give no line, nor do those with the hidden flag.
    if (!item || !item->m_hArtikel || (item->m_nFlags & kHiddenArticle)) continue;
    const ArticleTexts a = ReadArticle(item->m_hArtikel);
    // The amount in the set is per component: 2 pieces for a quantity of 3 make a line of 6.
    list.AddMMDArtikel(static_cast<float>(item->m_fMenge * quantity),
                       a.unit.IsEmpty() ? Translate(L"@Stückliste_Menge@Stck") : a.unit, text1, text2, a.shortText,
                       a.key, dimensionText, dn, a.prefix + a.shortText + L"_1",
                       (item->m_nFlags & kAlternativeArticle) ? 1 : 0);
  }
}

}  // namespace

bool TwKatalogArmatur::addValveBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity,
                                               bool catalogueMaterial, BomForm form) {
  // No line is written without a data set, with its list flag at 0 or without a pipe system; false
  // tells the caller so.
  if (!m_tecData || m_tecData->getStlFlag() == 0 || !getRohrSystem()) return false;
  // If the catalogue valve supplies its own material, the article sets are not used at all.
  if (catalogueMaterial && determineArmaturMaterial(armatur, list)) return true;
  // A piece count of 0 counts as 1. Quantity 2 with 3 pieces each gives 6.
  const double count = quantity * std::max<int>(1, m_pieceCount);
  CString dimensionText;
  const int32_t dn = getDimensionText(dimensionText);
  const CArtikelSet& first = getArtikelSet(0);
  const CArtikelSet& second = getArtikelSet(1);
  if (first.IsEmpty() && second.IsEmpty())
    return AddGenericBillOfMaterialsLine(*this, list, materialList, quantity, true);

  // The articles in the sets are read from the current catalogue, so the valve's own one is
  // selected before its lines are written.
  if (!tecArmatur.m_sMmdKuerzel.IsEmpty()) matdbSelectCatalog(tecArmatur.m_sMmdKuerzel);
  if (!first.IsEmpty()) {
    AddValveSetLines(first, list, count, tecArmatur.m_sHersteller, tecArmatur.m_sMmdKuerzel, dimensionText, dn);
  } else if (form == BomForm::Valve) {
    // The second set has articles but the first has none. The valve then gets a line made from its
    // name and data set, so that it does not drop out of the list.
    const CString display = getDisplayName();
    const CString number = getDataSetNumber().IsEmpty() ? CString(L"-") : getDataSetNumber();
    list.AddMMDArtikel(static_cast<float>(count), Translate(L"@Stückliste_Menge@Stck"), display,
                       tecArmatur.m_sMmdKuerzel.IsEmpty() ? getDataSetName() : tecArmatur.m_sMmdKuerzel, number,
                       display, dimensionText, dn, CString(), 0);
  }
  // The module's catalogue is selected again before the connection articles of the second set are
  // read.
  if (const C1988Config* settings = GetModuleSettings(); settings && !settings->catalogueKey.IsEmpty())
    matdbSelectCatalog(settings->catalogueKey);
  if (form == BomForm::Valve) {
    // The second set goes into the separate material list, and without that list it is left out.
    // The line is still counted as written.
    if (materialList) AddValveSetLines(second, *materialList, count, getDataSetName(), getMmdFileName(), CString(), 0);
    return true;
  }
  // The separator's connection material names the data set of its pipe system, when the article
  // database gives one, with that data set's further text (its manufacturer).
  CString further, dataSet;
  if (const MATCATALOG system = matdbGetHandleCatalog(getRohrSystem()->GetSystem())) {
    matdbActivateCatalog(system);
    further = GetCatalogueManufacturer(system);
  }
  // This asks for the name of the current catalogue, so it must follow the activation above.
  // Without a catalogue for the pipe system it names the one selected before.
  matdbGetCatalogName(matdbGetCurrentCatalog(), dataSet);
  if (materialList) AddValveSetLines(second, *materialList, count, further, dataSet, CString(), 0);
  return true;
}
