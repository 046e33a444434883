// The drains with a performance curve and the gully and roof drain: roof link, water levels,
// curve choice and capacity, runoff, records, product data, the old binary records, labels and
// the partial flow.
#include "drainnet/AwAblauf.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include <corebase/CheckedNumber.h>
#include <corebase/Interpolation.h>
#include <corebase/vxAttribute.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/EN12056T3.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxResbufList.h>

#include "drainnet/AwPipeSystem.h"
#include "drainnet/AwRoofHydraulics.h"
#include "drainnet/AwStrangeingang.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/DrainModule.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/NetSearch.h"
#include "drainnet/RoofDialogs.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

int32_t DrainStandard() {
  const C12056Config* config = GetAwConfig();
  return config ? config->verfahren : 0;
}

// A wide text of at most `count` characters from an old record (two bytes a character).
CString DrainLegacyText(const uint8_t* p, size_t count) {
  CString text;
  for (size_t i = 0; i < count; ++i) {
    const wchar_t ch = static_cast<wchar_t>(p[2 * i] | (p[2 * i + 1] << 8));
    if (ch == 0) break;
    text += ch;
  }
  return text;
}

bool DrainIsText(const vxResbuf* node) { return node && ResbufKindOf(node->restype) == vxResbufKind::Text; }
bool DrainIsReal(const vxResbuf* node) { return node && ResbufKindOf(node->restype) == vxResbufKind::Real; }
CString DrainTextOf(const vxResbuf* node) { return node->resval.rstring ? CString(node->resval.rstring) : CString(); }

// A whole text as a finite number with a decimal point, whatever the locale.
bool DrainNumber(const CString& text, double& value) {
  CString trimmed = text;
  trimmed.Trim();
  const std::string narrow = trimmed.ToUtf8();
  if (narrow.empty()) return false;
  const char* end = narrow.data() + narrow.size();
  const auto [at, error] = std::from_chars(narrow.data(), end, value);
  return error == std::errc() && at == end && std::isfinite(value);
}

}  // namespace

// ---- AwAblaufEx ----

CString AwAblaufEx::getDisplayName() const {
  CString name = vxNetBauteil::getDisplayName();
  name.Replace(L"\r\n", L" ");
  name.Replace(L"\n", L" ");
  name.Replace(L"\\n", L" ");
  return name;
}

void AwAblaufEx::setDefaults() {
  m_roof = nullptr;
  m_insertion = vxBasePoint3d{0.0, 0.0, 0.0};
  vxBasePoint3d point{0.0, 0.0, 0.0};
  if (CADWrapper* cad = CadInterface::Get(); cad && !m_id.IsEmpty() && cad->getObjectPosition(m_id, point))
    m_insertion = point;
}

double AwAblaufEx::getWaterLevel(bool flatRoof, double maxHeight, double overflowHeight) const {
  if (!flatRoof) return 55.0;
  return isEmergencyDrain() ? maxHeight - overflowHeight : overflowHeight;
}

double AwAblaufEx::getDesignWaterLevel() const {
  if (m_roof) return getWaterLevel(m_roof->getTypeCode() == AW_DACHFLAECHE, m_roof->maxHeight, m_roof->overflowHeight);
  return m_typeCode == AW_DRUCKABLAUF ? 55.0 : 35.0;
}

bool AwAblaufEx::hasNoProductData() const {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || m_id.IsEmpty()) return true;
  vxResbufList list;
  cad->getXData(m_id, list, L"Vexaro_DRE");
  return list.IsEmpty();
}

CString AwAblaufEx::getNameWithRoofArea() const {
  if (!m_roof) return getDisplayName();
  CString text;
  text.Format(L"%s - %s", getDisplayName().GetString(), m_roof->getName().GetString());
  return text;
}

const CString& AwAblaufEx::ChooseCurve(const CString& curve1, const CString& curve2) {
  int second = 0;
  if (CADWrapper* cad = CadInterface::Get()) {
    if (!cad->getIntVariable(CADWrapper::MODULE_ABWASSER, L"DRUCKROHR_LEISTUNGSKURVE2", second, 0)) second = 0;
  }
  return second != 0 && !curve2.IsEmpty() ? curve2 : curve1;
}

// ---- product data ----

bool ParseDrainProductData(const vxResbufList& list, AwDrainProductData& data) {
  AwDrainProductData read;
  const vxResbuf* node = list.Head();
  if (node && node->restype == 1001) node = node->rbnext;
  if (!DrainIsText(node)) return false;
  read.emergency = DrainTextOf(node).CompareNoCase(L"NOTDACHABLAUF") == 0;
  node = node->rbnext;
  if (node) {
    if (!DrainIsReal(node) || !std::isfinite(node->resval.rreal)) return false;
    read.maxPerformance = std::max(0.0, node->resval.rreal);
    node = node->rbnext;
  }
  if (node) {
    if (!DrainIsReal(node)) return false;
    read.zeta = node->resval.rreal;
    node = node->rbnext;
  }
  CString* texts[] = {&read.materialFile, &read.article};
  for (CString* text : texts) {
    if (!node) break;
    if (!DrainIsText(node)) return false;
    *text = DrainTextOf(node);
    node = node->rbnext;
  }
  if (node &&
      (ResbufKindOf(node->restype) == vxResbufKind::Short || ResbufKindOf(node->restype) == vxResbufKind::Long)) {
    const int32_t dn = ResbufKindOf(node->restype) == vxResbufKind::Short ? node->resval.rint : node->resval.rlong;
    read.connectionDn = std::clamp<int32_t>(dn, 0, 1200);
    read.hasConnectionDn = true;
    node = node->rbnext;
  }
  CString* more[] = {&read.productText, &read.curve1, &read.curve2};
  for (CString* text : more) {
    if (!node) break;
    if (!DrainIsText(node)) return false;
    *text = DrainTextOf(node);
    node = node->rbnext;
  }
  data = read;
  return true;
}

// ---- AwAblauf ----

AwAblauf::AwAblauf(const CString& id) : AwAblaufEx(id, AW_ABLAUF) { AwAblauf::setDefaults(); }

vxNetBauteil* CreateAwAblauf(const CString& id) { return new AwAblauf(id); }

void AwAblauf::setRainKind(int32_t kind) {
  rainKind = kind >= 0 && kind <= 2 ? kind : 0;
  setNotablauf(rainKind == 1);
}

void AwAblauf::setDefaults() {
  AwAblaufEx::setDefaults();
  if (getAnschlussCount() > 1) setSectionBreak(true);
  area = 200.0f;
  c = 1.0f;
  roofType = 0;
  designPerformance = 0.0f;
  maxPerformance = 10.0f;
  connectionDn = 0;
  backwaterHeight = 35;
  setRainKind(0);
  materialFile.Empty();
  articleNumber.Empty();
  productText.Empty();
  curve1.Empty();
  curve2.Empty();
  materialFlag = 0;
  flatRoof = 1;
  m_dim.reset();
}

bool AwAblauf::setTecData(vxNetTecData* tecData) {
  m_tecData = tecData;
  area = 0.0f;
  c = 1.0f;
  roofType = 0;
  designPerformance = 0.0f;
  maxPerformance = 10.0f;
  connectionDn = 0;
  backwaterHeight = 35;
  setRainKind(0);
  materialFile.Empty();
  articleNumber.Empty();
  productText.Empty();
  curve1.Empty();
  curve2.Empty();
  materialFlag = 0;
  minDn = 0;
  tecRefusal.Empty();
  for (int i = 0; tecData && i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    if (!row || row->getRawValue().IsEmpty()) continue;
    const CString tag = row->getTag();
    const bool number = TecTagIs(tag, L"#FLA") || TecTagIs(tag, L"#PSI");
    const double value = number ? TecReal(row->getRawValue(), tag) : 0.0;
    if (TecTagIs(tag, L"#FLA") && std::isfinite(value) && value >= 0.0)
      area = static_cast<float>(value);
    else if (TecTagIs(tag, L"#PSI") && std::isfinite(value) && value >= 0.0)
      c = static_cast<float>(value);
    else if (TecTagIs(tag, L"#NOT") && TecInt(row->getRawValue()) == 1)
      setRainKind(1);
    else if (TecTagIs(tag, L"#BDN"))
      takeMinimumSize(tag, row->getRawValue());
  }
  return true;
}

// The outlet's size: a whole DN above 0 up to 2000, else described in `tecRefusal` and left at 0.
void AwAblauf::takeMinimumSize(const CString& tag, const CString& value) {
  constexpr double kLimit = 2000.0;
  CString trimmed = value;
  trimmed.Trim();
  double number = 0.0;
  if (vxNumber::Parse(trimmed.GetString(), number, vxNumber::Rule::Positive(kLimit)) && number == std::floor(number)) {
    minDn = static_cast<int32_t>(number);
    return;
  }
  CString file = m_tecData ? m_tecData->getFileName() : CString();
  if (!file.IsEmpty() && file.Find(L'.') < 0) file += L".tec";
  CString line;
  line.Format(TranslateModuleText(L"Technische Daten \"%s\", Datensatz %s (%s), Element [%s]: das Feld %s hat "
                                  L"den Wert \"%s\"; erwartet wird eine Zahl über 0 bis %g.")
                  .GetString(),
              file.GetString(), m_tecData ? m_tecData->getNumber().GetString() : L"",
              m_tecData ? m_tecData->getBezeichnung().GetString() : L"", m_id.GetString(), tag.GetString(),
              trimmed.GetString(), kLimit);
  if (!tecRefusal.IsEmpty()) tecRefusal += L"\n";
  tecRefusal += line;
  minDn = 0;
}

double AwAblauf::getEffectiveCoefficient() const { return m_roof ? m_roof->c : c; }

void AwAblauf::takeAreaAttributes() {
  areaRefusal.Empty();
  if (m_roof || m_id.IsEmpty()) return;
  const struct {
    const wchar_t* key;
    double hi;
    const wchar_t* unit;
    float* target;
  } keys[] = {{L"VX_WW_RAIN_AREA", 1e6, L" m²", &area}, {L"VX_WW_RAIN_COEFFICIENT", 1.0, L"", &c}};
  for (const auto& k : keys) {
    // The block's own attribute, else the element's attribute data.
    CString text;
    CADWrapper* cad = CadInterface::Get();
    if (!(cad && cad->getAttributeText(m_id, k.key, text)) && !GetElementAttributeText(m_id, k.key, text)) continue;
    double value = 0.0;
    if (DrainNumber(text, value) && value >= 0.0 && value <= k.hi) {
      *k.target = static_cast<float>(value);
      continue;
    }
    CString line;
    line.Format(TranslateModuleText(L"Das Attribut %s des Ablaufs %s [%s] hat den Wert \"%s\": erwartet wird eine "
                                    L"Zahl mit Dezimalpunkt von 0 bis %g%s.")
                    .GetString(),
                k.key, getDisplayName().GetString(), m_id.GetString(), text.GetString(), k.hi, k.unit);
    if (!areaRefusal.IsEmpty()) areaRefusal += L"\n";
    areaRefusal += line;
  }
}

void AwAblauf::recomputeDesignPerformance() {
  if (m_roof) return;
  takeAreaAttributes();
  double q = 0.0;
  CalcRegenwasserabfluss(q, rainKind, area, c, DrainStandard(), flatRoof != 0);
  designPerformance = static_cast<float>(q);
}

double AwAblauf::getDesignWaterLevel() const {
  if (m_roof) return AwAblaufEx::getDesignWaterLevel();
  return backwaterHeight > 0 ? backwaterHeight : 35.0;
}

double AwAblauf::getCapacity(double h) const {
  if (h == DBL_MAX) return maxPerformance;
  double level = h;
  double maximum = maxPerformance;
  return CEN12056T3::getMaxAblaufleistung(level, maximum, ChooseCurve(curve1, curve2), false);
}

bool AwAblauf::getPerformanceCurve(CLinearInterpolation& curve) const {
  return CEN12056T3::getAblaufKennlinie(ChooseCurve(curve1, curve2), curve);
}

void AwAblauf::prepareCalculation() {
  vxNetTeilstrecke* section = getTeilstrecke();
  if (!section) return;
  const int32_t standard = DrainStandard();
  if (standard == 3 && rainKind == 1) setRainKind(0);
  recomputeDesignPerformance();
  CTsDaten& d = m_tsDaten;
  d.qr = designPerformance;
  d.dn = static_cast<int16_t>(connectionDn);
  // The pipes below the drain are at least its outlet's size.
  d.minDn = static_cast<int16_t>(minDn);
  d.rainArea = area;
  if (getAnschlussCount() == 2 && connectionDn > 0 && connectionDn < section->getNennweite()) {
    if (vxNetContainer* net = GetNetContainer()) {
      CString text;
      text.Format(TranslateModuleText(L"Die Nennweite DN %d führt zur Querschnittsreduzierung im Leitungsverlauf "
                                      L"(Mindestens DN %d erforderlich).")
                      .GetString(),
                  connectionDn, section->getNennweite());
      ReportTo(net->getReports(), kReportError, kLevelFirst,
               TranslateModuleText(L"Querschnittsreduzierung im Leitungsverlauf"), text,
               {.installation = net->getCurrentAnlage(), .component = this}, true);
    }
  }
}

bool AwAblauf::addDrainFlux(int32_t key, FluxContainer& flux) {
  recomputeDesignPerformance();
  bool added = false;
  if (std::isfinite(designPerformance) && designPerformance > 0.0001f) {
    added =
        flux.addFlux(key, AW_FLUX_REGENWASSER | AW_FLUX_REGENABFLUSS, designPerformance, designPerformance) != nullptr;
  }
  vxNetTeilstrecke* section = getTeilstrecke();
  if (getAnschlussCount() == 2 && section) {
    const vxNetTeilstreckeArray& upstream = section->getUpstream();
    for (INT_PTR i = 0; i < upstream.GetSize(); ++i)
      if (upstream[i] && upstream[i] != section) flux.mergeFrom(upstream[i]->getFluxContainer());
  }
  return added;
}

int AwAblauf::addPartialFlux(FluxContainer& flux, int32_t buildType) { return addDrainFlux(buildType, flux) ? 1 : 0; }

bool AwAblauf::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    for (float v : {area, designPerformance, maxPerformance, c}) filer.writeDouble(v);
    for (int32_t v : {roofType, backwaterHeight, connectionDn, rainKind, materialFlag, flatRoof}) filer.writeInt32(v);
  }
  return filer.status();
}

bool AwAblauf::readXData(vxDbXDataFiler& filer) {
  readProductXData();
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return filer.status();
  recordRefusal.Empty();
  double reals[4] = {};
  for (double& v : reals)
    if (!filer.readDouble(v)) return false;
  int32_t ints[6] = {};
  for (int32_t& v : ints)
    if (!filer.readInt32(v)) return false;
  // A value outside what the drain's dialog takes keeps the whole record out, described.
  const struct {
    const wchar_t* field;
    double value, hi;
  } checked[] = {{L"Niederschlagsfläche", reals[0], 1e10},
                 {L"Auslegungs-Leistung", reals[1], 1e10},
                 {L"Max. Ablauf-Leistung", reals[2], 1e10},
                 {L"Abflussbeiwert", reals[3], 1.0},
                 {L"Anstauhöhe", static_cast<double>(ints[1]), 1000.0},
                 {L"Anschluss-Nennweite", static_cast<double>(ints[2]), 1200.0}};
  for (const auto& f : checked) {
    if (std::isfinite(f.value) && f.value >= 0.0 && f.value <= f.hi) continue;
    CString line;
    line.Format(TranslateModuleText(L"Der Datensatz %s des Ablaufs %s [%s] hat im Feld %s den Wert %g: erwartet "
                                    L"wird eine Zahl von 0 bis %g; der Datensatz wird nicht übernommen.")
                    .GetString(),
                GetXDataAppName(Vexaro::ftBauteil).GetString(), getDisplayName().GetString(), m_id.GetString(), f.field,
                f.value, f.hi);
    if (!recordRefusal.IsEmpty()) recordRefusal += L"\n";
    recordRefusal += line;
  }
  if (!recordRefusal.IsEmpty()) return false;
  area = static_cast<float>(reals[0]);
  designPerformance = static_cast<float>(reals[1]);
  maxPerformance = static_cast<float>(reals[2]);
  c = static_cast<float>(reals[3]);
  roofType = ints[0];
  backwaterHeight = ints[1];
  connectionDn = ints[2];
  setRainKind(ints[3]);
  materialFlag = ints[4];
  flatRoof = ints[5] != 0 ? 1 : 0;
  return filer.status();
}

bool AwAblauf::readProductXData() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || m_id.IsEmpty()) return false;
  vxResbufList list;
  if (!cad->getXData(m_id, list, L"Vexaro_DRE") || list.IsEmpty()) return false;
  AwDrainProductData data;
  if (!ParseDrainProductData(list, data)) return false;
  setRainKind(data.emergency ? 1 : 0);
  const vxResbuf* second = list.Head() && list.Head()->rbnext ? list.Head()->rbnext->rbnext : nullptr;
  if (second) {
    maxPerformance = static_cast<float>(data.maxPerformance);
    setMmdFileName(data.materialFile);
    setDataSetNumber(data.article);
    if (data.hasConnectionDn) connectionDn = data.connectionDn;
    materialFile = data.materialFile.Left(10);
    articleNumber = data.article.Left(100);
    productText = data.productText.Left(100);
    curve1 = data.curve1.Left(256);
    curve2 = data.curve2.Left(256);
    materialFlag = 0;
    updateNameFromCatalogue();
  }
  return true;
}

void AwAblauf::updateNameFromCatalogue() {
  if (hasNoProductData()) return;
  setMmdFileName(materialFile);
  setDataSetNumber(articleNumber);
  MATHANDLE article = 0, logic = 0, texts = 0;
  if (materialFile.IsEmpty() || articleNumber.IsEmpty() || matdbSetCurrentFile(materialFile) != MATDB_OK ||
      matdbFindArticle(articleNumber, article) != MATDB_OK || !article ||
      matdbFindNode(0, L"DIN1986.Freispiegel_Dachablauf.AblaufLogik", logic) != MATDB_OK || !logic ||
      matdbFindNode(0, L"DIN1986.Texte", texts) != MATDB_OK || !texts)
    return;
  // The row of the logic table that holds the article in any column, then that row of the texts.
  int found = -1, index = 0;
  MATHANDLE row = 0;
  for (int r = matdbGetFirstRow(logic, row); found < 0 && r == MATDB_OK;
       r = matdbGetNextRow(logic, row, row), ++index) {
    MATHANDLE cell = 0;
    for (int column = 0; matdbReadCellHandle(cell, logic, row, 0, column) == MATDB_OK; ++column)
      if (cell == article) found = index;
  }
  if (found < 0) return;
  index = 0;
  for (int r = matdbGetFirstRow(texts, row); r == MATDB_OK; r = matdbGetNextRow(texts, row, row), ++index) {
    if (index != found) continue;
    CString text;
    if (matdbReadCellText(text, texts, row, 0, 0) == MATDB_OK && !text.IsEmpty()) m_name = text;
    return;
  }
}

CRodeVuzeSystem* AwAblauf::getConnectionPipeSystem() const {
  const vxNetTeilstrecke* section = getTeilstrecke();
  for (INT_PTR i = 0; section && i < section->getBauteilCount(); ++i) {
    const vxNetBauteil* part = section->getBauteilAt(i);
    if (part && part->isRohr() && part->getRohrsystem()) return part->getRohrsystem();
  }
  return nullptr;
}

bool AwAblauf::readLegacyXData() {
  const size_t size = getLegacySize();
  if (size != 1480 && size != 16 && size != 12) return readProductXData();
  CArray<uint8_t, uint8_t> bytes;
  bytes.SetSize(static_cast<INT_PTR>(size));
  if (!readLegacyBlock(bytes.GetData(), size)) return false;
  const uint8_t* p = bytes.GetData();
  const auto real = [](float f) { return std::isfinite(f) && f >= 0.0f ? f : 0.0f; };
  area = real(LegacyFloat(p));
  c = real(LegacyFloat(p + 4));
  roofType = LegacyInt32(p + 8);
  designPerformance = size >= 16 ? real(LegacyFloat(p + 12)) : 0.0f;
  if (size == 1480) {
    maxPerformance = real(LegacyFloat(p + 16));
    connectionDn = std::clamp<int32_t>(LegacyInt32(p + 20), 0, 1200);
    backwaterHeight = std::clamp<int32_t>(LegacyInt32(p + 24), 0, 1000);
    setRainKind(LegacyInt32(p + 28));
    materialFile = DrainLegacyText(p + 32, 10);
    articleNumber = DrainLegacyText(p + 52, 100);
    productText = DrainLegacyText(p + 252, 100);
    curve1 = DrainLegacyText(p + 452, 256);
    curve2 = DrainLegacyText(p + 964, 256);
    materialFlag = LegacyInt32(p + 1476);
  }
  if (designPerformance < 0.00001f || designPerformance > 1e6f) designPerformance = 0.0f;
  if (DrainStandard() == 3) flatRoof = roofType != 0 ? 0 : 1;
  return true;
}

int16_t AwAblauf::assignDimension() {
  vxNetBauteil* first = nullptr;
  if (!getConnectedBauteil(0, first) || !first) return kDimNothingConnected;
  vxNetTeilstrecke* section = getTeilstrecke();
  if (!section) return 0;
  vxNetBauteil* pipe = FindNearestRohr(section, 0);
  const SDim* pipeDim = pipe ? pipe->getConnectionDimension(this) : nullptr;
  if (!pipeDim) return kDimNoPipe;
  if (pipeDim->DN != m_dim.DN) {
    m_dim.DN = pipeDim->DN;
    m_dim.di = pipeDim->di;
    m_dim.name.Format(L"DN %d", m_dim.DN);
  }
  const int size = connectionDn >= 1 ? connectionDn : m_dim.DN;
  m_tsDaten.dn = static_cast<int16_t>(size);
  m_shownDN = static_cast<int16_t>(size);
  return m_shownDN;
}

bool AwAblauf::getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) {
  if (!m_tecData) return false;
  articles.Append(m_articles);
  connectionArticles.Append(m_connectionArticles);
  return true;
}

int32_t AwAblauf::getDimensionText(CString& text) const {
  text.Format(TranslateModuleText(L"DN %d").GetString(), m_dim.DN);
  return m_dim.DN;
}

CString AwAblauf::getInfoText() const {
  CString text = getDisplayName();
  CString line;
  if (designPerformance > 0.0f) {
    line.Format(L"%s %.1f %s", TranslateModuleText(rainKind == 1 ? L"Leistung Notüberlauf" : L"Leistung").GetString(),
                static_cast<double>(designPerformance), TranslateModuleText(L"l/s").GetString());
    text += L"\n" + line;
  }
  line.Format(L"%s %.1f %s", TranslateModuleText(L"Fläche").GetString(), static_cast<double>(area), L"m²");
  text += L"\n" + line;
  line.Format(L"%s %g", TranslateModuleText(L"Abflussbeiwert").GetString(), getEffectiveCoefficient());
  text += L"\n" + line;
  line.Format(L"%s %d", TranslateModuleText(L"DN").GetString(), connectionDn > 0 ? connectionDn : m_shownDN);
  text += L"\n" + line;
  return text;
}

bool AwAblauf::readParameterValues() {
  bool taken = false;
  const struct {
    const wchar_t* key;
    int unit;
    float* target;
  } reals[] = {{L"VX_WW_FLOWRATE_RAIN", 15003, &designPerformance},
               {L"VX_WW_RAIN_AREA", 2001, &area},
               {L"VX_WW_HYDRAULIC_CAPACITY", 15003, &maxPerformance},
               {L"VX_WW_RAIN_COEFFICIENT", 22003, &c}};
  for (const auto& r : reals) {
    double value = 0.0;
    if (!ReadElementAttributeDouble(m_id, r.key, r.unit, value) || !(std::fabs(value) > 1e-10) || !std::isfinite(value))
      continue;
    *r.target = static_cast<float>(value);
    taken = true;
  }
  return taken;
}

bool AwAblauf::fillLabelAttribute(vxAttribute& attribute) {
  const CString& key = attribute.key;
  const AwRainValues rain = ReadAwRainValues();
  if (key == L"VX_WW_RAIN_AREA" || key == L"A") {
    attribute.setDouble(area, 2001, 1);
  } else if (key == L"VX_WW_ELEMENT_DN" || key == L"DN" || key == L"DIM") {
    attribute.setInt(connectionDn >= 1 ? connectionDn : m_shownDN);
  } else if (key == L"VX_WW_RAIN_COEFFICIENT" || key == L"C") {
    attribute.setDouble(getEffectiveCoefficient(), 22003, 2);
  } else if (key == L"VX_WW_FLOWRATE_RAIN" || key == L"QR") {
    attribute.setDouble(designPerformance, 15003, 1);
  } else if (key == L"VX_WW_HYDRAULIC_CAPACITY" || key == L"QMAX") {
    attribute.setDouble(maxPerformance, 15003, 1);
  } else if (key == L"VX_WW_DESIGN_RAIN" || key == L"RG") {
    attribute.setDouble(rain.design, 17001, 2);
  } else if (key == L"VX_WW_DESIGN_RAIN_OPENAREA" || key == L"RGFF") {
    attribute.setDouble(rain.openArea, 17001, 2);
  } else if (key == L"VX_WW_DESIGN_RAIN_CENTURY" || key == L"RGJ") {
    attribute.setDouble(rain.century, 17001, 2);
  } else if (key == L"VX_WW_FLOWPATH_NUMBER" || key == L"FL") {
    const vxNetTeilstrecke* section = getTeilstrecke();
    const vxNetFliessweg* path = section ? section->getFliessweg() : nullptr;
    attribute.setInt(path && path->getStartBauteil() == this ? path->getNumber() : 0);
  } else if (key == L"VX_WW_BACKWATERLEVEL_HEIGHT") {
    attribute.setDouble(getDesignWaterLevel(), 1004, 0);
  } else {
    return vxNetBauteil::fillLabelAttribute(attribute);
  }
  return true;
}

CLabelInfoArmaturList& AwAblauf::getLabelInfoArmatur() {
  static CLabelInfoArmaturList list;
  if (list.GetSize() == 0)
    AddAwLabelTable(list, L"@Label-Element@Regenwasser-Ablauf", AW_ABLAUF,
                    {{L"@Label@Nennweite", L"VX_WW_ELEMENT_DN", 1},
                     {L"@Label@Regenwasserabfluss", L"VX_WW_FLOWRATE_RAIN", 1},
                     {L"@Label@Niederschlagsfläche", L"VX_WW_RAIN_AREA", 1},
                     {L"@Label@max. Abflussleistung", L"VX_WW_HYDRAULIC_CAPACITY", 0},
                     {L"@Label@Abflussbeiwert", L"VX_WW_RAIN_COEFFICIENT", 0},
                     {L"@Label@Berechnungsregenspende", L"VX_WW_DESIGN_RAIN", 0},
                     {L"@Label@Freiflächenregenspende", L"VX_WW_DESIGN_RAIN_OPENAREA", 0},
                     {L"@Label@Jahrhundertregenspende", L"VX_WW_DESIGN_RAIN_CENTURY", 0},
                     {L"@Label@Fließweg-Nummer", L"VX_WW_FLOWPATH_NUMBER", 0},
                     {L"@Label@Anstauhöhe", L"VX_WW_BACKWATERLEVEL_HEIGHT", 0}});
  return list;
}

INT_PTR AwAblauf::showPropertiesDialog(CWnd* parent) { return RunAblaufDialog(*this, parent); }
