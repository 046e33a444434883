// DIN 4708 part 2: tapping points, apartment types, the demand characteristic N with what follows from
// it, and the "TWE" block of the water heater.
#include "sizing/Din4708.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ModuleText.h"
#include "demand/SnipDataFiles.h"
#include "potablenet/WaterProperties.h"

namespace {

constexpr float kStandardApartmentWh = 20370.0f;  // 3.5 persons · 5820 Wh (bath tub NB 1)
constexpr float kBathTubWh = 5820.0f;             // w_v of the standard apartment's bath tub
constexpr float kKelvin = 273.15f;
constexpr float kWhPerKgK = 1.162f;  // specific heat of water, Wh/(kg·K), as the standard's formula
constexpr const wchar_t* kTweRoot = L"TWE";

struct TapRow {
  int16_t id;
  const wchar_t* code;
  const wchar_t* name;
  int16_t volume;  // l
  int16_t wv;      // Wh
};

// DIN 4708 part 2, table of the tapping points and their heat demand per use.
const TapRow kTaps[] = {
    {1, L"NB 1", L"Badewanne", 140, 5820},
    {2, L"NB 2", L"Badewanne", 160, 6510},
    {3, L"KB", L"Kleinraumwanne und Stufenwanne", 120, 4890},
    {4, L"GB", L"Großraumwanne (1800x750 mm)", 200, 8720},
    {5, L"BRS", L"Brausekabine mit Mischbatterie und Sparbrause", 40, 1630},
    {6, L"BRN", L"Brausekabine mit Mischbatterie und Normalbrause", 90, 3660},
    {7, L"BRL", L"Brausekabine mit Mischbatterie und Luxusbrause", 180, 7320},
    {8, L"WT", L"Waschtisch", 17, 700},
    {9, L"BD", L"Bidet", 20, 810},
    {10, L"HT", L"Handwaschbecken", 9, 350},
    {11, L"Sp", L"Spüle für Küche", 30, 1160},
};

constexpr double kErfTableEnd = 1.81;
constexpr double kErfTableEndValue = 0.99;

// The first `count` values of a leaf as numbers a float holds; the value after them as text.
bool LeafNumbers(const CLeaf& leaf, size_t count, std::vector<double>& numbers, CString* lastText = nullptr) {
  numbers.clear();
  const int values = leaf.GetValueCount();
  if (values < int(count)) return false;
  for (size_t i = 0; i < count; ++i) {
    double v = 0.0;
    if (!ParseNumberText(leaf.GetValue(int(i) + 1).GetString(), v) || !(std::fabs(v) <= FLT_MAX)) return false;
    numbers.push_back(v);
  }
  if (lastText) *lastText = values > int(count) ? leaf.GetValue(int(count) + 1) : CString();
  return true;
}

}  // namespace

CString WriteMarkedTree(const CNode& root) {
  CString text;
  root.WriteToString(text);
  return text + L"[ENDE_" + root.GetName() + L"]";
}

std::unique_ptr<CNode> ReadMarkedTree(const CString& text, const wchar_t* rootName) {
  CString trimmed = text;
  trimmed.Trim();
  const CString marker = CString(L"[ENDE_") + rootName + L"]";
  if (trimmed.GetLength() <= marker.GetLength() || trimmed.Right(marker.GetLength()) != marker) return nullptr;
  CNode* parsed = nullptr;
  if (!TreeItems::ReadFromString(trimmed.Left(trimmed.GetLength() - marker.GetLength()), parsed, 1) || !parsed)
    return nullptr;
  std::unique_ptr<CNode> root(parsed);
  if (root->GetName() != rootName) return nullptr;
  return root;
}

float Wohnungstyp::getBelegungszahl() const {
  if (belegungszahl > 0.0f) return belegungszahl;
  const float r = raumzahl;
  if (r <= 0.0f) return 0.0f;
  static const float kRooms[][2] = {{2.0f, 2.0f}, {2.5f, 2.3f}, {3.0f, 2.7f}, {3.5f, 3.1f}, {4.0f, 3.5f},
                                    {4.5f, 3.9f}, {5.0f, 4.3f}, {5.5f, 4.6f}, {6.0f, 5.0f}, {6.5f, 5.4f}};
  for (const auto& row : kRooms)
    if (r <= row[0]) return row[1];
  return 5.6f;
}

float Wohnungstyp::getBedarfskennzahl(const CTWEDaten& data) const {
  if (bedarfskennzahl > 0.0f) return bedarfskennzahl;
  float sum = 0.0f;
  for (const Index& entry : indizes)
    if (const Zapfstelle* tap = data.findZapfstelle(entry.id)) sum += float(entry.anzahl) * float(tap->waermebedarf);
  return getBelegungszahl() * sum / kStandardApartmentWh;
}

void Wohnungstyp::setValues(int16_t apartments, const CString& typeName, float rooms, float occupancy, float n) {
  anzahl = apartments;
  name = typeName;
  raumzahl = rooms;
  setBelegungszahl(occupancy);
  setBedarfskennzahl(n);
}

int16_t Wohnungstyp::getZapfstellenAnzahl(int16_t id) const {
  for (const Index& entry : indizes)
    if (entry.id == id) return entry.anzahl;
  return 0;
}

void Wohnungstyp::setZapfstellenAnzahl(int16_t id, int16_t count) {
  for (auto it = indizes.begin(); it != indizes.end(); ++it) {
    if (it->id != id) continue;
    if (count <= 0)
      indizes.erase(it);
    else
      it->anzahl = count;
    return;
  }
  if (count > 0) indizes.push_back({id, count});
}

int32_t Wohnungstyp::getZapfstellenSumme(const CTWEDaten& data) const {
  int32_t sum = 0;
  for (const Index& entry : indizes)
    if (data.findZapfstelle(entry.id)) sum += entry.anzahl;
  return sum;
}

CTWEDaten::CTWEDaten() { initTables(); }

void CTWEDaten::initTables() {
  m_zapfstellen.clear();
  for (const TapRow& row : kTaps) {
    Zapfstelle tap;
    tap.id = row.id;
    tap.code = row.code;
    tap.name = Translate(row.name);
    tap.volume = row.volume;
    tap.waermebedarf = row.wv;
    m_zapfstellen.push_back(tap);
  }
  // erf at 0, 0.01 ... 0.16, 0.18, 0.2, 0.25, 0.3 ... 1.8 (six decimals), then the end point (1.81, 0.99).
  m_erf.RemoveAll();
  const auto add = [this](double x) { m_erf.Add(x, std::round(std::erf(x) * 1e6) / 1e6); };
  for (int i = 0; i <= 16; ++i) add(i * 0.01);
  add(0.18);
  add(0.2);
  for (int i = 5; i <= 36; ++i) add(i * 0.05);
  m_erf.Add(kErfTableEnd, kErfTableEndValue);
}

const Zapfstelle* CTWEDaten::findZapfstelle(int16_t id) const {
  for (const Zapfstelle& tap : m_zapfstellen)
    if (tap.id == id) return &tap;
  return nullptr;
}

Wohnungstyp& CTWEDaten::addWohnungstyp() {
  m_wohnungstypen.push_back(std::make_unique<Wohnungstyp>());
  return *m_wohnungstypen.back();
}

void CTWEDaten::setTemperaturen(float cold, float hot) {
  kaltwasserTemperatur = cold;
  warmwasserTemperatur = hot;
}

double CTWEDaten::erf(double x) const {
  // Beyond the table the exact function: holding 0.99 there makes W_Z about 0.7 % low for long periods.
  if (x < 0.0 || x > kErfTableEnd) return std::erf(x);
  return m_erf.GetY(x, true);
}

void CTWEDaten::recalculate() {
  bedarfskennzahlBerechnet = 0.0f;
  if (bedarfskennzahl <= 0.0f)
    for (const auto& type : m_wohnungstypen) bedarfskennzahlBerechnet += type->getBedarfskennzahl(*this) * type->anzahl;
  const float n = getBedarfskennzahl();
  if (n <= 0.0f) {
    waermebedarfZ = waermebedarf10 = waermebedarf60 = waermebedarf2TN = 0.0f;
    for (float& a : erfArgumente) a = 0.0f;
    periode2TN = speichervolumen = ladeleistung = 0.0f;
    return;
  }
  const float root = std::sqrt(n);
  const float c = (root + 1.0f) / root;
  const float z = bedarfszeitraum;
  erfArgumente[0] = z * 0.244f * c;
  erfArgumente[1] = z * 3.599f * c;
  erfArgumente[2] = (0.244f / 6.0f) * c;
  erfArgumente[3] = (3.599f / 6.0f) * c;
  erfArgumente[4] = 0.244f * c;
  periode2TN = 7.42f / c;
  const auto e = [this](int i) { return float(erf(erfArgumente[i])); };
  waermebedarfZ = kBathTubWh * (n * e(0) + root * e(1));
  waermebedarf10 = kBathTubWh * (n * e(2) + root * e(3));
  waermebedarf60 = kBathTubWh * (root + n * e(4));
  waermebedarf2TN = kBathTubWh * n * c;
  speichervolumen = 0.0f;
  if (warmwasserTemperatur > kaltwasserTemperatur) {
    const float mass = waermebedarfZ / ((warmwasserTemperatur - kaltwasserTemperatur) * kWhPerKgK);
    speichervolumen = mass * 1000.0f / float(GetWasserDichte(warmwasserTemperatur + kKelvin));
  }
  if (periode2TN < bedarfszeitraum) bedarfszeitraum = periode2TN;
  ladeleistung = speichervolumen > 0.0f && bedarfszeitraum > 0.0f ? waermebedarfZ / bedarfszeitraum : 0.0f;
  bedarfsvolumenstrom = n * 10.0f * std::pow(n, -0.57f);
}

float CTWEDaten::getBedarfsvolumenstrom() {
  if (bedarfsvolumenstrom == 0.0f) recalculate();
  return bedarfsvolumenstrom;
}

CString CTWEDaten::toText() const {
  if (m_wohnungstypen.empty() && bedarfskennzahl <= 0.0f) return CString();
  CNode root(kTweRoot);
  root.AddLeaf(L"VER", L"2");
  CLeaf* dat = root.AddLeaf(L"DAT", L"");
  dat->InitSetValues();
  dat->SetFirstValue(double(bedarfskennzahl));
  dat->SetNextValue(double(bedarfszeitraum));
  dat->ExitSetValues();
  for (const auto& type : m_wohnungstypen) {
    CLeaf* whg = root.AddLeaf(L"WHG", L"");
    whg->InitSetValues();
    whg->SetFirstValue(int(type->anzahl));
    whg->SetNextValue(double(type->bedarfskennzahl));
    whg->SetNextValue(double(type->belegungszahl));
    whg->SetNextValue(double(type->raumzahl));
    whg->SetNextValue(type->name);
    whg->ExitSetValues();
    for (const Wohnungstyp::Index& entry : type->indizes) {
      if (entry.anzahl <= 0) continue;
      CLeaf* zpf = root.AddLeaf(L"ZPF", L"");
      zpf->InitSetValues();
      zpf->SetFirstValue(int(entry.anzahl));
      zpf->SetNextValue(int(entry.id));
      zpf->ExitSetValues();
    }
  }
  CLeaf* bdv = root.AddLeaf(L"BDV", L"");
  bdv->InitSetValues();
  bdv->SetFirstValue(double(bedarfsvolumenstrom));
  bdv->ExitSetValues();
  return WriteMarkedTree(root);
}

bool CTWEDaten::fromText(const CString& text) {
  m_wohnungstypen.clear();
  std::unique_ptr<CNode> root = ReadMarkedTree(text, kTweRoot);
  if (!root) return false;
  const CLeaf* ver = root->FindLeaf(L"VER");
  const CLeaf* dat = root->FindLeaf(L"DAT");
  std::vector<double> v;
  double version = 0.0;
  if (!ver || !dat || !ParseNumberText(ver->GetOnlyValue().GetString(), version) || !LeafNumbers(*dat, 2, v))
    return false;
  const float n = float(v[0]), z = float(v[1]);
  double flow = bedarfsvolumenstrom;
  std::vector<std::unique_ptr<Wohnungstyp>> types;
  for (int i = 0; i < root->NrOfLeaves(); ++i) {
    const CLeaf* leaf = root->GetLeaf(i);
    if (leaf->GetName() == L"WHG") {
      CString name;
      if (!LeafNumbers(*leaf, 4, v, &name) || !IsWholeNumberIn(v[0], 0, INT16_MAX)) return false;
      auto type = std::make_unique<Wohnungstyp>();
      type->anzahl = int16_t(v[0]);
      type->bedarfskennzahl = float(v[1]);
      type->belegungszahl = float(v[2]);
      type->raumzahl = float(v[3]);
      type->name = name;
      types.push_back(std::move(type));
    } else if (leaf->GetName() == L"ZPF") {
      if (!LeafNumbers(*leaf, 2, v) || !IsWholeNumberIn(v[0], 0, INT16_MAX) || !IsWholeNumberIn(v[1], 0, INT16_MAX))
        return false;
      if (!types.empty()) types.back()->indizes.push_back({int16_t(v[1]), int16_t(v[0])});
    } else if (leaf->GetName() == L"BDV" && version > 1.0) {
      if (!LeafNumbers(*leaf, 1, v)) return false;
      flow = v[0];
    }
  }
  bedarfskennzahl = n;
  bedarfszeitraum = z;
  bedarfsvolumenstrom = float(flow);
  m_wohnungstypen = std::move(types);
  return true;
}
