// The "DrawStation" tree: head leaves, heating and drinking-water design data,
// floor-heating circuits, the station's data with its valves, regulator and
// connections, the pumps with their lines, the requirements and the meters,
// and the product data of the 3D block.
#include "VexaroPlanungUI/stations/ResultTree.h"

#include <afxwin.h>

#include <cfloat>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "MatCells.h"
#include "VexaroPlanungUI/App.h"
#include "afx/path.h"
#include "coreext/CatalogManager.h"
#include "corebase/BetaCode.h"
#include "corebase/CheckedNumber.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "corebase/Logger.h"
#include "netcommon/Wasser.h"

namespace WoSt {

using namespace cells;

namespace {

constexpr double kKelvin = 273.15;
constexpr double kPaPerMbar = 100.0;
// 3600 seconds times 1000 litres: 600 l/h divided by 3.6e6 is about 0.000167 m³/s.
constexpr double kSecondsPerHourTimesLitresPerM3 = 3.6e6;  // l/h -> m³/s

// Rounds half up to three decimals: 1.23456 becomes 1234.56 + 0.5, floored to 1235, so 1.235.
double Round3(double v) { return std::floor(v * 1000.0 + 0.5) / 1000.0; }

// Unlike Num, this tells a failed read from a stored 0; v keeps its value on failure.
bool ReadNum(TableHandle t, TableHandle row, int column, double& v) {
  float f = 0;
  if (matdbReadCellFloat(f, t, row, 0, column) != MATDB_OK) return false;
  v = f;
  return true;
}

// Empty parts are kept, so "1;;3" gives three parts and positions in parallel lists still match.
// The result has at least one part: an empty text gives one empty string.
std::vector<CString> Split(const CString& text, wchar_t sep) {
  std::vector<CString> parts;
  const std::wstring& s = text.str();
  size_t start = 0;
  while (true) {
    const size_t end = s.find(sep, start);
    parts.emplace_back(s.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start).c_str());
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return parts;
}

// "NAME" of a valve or regulator: column 1 of its row in "Heizung.Texte".
void AddName(CNode* node, const tCatalog& cat, TableHandle row) {
  node->AddLeaf(L"NAME", cat.texts ? Text(cat.texts, row, 1) : CString());
}

// Settings and names are two parallel lists separated by semicolons in columns 0 and 1 of the
// valve's row. Settings "1;2.5;0" with names "A;B" give two SET leaves, 1 with A and 2.5 with B;
// the 0 ends the list.
void AddValve(CNode* wost, const tCatalog& cat, TableHandle valve) {
  CNode* strv = wost->AddChild(L"STRV");
  AddName(strv, cat, valve);
  const std::vector<CString> settings = Split(Text(cat.balancingValves, valve, 0), L';');
  const std::vector<CString> names = Split(Text(cat.balancingValves, valve, 1), L';');
  for (size_t i = 0; i < settings.size(); ++i) {
    // The settings end at the first 0; one that is no number from 0 is named and ends them too.
    double s = 0.0;
    std::wstring why;
    if (!vxNumber::Parse(std::wstring_view(settings[i].GetString(), size_t(settings[i].GetLength())), s,
                         vxNumber::Rule::NonNegative(), &why)) {
      const CString name = cat.texts ? Text(cat.texts, valve, 1) : CString();
      CLogger::Log(vxNumber::Refusal(L"Strangventil \"" + std::wstring(name.GetString()) + L"\"", L"Einstellung",
                                     settings[i].GetString(), why)
                       .c_str());
      break;
    }
    if (s <= 0) break;
    CLeaf* leaf = strv->AddLeaf(L"SET", L"");
    leaf->InitSetValues(L':');
    leaf->SetFirstValue(s, L"%f");
    // A list of names shorter than the settings gives an empty name and does not drop the setting.
    leaf->SetNextValue(i < names.size() ? names[i].GetString() : L"");
    leaf->ExitSetValues();
  }
}

// Both lists are independent of each other and end at their first empty part: "100;200;;400" gives
// two DPSET leaves.
void AddRegulator(CNode* wost, const tCatalog& cat, TableHandle reg) {
  CNode* ddr = wost->AddChild(L"DDR");
  AddName(ddr, cat, reg);
  for (const CString& part : Split(Text(cat.dpRegulators, reg, 0), L';')) {
    if (part.IsEmpty()) break;
    ddr->AddLeaf(L"DPSET", part);
  }
  for (const CString& part : Split(Text(cat.dpRegulators, reg, 1), L';')) {
    if (part.IsEmpty()) break;
    ddr->AddLeaf(L"KVSET", part);
  }
}

void AddConnections(CNode* wost, const tCatalog& cat, TableHandle dataRow) {
  if (!cat.connections) return;
  // The connection table of a station bears the key text of its data row as its name. Without such
  // a table the tree gets no ANS node.
  const TableHandle table = Open(cat.connections, KeyText(dataRow));
  if (!table) return;
  CNode* ans = wost->AddChild(L"ANS");
  for (const wchar_t* name : {L"HZ_PRIM_VL", L"HZ_PRIM_RL", L"HZ_SEK_VL", L"HZ_SEK_RL", L"HZ_SEK_VL_2", L"HZ_SEK_RL_2",
                              L"TW_PWC_IN", L"TW_PWC_OUT", L"TW_PWH_OUT", L"TW_PWH_C"}) {
    // A name the database has no key for, or a connection without text, gives no leaf; the leaves
    // that remain keep the order of this list.
    const TableHandle row = matdbGetKeyHandle(name);
    if (!row) continue;
    const CString text = Text(table, row, 0);
    if (!text.IsEmpty()) ans->AddLeaf(name, text);
  }
}

// One "ART" leaf per article of the entry, expanded on its own through the
// group table: quantity, key text, number.
void AddExpandedEntry(CNode* stl, TableHandle groups, const CArtikelSetItem& entry) {
  // The temporary set holds just this entry. After Add the whole entry is assigned over the new
  // item, which also carries over fields that Add does not take, such as m_hArtikelOrig.
  CArtikelSet one;
  *one.Add(entry.m_fMenge, entry.m_hArtikel, entry.m_nFlags) = entry;
  matdbExpandArticleGroups(one, groups);
  POSITION pos = one.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = one.GetNext(pos);
    CLeaf* art = stl->AddLeaf(L"ART", L"");
    art->InitSetValues(L':');
    art->SetFirstValue(static_cast<double>(item->m_fMenge), L"%f");
    art->SetNextValue(item->m_hArtikel ? KeyText(item->m_hArtikel).GetString() : L"");
    art->SetNextValue(static_cast<int>(item->m_nFlags));
    art->ExitSetValues();
  }
}

// The bill of materials: the station's own entries (row dataRow of the group
// table, one entry per value index), its accessories and the floor-heating
// articles for the circuits.
void AddBillOfMaterials(CNode* wost, const tCatalog& cat, const tStation& st, const tReqHz& hz, TableHandle row) {
  const TableHandle groups = Open(0, L"Heizung.ArtikelSetGruppen");
  if (!groups) return;
  CNode* stl = wost->AddChild(L"STL");
  // The number of entries is stored nowhere: the value index counts up until no quantity can be
  // read. A missing article or number leaves the entry's default and does not end the list.
  for (int i = 0;; ++i) {
    float quantity = 0;
    if (matdbReadCellFloat(quantity, groups, row, i, 0) != MATDB_OK) break;
    CArtikelSetItem entry;
    entry.m_fMenge = quantity;
    TableHandle article = 0;
    if (Ref(groups, row, 1, article, i)) entry.m_hArtikel = entry.m_hArtikelOrig = article;
    int32_t number = 0;
    if (matdbReadCellInt(number, groups, row, i, 2) == MATDB_OK) entry.m_nFlags = number;
    AddExpandedEntry(stl, groups, entry);
  }
  // Chosen accessories, and the floor-heating articles below, count only with a quantity above 0.
  POSITION pos = st.accessories.GetHeadPosition();
  while (pos)
    if (const CArtikelSetItem* item = st.accessories.GetNext(pos); item->m_fMenge > 0)
      AddExpandedEntry(stl, groups, *item);
  CArtikelSet fbh;
  FloorHeatingArticles(cat, st, hz.nFBH, fbh);
  pos = fbh.GetHeadPosition();
  while (pos)
    if (const CArtikelSetItem* item = fbh.GetNext(pos); item->m_fMenge > 0) AddExpandedEntry(stl, groups, *item);
}

// Each value index of the pump's row in the curve table is one curve, with the flows in column 0
// and the pressures in column 1. The curves become LINIE nodes numbered from 1, and the span of
// their pressures goes into DPZUL.
void AddPump(CNode* tree, const wchar_t* name, const tCatalog& cat, const tStation& st, TableHandle pump,
             TableHandle lines) {
  CNode* outer = tree->AddChild(name);
  CNode* pumps = outer->AddChild(L"PUMPEN");
  pumps->AddLeaf(L"VERSION", 1);
  const TableHandle strings = Open(0, L"StringTable");
  const TableHandle maker = matdbGetKeyHandle(L"HERSTELLERNAME");
  pumps->AddLeaf(L"HERSTELLER", strings && maker ? Text(strings, maker, 0) : CString());
  pumps->AddLeaf(L"MMD", cat.mmdKey);
  CNode* serie = pumps->AddChild(L"SERIE");
  serie->AddLeaf(L"BEZ", st.name);
  CNode* p = serie->AddChild(L"PUMPE");
  p->AddLeaf(L"BEZ", Text(cat.pumps, pump, 0));
  p->AddLeaf(L"REG", Text(cat.pumps, pump, 1));
  // lo starts at the largest double so that the first pressure replaces it; any records whether
  // there was one at all.
  double lo = DBL_MAX, hi = 0;
  bool any = false;
  for (int n = 0;; ++n) {
    CString vol;
    if (matdbReadCellText(vol, lines, pump, n, 0) != MATDB_OK) break;
    CString dpp;
    if (matdbReadCellText(dpp, lines, pump, n, 1) != MATDB_OK) dpp.Empty();
    CNode* line = p->AddChild(L"LINIE");
    line->AddLeaf(L"DAT", n + 1);
    line->AddLeaf(L"VOL", vol);
    line->AddLeaf(L"DPP", dpp);
    // Only the first non-empty pressure of a curve enters the span: "300;250" and "500;400" give
    // 300 to 500. One that is no valid number is logged, and the curve adds nothing to the span
    // but keeps its node.
    for (const CString& part : Split(dpp, L';')) {
      if (part.IsEmpty()) continue;
      double v = 0.0;
      std::wstring why;
      // A pump's pressure on its curve is at least 0.
      if (!vxNumber::Parse(std::wstring_view(part.GetString(), size_t(part.GetLength())), v,
                           vxNumber::Rule::NonNegative(), &why)) {
        CString field;
        field.Format(L"Kennlinie %d, Druck", n + 1);
        CLogger::Log(vxNumber::Refusal(L"Pumpe \"" + std::wstring(Text(cat.pumps, pump, 0).GetString()) + L"\"",
                                       field.GetString(), part.GetString(), why)
                         .c_str());
        break;
      }
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      any = true;
      break;
    }
  }
  // Without a usable pressure the starting value of lo would end up in the tree, so both limits
  // become 0.
  if (!any) lo = hi = 0;
  CLeaf* dp = p->AddLeaf(L"DPZUL", L"");
  dp->InitSetValues(L':');
  dp->SetFirstValue(std::floor(lo + 0.5), L"%f");
  dp->SetNextValue(std::floor(hi + 0.5), L"%f");
  dp->ExitSetValues();
}

// when is taken by value because mktime normalises the structure it is given.
bool FileTimeAtLeast(const CString& path, std::tm when) {
  struct stat info {};
  if (::stat(AfxNativePath(path).c_str(), &info) != 0) return true;  // a time that cannot be read lets the data through
  return info.st_mtime >= std::mktime(&when);
}

void AddProductData(CNode* tree, const tResultInput& in) {
  const tStation& st = *in.station;
  const tCatalog& cat = *in.cat;
  // Product data needs an existing 3D block file. For two catalogues the file must also have a
  // minimum age stamp, as tested below; otherwise the tree goes without the whole node.
  if (st.block3D.IsEmpty()) return;
  const std::string native = AfxNativePath(st.block3D);
  std::error_code ec;
  if (!std::filesystem::exists(native, ec)) return;
  if (cat.mmdKey.CompareNoCase(L"DANF") == 0 || cat.mmdKey.CompareNoCase(L"KAMO") == 0) {
    // tm_year counts from 1900 and tm_mon from 0, so 6 is the seventh month. With tm_isdst at -1
    // mktime works out daylight saving time itself.
    std::tm since{};
    since.tm_year = 2018 - 1900;
    since.tm_mon = 6;
    since.tm_mday = 11;
    since.tm_isdst = -1;
    if (!FileTimeAtLeast(st.block3D, since)) return;
  }
  const std::filesystem::path p(native);
  const CString fileName = AfxWindowsPath(p.filename().string());
  const CString baseName = AfxWindowsPath(p.stem().string());
  // The root is two levels above the file: for /kat/3d/x.dwg it is /kat.
  const CString rootPath = AfxWindowsPath(p.parent_path().parent_path().string());
  CNode* pd = tree->AddChild(L"ProductData");
  pd->AddLeaf(L"DwgBaseName", fileName);
  pd->AddLeaf(L"BlockName", baseName);
  pd->AddLeaf(L"RootPath", rootPath);
  pd->AddLeaf(L"KatalogKzl", cat.info ? cat.info->getStrID() : CString());
  pd->AddLeaf(L"MmdKzl", cat.mmdKey);
  pd->AddLeaf(L"HstName", cat.info ? cat.info->getStrDisplayName() : CString());
  pd->AddLeaf(L"DefaultEinbaulage", L"BODENAUFBAU");
  pd->AddLeaf(L"ProductClass", L"GERAET");
  pd->AddLeaf(L"ProductType", L"");
  pd->AddLeaf(L"ProductSubType", L"");
  pd->AddLeaf(L"BauteilLage", L"BODEN");
  pd->AddLeaf(L"Modulkennung", L"3D_PIPING");
  pd->AddLeaf(L"Kurztext", st.name);
  pd->AddLeaf(L"Langtext", st.techInfo);
  // Type 0 has its own insertion names, and "_BMS_" in the file name picks a variant for the
  // heating side only. Find must give more than 0, so a name that begins with the mark does not
  // count.
  if (st.type == 0) {
    pd->AddLeaf(L"TecInsNameHz",
                baseName.Find(L"_BMS_") > 0 ? L"HS_TE_WOHNSTATION_BMS_HKZL_TYP" : L"HS_TE_WOHNSTATION_HKZL_TYP");
    pd->AddLeaf(L"TecInsNameTw", L"HS_TE_WOHNSTATION_HKZL_TYP");
  } else {
    pd->AddLeaf(L"TecInsNameHz", L"HS_TE_FWS_HKZL_TYP");
    pd->AddLeaf(L"TecInsNameTw", L"HS_TE_FWS_HKZL_TYP");
  }
}

// With the feature switch on, the tree so far goes to a new file in the
// user's temporary folder, which the driver is asked to open (no shell).
void DiagnosticDump(const CNode& tree) {
  // A diagnostic aid that must not disturb the result: each failure just returns, and the tree is
  // only read.
  if (!BetaCode::Check(L"QAPN_ZIMRAK")) return;
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  char name[] = "DrawStation_XXXXXX";
  std::filesystem::path file;
  for (int attempt = 0; attempt < 100 && file.empty(); ++attempt) {
    // mkstemp writes the final name over the X characters and creates the file, so it needs a
    // writable string. The descriptor is closed at once because WriteToFile works with the path.
    std::string pattern = (dir / name).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return;
    ::close(fd);
    file = pattern;
  }
  const CString path = AfxWindowsPath(file.string());
  if (!tree.WriteToFile(path, false, true, true, 0, L':')) return;
  if (CUserInteractionDriver* driver = AfxGetUserInteractionDriver()) driver->OpenWrittenFile(path, CString());
}

}  // namespace

// Combines the device and its meter as flow resistances in series, where the values of 1/kv² add
// up. A part with kv 0 is left out, and 0 as the result means that neither part had a value. The
// pressure loss counts only in meter mode 1.
double SeriesKv(double deviceKv, int meterMode, const tMeter& meter) {
  double s = 0;
  if (deviceKv > 0) s += 1.0 / (deviceKv * deviceKv);
  if (meterMode == 1 && meter.pressureLoss > 0) {
    // kv is the flow in m³/h at 1000 mbar, and flow grows with the root of the pressure: 1.5 m³/h
    // at 250 mbar gives 2 * 1.5 = 3. With a device kv of 4, 1/16 + 1/9 leads to 2.4.
    const double kv = std::sqrt(1000.0 / meter.pressureLoss) * meter.nominalFlow;
    if (kv > 0) s += 1.0 / (kv * kv);
  }
  return s > 0 ? Round3(std::sqrt(1.0 / s)) : 0.0;
}

// The data tree "DrawStation" of the chosen flat station that the drawing takes: catalogue, type, the
// heating and drinking-water sides, floor-heating circuits, station data and pumps; null without one.
CNode* BuildDrawStation(const tResultInput& in) {
  if (!in.cat || !in.station || !in.station->valid) return nullptr;
  const tCatalog& cat = *in.cat;
  const tStation& st = *in.station;
  const TableHandle row = static_cast<TableHandle>(st.dataRow);
  // The dialog tests the same leaf. For a call from the scheme the path of the 3D block and the
  // mirror mark are left out.
  const bool fromScheme = in.param && in.param->FindLeaf(L"SchemeNetType");
  auto* tree = new CNode(L"DrawStation");
  tree->AddLeaf(L"CatId", cat.info ? cat.info->getStrID() : CString());
  tree->AddLeaf(L"StationType", st.type);
  tree->AddLeaf(L"BlockFile2D", st.block2D);
  if (!fromScheme) {
    tree->AddLeaf(L"BlockFile3D", st.block3D);
    if (in.mirror) tree->AddLeaf(L"Mirror", 1);
  }
  if (st.exploded) tree->AddLeaf(L"Explode", 1);

  // Without a data table the design, station and pump nodes are missing, but the requirements,
  // meter values and product data are still written.
  if (cat.data) {
    const TableHandle data = cat.data;
    CWasser& water = planung::Water();
    // Heating side.
    CNode* hzEed = tree->AddChild(L"HzEed");
    const double t = in.design.tVL, r = in.design.tRL, P = in.design.primaryFlow;
    // Density times volume flow times heat capacity times temperature spread gives watts: 600 l/h
    // from 60 to 30 °C is about 20.6 kW, with roughly 983 kg/m³ and 4185 J/(kg K).
    const double qp = water.Dichte(t) * (P / kSecondsPerHourTimesLitresPerM3) * water.SpezWaermeKapazitaet(t) * (t - r);
    // The larger value wins, so Q never falls below the heat output of the drinking-water design.
    hzEed->AddLeaf(L"Q", std::max(qp, in.design.GetHeatOutput()));
    hzEed->AddLeaf(L"t_VL", t);
    hzEed->AddLeaf(L"t_RL", r);
    double vol = 0;
    ReadNum(data, row, 14, vol);
    hzEed->AddLeaf(L"Volumen1", vol);
    double dpMax = 0;
    // A readable dpMax above 0 describes the primary side by a pressure, converted from mbar to
    // Pa, and bKvWert_HZ_Prim becomes 0. Otherwise that leaf is 1 and there is no dpMax leaf.
    const bool hasDpMax = ReadNum(data, row, 27, dpMax) && dpMax > 0;
    if (hasDpMax) hzEed->AddLeaf(L"dpMax_HZ_Prim", dpMax * kPaPerMbar);
    hzEed->AddLeaf(L"kv-Wert_HZ_Prim", SeriesKv(Num(data, row, 3), st.heatMeter, in.heatMeter));
    hzEed->AddLeaf(L"bKvWert_HZ_Prim", hasDpMax ? 0 : 1);
    hzEed->AddLeaf(L"kv-Wert_HZ_Sek", Num(data, row, 20));
    hzEed->AddLeaf(L"bKvWert_HZ_Sek", st.type == 0 ? 1 : 0);
    if (in.hz.enabled) {
      // Design temperatures go out in kelvin: 35 °C becomes 308.15.
      hzEed->AddLeaf(L"auslTemp_K_VL", in.hz.tVL + kKelvin);
      hzEed->AddLeaf(L"auslTemp_K_RL", in.hz.tRL + kKelvin);
      // This only warns; the tree is completed with the temperature as entered.
      if (in.hz.tVL < in.hz.tempMin || in.hz.tVL > in.hz.tempMax)
        AfxMessageBox(
            planung::Tr("Die VL-Temperatur liegt außerhalb des zulässigen Einstellungsintervalls des Gerätes."),
            MB_ICONWARNING);
    }
    // Drinking-water side.
    CNode* twEed = tree->AddChild(L"TwEed");
    twEed->AddLeaf(L"PWH-Temperatur", in.design.tW + kKelvin);
    twEed->AddLeaf(L"kv-Wert_PWC", SeriesKv(Num(data, row, 7), st.waterMeter, in.waterMeter));
    // The opening pressure is stored in mbar and written in Pa: 50 becomes 5000.
    twEed->AddLeaf(L"dp(Oeffn)_PWC", Int(data, row, 8) * kPaPerMbar);
    twEed->AddLeaf(L"kv-Wert_PWH", Num(data, row, 9));
    twEed->AddLeaf(L"dp(Oeffn)_PWH", Int(data, row, 10) * kPaPerMbar);
    twEed->AddLeaf(L"kv-Wert_PWH-C", Num(data, row, 11));
    twEed->AddLeaf(L"dp(Oeffn)_PWH-C", Int(data, row, 12) * kPaPerMbar);
    // Floor-heating circuits.
    if (st.fbhSetRef && st.exploded && in.hz.enabled && in.hz.nFBH > 0) {
      // The circuits get a node of their own only when the station is exploded. For a station kept
      // whole, the HZ_FBH_INCL leaf further down says that they are included.
      CNode* fbh = tree->AddChild(L"FbhEed");
      fbh->AddLeaf(L"heizkreise", in.hz.nFBH);
      fbh->AddLeaf(L"waermestrom", in.hz.Q);
      fbh->AddLeaf(L"druckverlust", in.hz.DP);
      fbh->AddLeaf(L"volumen", in.hz.VOL);
    }
    // Station data.
    CNode* wost = tree->AddChild(L"WOST");
    wost->AddLeaf(L"VERSION", cat.version);
    wost->AddLeaf(L"MMD", cat.mmdKey);
    wost->AddLeaf(L"HANDLE", KeyText(static_cast<TableHandle>(st.selHandle)));
    wost->AddLeaf(L"ARTICLESET", KeyText(row));
    wost->AddLeaf(L"NAME", st.name);
    wost->AddLeaf(L"HZ_DPSEK_MIN", Num(data, row, 18) * kPaPerMbar);
    wost->AddLeaf(L"HZ_DPSEK_MAX", Num(data, row, 19) * kPaPerMbar);
    wost->AddLeaf(L"HZ_MSTROM_MAX", Num(data, row, 4));
    wost->AddLeaf(L"HZ_VL_TEMP_SEK_MIN", Int(data, row, 21));
    wost->AddLeaf(L"HZ_VL_TEMP_SEK_MAX", Int(data, row, 22));
    wost->AddLeaf(L"HZ_ZAEHLER", st.heatMeter);
    // The meter values are written for any meter mode other than 0, whereas SeriesKv adds their
    // pressure loss only for mode 1.
    if (st.heatMeter) {
      wost->AddLeaf(L"HZ_ZAEHLER_VOL", in.heatMeter.nominalFlow);
      wost->AddLeaf(L"HZ_ZAEHLER_DP", in.heatMeter.pressureLoss);
    }
    wost->AddLeaf(L"KW_ZAEHLER", st.waterMeter);
    if (st.waterMeter) {
      wost->AddLeaf(L"KW_ZAEHLER_VOL", in.waterMeter.nominalFlow);
      wost->AddLeaf(L"KW_ZAEHLER_DP", in.waterMeter.pressureLoss);
    }
    wost->AddLeaf(L"SCHALTUNG", Int(data, row, 24));
    wost->AddLeaf(L"TW_DURCHFLUSS", in.req.GetDrawOffRate());
    wost->AddLeaf(L"TW_DURCHFLUSS_KURVE", in.design.curveFlow);
    // The same column decides in the drinking-water dialog whether the supply may be cooler than
    // the drinking water. The leaf is missing when there is no heater.
    if (const int heater = Int(data, row, 25); heater > 0) wost->AddLeaf(L"Q_ELEKTRO_HEIZSTAB", heater);
    if (in.hz.enabled && in.hz.nFBH > 0) {
      wost->AddLeaf(L"HZ_ANZ_FBH_KREISE", in.hz.nFBH);
      // Catalogues below version 3 get the number of circuits but not their design values.
      if (cat.version >= 3) {
        wost->AddLeaf(L"HZ_FBH_Q", in.hz.Q);
        wost->AddLeaf(L"HZ_FBH_DP", in.hz.DP);
        wost->AddLeaf(L"HZ_FBH_VOL", in.hz.VOL);
        if (st.fbhSetRef && !st.exploded) wost->AddLeaf(L"HZ_FBH_INCL", 1);
      }
    }
    // The cell can be readable and still hold handle 0, so both are tested before a node is added;
    // the regulator and the pumps follow the same rule.
    TableHandle valve = 0;
    if (cat.balancingValves && Ref(data, row, 26, valve) && valve) AddValve(wost, cat, valve);
    TableHandle reg = 0;
    if (cat.dpRegulators && Ref(data, row, 28, reg) && reg) AddRegulator(wost, cat, reg);
    AddBillOfMaterials(wost, cat, st, in.hz, row);
    AddConnections(wost, cat, row);
    // Pumps.
    const TableHandle lines = cat.pumps ? Open(cat.pumps, L"Pumpenkennlinie") : 0;
    TableHandle pump = 0;
    if (lines && Ref(data, row, 15, pump) && pump) AddPump(tree, L"PUMPEN_HZ", cat, st, pump, lines);
    pump = 0;
    if (lines && Ref(data, row, 23, pump) && pump) AddPump(tree, L"PUMPEN_Z", cat, st, pump, lines);
  }

  // Called before the requirements, meter values and product data are added, so the dumped file
  // does not contain them.
  DiagnosticDump(*tree);
  tree->AddChild(L"ReqTw")->AddChild(in.req.WriteNode());
  tree->AddChild(L"ReqHz")->AddChild(in.hz.WriteNode());
  // The same text form that OnDraw stores in the registry for the meters.
  tree->AddLeaf(L"DataWMZ", in.heatMeter.ToText());
  tree->AddLeaf(L"DataWZ", in.waterMeter.ToText());
  // A missing parameter tree or ZTyp leaf counts as 0, so product data is then written as well.
  int zTyp = 0;
  if (in.param)
    if (const CLeaf* leaf = in.param->FindLeaf(L"ZTyp")) zTyp = leaf->GetIntLeafValue(0);
  if (zTyp == 0 || zTyp == 2) AddProductData(tree, in);
  return tree;
}

}  // namespace WoSt
