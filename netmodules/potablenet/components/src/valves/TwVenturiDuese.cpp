// The flow divider: kinds and codes, records, technical data, characteristic rows and fits, what
// it writes into the sizing and the adjoining sections.
#include "netmodel/TwVenturiDuese.h"

#include <limits>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include <matdb/ArtikelSet.h>
#include <netcommon/StListe.h>
#include <netframework/BomCatalogue.h>
#include <netframework/UnitFactors.h>
#include <netframework/CurrentReports.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/MatHelpers.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/ArmaturContainer.h>

#include "model/BomLines.h"
#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/MaterialFrame.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/WaterProperties.h"
#include "sizing/DividerCirculation.h"

namespace {
// Used in two ways: as the smallest determinant the fits accept, absolute in the quadratic one and
// scaled in the two-term one, and as the tolerance with which calculate() compares the zetas with
// their defaults.
constexpr double kSingular = 1e-10;

bool IsCode(const CString& code, const wchar_t* value) { return code == value; }
// Two codes stand for one product family here; determineMmdCode() folds both into "KALD".
bool IsKald(const CString& code) { return code == L"KALD" || code == L"KD07"; }

// "a:b:c:d" into four integers; false unless four numbers are there.
bool ParseFourDns(const CString& text, std::array<int32_t, 4>& dn) {
  // The numbers go into a local array first, so the caller's dn keeps its old values when the text
  // is refused. "20:15:15:20" gives {20, 15, 15, 20}; "20:15:15" fails at the third part because
  // no colon follows it, and "20::15:20" fails on the empty part. Anything after a fourth colon is
  // ignored.
  std::array<int32_t, 4> out{};
  int start = 0;
  for (int i = 0; i < 4; ++i) {
    const int colon = text.Find(L':', start);
    const CString part = colon < 0 ? text.Mid(start) : text.Mid(start, colon - start);
    if (part.IsEmpty()) return false;
    out[static_cast<size_t>(i)] = static_cast<int32_t>(TecValueOf(part));
    if (i < 3 && colon < 0) return false;
    start = colon + 1;
  }
  dn = out;
  return true;
}

// ---- little-endian byte codec

static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559, "a stored real is a 32-bit IEEE value");
static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559, "a stored double is a 64-bit IEEE value");

// The shifts put the lowest byte first whatever the byte order of the host, so 258 is written as
// 02 01 00 00. ByteReader::u32 undoes exactly this.
void PutU32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The bit pattern is copied, not the value converted, so every float, including an infinity or
// NaN, comes back bit for bit.
void PutF32(std::vector<uint8_t>& b, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  PutU32(b, v);
}
void PutF64(std::vector<uint8_t>& b, double d) {
  uint64_t v;
  std::memcpy(&v, &d, 8);
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The element count goes first as 32 bits, then 8 bytes per value. An empty list therefore still
// takes 4 bytes, which is what the minimum row size in ReadVenturiArms counts on.
void PutList(std::vector<uint8_t>& b, const std::vector<double>& list) {
  PutU32(b, static_cast<uint32_t>(list.size()));
  for (double d : list) PutF64(b, d);
}

// Reads what the Put functions wrote. Each call checks the bytes left before it touches them and
// moves pos only on success. The reader holds a reference to the bytes, so the vector must outlive
// it and must not change while it is in use.
struct ByteReader {
  const std::vector<uint8_t>& b;
  size_t pos;
  bool u32(uint32_t& v) {
    // The subtraction is unsigned and wraps to a huge number when pos lies past the end; the
    // second test catches that case.
    if (b.size() - pos < 4 || pos > b.size()) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[pos + static_cast<size_t>(i)]) << (8 * i);
    pos += 4;
    return true;
  }
  bool i32(int32_t& v) {
    uint32_t u;
    if (!u32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool f32(float& f) {
    uint32_t u;
    if (!u32(u)) return false;
    std::memcpy(&f, &u, 4);
    return true;
  }
  bool f64(double& d) {
    if (pos > b.size() || b.size() - pos < 8) return false;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(b[pos + static_cast<size_t>(i)]) << (8 * i);
    std::memcpy(&d, &v, 8);
    pos += 8;
    return true;
  }
  // A count no larger than the items of `itemSize` bytes that are left.
  bool count(uint32_t& n, size_t itemSize) {
    if (!u32(n)) return false;
    // Bounds a stored count before anything is allocated from it. With 20 bytes left and items of
    // 8 bytes at most 2 are accepted, so a damaged count cannot ask for gigabytes. The subtraction
    // cannot wrap because u32 has just succeeded.
    return n <= (b.size() - pos) / itemSize;
  }
  // On failure the output may already be resized and partly filled, so callers read into an object
  // they can throw away.
  bool list(std::vector<double>& out) {
    uint32_t n;
    if (!count(n, 8)) return false;
    out.resize(n);
    for (double& d : out)
      if (!f64(d)) return false;
    return true;
  }
};

}  // namespace

// ---- fits

bool SolveQuadraticFit(double n, double sx, double sx2, double sx3, double sx4, double sy, double sxy, double sx2y,
                       double& c0, double& c1, double& c2) {
  // Least-squares fit of y = c0 + c1·x + c2·x² from the sums over the points, solved with Cramer's
  // rule. For the points (0,1), (1,2), (2,5) the sums are n=3, sx=3, sx2=5, sx3=9, sx4=17, sy=8,
  // sxy=12, sx2y=22; the determinant is 4 and the result is c0=1, c1=0, c2=1. The coefficients are
  // zeroed first, so they are 0 whenever the function returns false.
  c0 = c1 = c2 = 0.0;
  const auto det3 = [](double a, double b, double c, double d, double e, double f, double g, double h, double i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  };
  const double det = det3(n, sx, sx2, sx, sx2, sx3, sx2, sx3, sx4);
  // Fewer than three different x values make the determinant vanish. The negated comparison also
  // refuses a NaN, which "<=" would let through.
  if (!(std::fabs(det) > kSingular)) return false;
  // Each coefficient is the determinant with the right-hand side (sy, sxy, sx2y) put in place of
  // that coefficient's column, the first, second and third in turn.
  c0 = det3(sy, sx, sx2, sxy, sx2, sx3, sx2y, sx3, sx4) / det;
  c1 = det3(n, sy, sx2, sx, sxy, sx3, sx2, sx2y, sx4) / det;
  c2 = det3(n, sx, sy, sx, sx2, sxy, sx2, sx3, sx2y) / det;
  return true;
}

// Least-squares fit of y = a1·x + a2·x² without a constant term, so that zero flow always gives
// zero loss. For the points (1,3) and (2,10) the sums are s2=5, s3=9, s4=17, sy=23, s2y=43; the
// determinant is 4 and the result is a1=1, a2=2. No points, or just one distinct flow, leave both
// at 0 and return false.
bool SolveThroughFit(double s2, double s3, double s4, double sy, double s2y, double& a1, double& a2) {
  a1 = a2 = 0.0;
  const double det = s2 * s4 - s3 * s3;
  // Relative to the size of the system: a sound curve with S3 = 0 keeps its fit.
  if (!(std::fabs(det) > kSingular * std::fabs(s2 * s4))) return false;
  a1 = (sy * s4 - s3 * s2y) / det;
  a2 = (s2 * s2y - s3 * sy) / det;
  return true;
}

// ---- rows

int VenturiArm::firstPositiveIndex() const {
  // Through losses may be negative at small flows, since they are read with their signs kept. This
  // finds the first point, in stored order, at which the loss is positive; -1 means there is none.
  for (size_t i = 0; i < throughDp.size(); ++i)
    if (throughDp[i] > 0.0) return static_cast<int>(i);
  return -1;
}

double VenturiArm::getFirstPositiveFlow() const {
  const int i = firstPositiveIndex();
  // The flow and loss lists are filled separately and may differ in length, so the index found in
  // one is checked against the other.
  return i >= 0 && static_cast<size_t>(i) < throughFlow.size() ? throughFlow[static_cast<size_t>(i)] : 0.0;
}

double VenturiArm::getFirstPositiveDp() const {
  const int i = firstPositiveIndex();
  return i >= 0 ? throughDp[static_cast<size_t>(i)] : 0.0;
}

// Below the first point with a positive loss the loss is drawn as a straight line from zero to
// that point. With a first positive point of 4 at flow 0.2, a flow of 0.1 gives 2. Above that
// point, or for a flow that is not positive, the caller's fallback is returned. A row without such
// a point has a nominal flow of 0, so the condition fails before the division.
double VenturiArm::throughLossAt(double q, double fallback) const {
  const double nominalFlow = getFirstPositiveFlow();
  return q > 0.0 && q <= nominalFlow ? getFirstPositiveDp() * q / nominalFlow : fallback;
}

// The row is written without tags or a length, so the order of the fields is the whole format. A
// change here needs the same change in readFrom and in the minimum row size of ReadVenturiArms.
void VenturiArm::appendTo(std::vector<uint8_t>& bytes) const {
  for (int32_t d : dn) PutU32(bytes, static_cast<uint32_t>(d));
  for (int32_t a : articles) PutU32(bytes, static_cast<uint32_t>(a));
  PutF32(bytes, zetaRing);
  PutF32(bytes, zetaThrough);
  PutU32(bytes, static_cast<uint32_t>(article));
  PutList(bytes, throughDp);
  PutList(bytes, throughFlow);
  PutList(bytes, mainGrid);
  PutList(bytes, ringGrid);
  PutU32(bytes, static_cast<uint32_t>(ringCurves.size()));
  for (const auto& curve : ringCurves) PutList(bytes, curve);
}

// Decodes into a separate row and takes it over only when all of it could be read; on failure
// neither this row nor offset has changed. On success offset stands behind the row, ready for the
// next one.
bool VenturiArm::readFrom(const std::vector<uint8_t>& bytes, size_t& offset) {
  if (offset > bytes.size()) return false;
  ByteReader r{bytes, offset};
  VenturiArm row;
  for (int32_t& d : row.dn)
    if (!r.i32(d)) return false;
  for (int32_t& a : row.articles)
    if (!r.i32(a)) return false;
  uint32_t curves = 0;
  if (!r.f32(row.zetaRing) || !r.f32(row.zetaThrough) || !r.i32(row.article) || !r.list(row.throughDp) ||
      !r.list(row.throughFlow) || !r.list(row.mainGrid) || !r.list(row.ringGrid) || !r.count(curves, 4))
    return false;
  row.ringCurves.resize(curves);
  // The number of curves was checked against 4 bytes each, because even an empty curve still
  // stores its own count.
  for (auto& curve : row.ringCurves)
    if (!r.list(curve)) return false;
  *this = std::move(row);
  offset = r.pos;
  return true;
}

std::vector<uint8_t> WriteVenturiArms(const std::vector<VenturiArm>& rows) {
  std::vector<uint8_t> bytes;
  PutU32(bytes, static_cast<uint32_t>(rows.size()));
  for (const VenturiArm& row : rows) row.appendTo(bytes);
  return bytes;
}

// Reads what WriteVenturiArms wrote. Either all rows are read and replace the caller's list, or
// the list stays as it was. Bytes left over after the last row are not an error.
bool ReadVenturiArms(const std::vector<uint8_t>& bytes, std::vector<VenturiArm>& rows) {
  ByteReader r{bytes, 0};
  uint32_t n = 0;
  // The size of a row whose lists are all empty: 16 bytes of DNs, 16 of articles, 12 for the two
  // zetas and the article, and 20 for the counts of the four lists and of the ring curves, 64 in
  // all.
  constexpr size_t kSmallestRow = 4 * 4 + 4 * 4 + 4 + 4 + 4 + 5 * 4;
  if (!r.count(n, kSmallestRow)) return false;
  std::vector<VenturiArm> read(n);
  size_t offset = r.pos;
  for (VenturiArm& row : read)
    if (!row.readFrom(bytes, offset)) return false;
  rows = std::move(read);
  return true;
}

// Only 640 and 650 have figures; any other number returns a default table, which applyFigureModel
// sees as model 0. The 640 table has no opening pressures, and getProductName() relies on that to
// tell the two figures apart.
VenturiFigureTable VenturiFigureTable::forModel(int32_t model) {
  VenturiFigureTable t;
  if (model == 640) {
    t.model = 640;
    t.kv = {L"15:5.44", L"20:10.30", L"25:15.63", L"32:25.52"};
    t.connections = {L"15:15:15:15", L"20:15:15:20"};
  } else if (model == 650) {
    t.model = 650;
    t.kv = {L"15:5.16", L"20:10.06", L"25:16.61", L"32:27.12", L"40:59.63", L"50:79.80"};
    t.dpMin = {L"15:20", L"20:18", L"25:18", L"32:18", L"40:18", L"50:18"};
    t.connections = {L"15:15:15:15", L"20:20:20:20", L"25:20:20:25", L"32:20:20:32", L"40:25:25:40", L"50:25:25:50"};
  }
  return t;
}

// ---- component

TwVenturiDuese::TwVenturiDuese(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {
  // There are always four entries: 0 and 1 are the main connections, 2 and 3 those of the ring.
  // Much of this class indexes them on that footing.
  m_connectionDims.resize(4);
}

TwVenturiDuese::~TwVenturiDuese() = default;

// Returns null instead of throwing when memory runs out.
vxNetBauteil* TwVenturiDuese::create(const CString& id) { return new (std::nothrow) TwVenturiDuese(id); }

CString TwVenturiDuese::getLabelElementKey() const { return L"VX_PW_VENTURI_NOZZLE"; }

// Brings the component to its unset state. Mode -1 means that none has been chosen yet; it is not
// the same as asking isMode(-1), which tests for mode 2 together with one code.
void TwVenturiDuese::setDefaults() {
  zetaRing = 0.0f;
  zetaThrough = 0.0f;
  m_connectionDims.assign(4, SDim());
  m_diameterChange = true;
  dnFixed = 0;
  tecArmatur.clear();
  rows.clear();
  armatur.clear();
  modelText.Empty();
  figures.clear();
  mode = -1;
  enteredOpeningPressure = 0.0;
  enteredKv = 0.0;
}

bool TwVenturiDuese::readParameterValues() {
  double ring = 0.0, through = 0.0;
  ReadElementAttributeDouble(getId(), L"VX_PW_ZETA_DISJUNCT_BRANCH", 22003, ring);
  ReadElementAttributeDouble(getId(), L"VX_PW_ZETA", 22003, through);
  zetaRing = static_cast<float>(ring);
  zetaThrough = static_cast<float>(through);
  return true;
}

// The data comes in two separate passes, told apart by the filer type: the material pass holds
// just the valve's id and local flag, the other one the component's own values. The valve's DN
// travels with the own values, so the valve reference is complete only after both passes.
bool TwVenturiDuese::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftMaterial) {
    int32_t id = 0, local = 0;
    // Both numbers must be there before either is taken, so an id is never paired with the local
    // flag of another valve.
    if (filer.readInt32(id) && filer.readInt32(local)) {
      armatur.nId = id;
      armatur.nLokal = local;
    }
    return true;
  }
  BauteilValueReader own(filer);
  if (!own.active()) return true;
  // The first slot holds no value of this class. It is written as 0 and read into a throwaway,
  // because the values are found by position and the zetas must stay in second and third place.
  float reserved = 0.0f;
  own(reserved)(zetaRing)(zetaThrough)(modelText)(armatur.nDN)(dnFixed)(mode)(enteredOpeningPressure)(enteredKv);
  return true;
}

// Mirror image of readXData: the same two passes with the same values in the same order. A value
// added to one of the two must be added at the same place in the other.
bool TwVenturiDuese::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftMaterial) {
    filer.writeInt32(armatur.nId);
    filer.writeInt32(armatur.nLokal);
    return filer.status();
  }
  BauteilValueWriter own(filer);
  if (!own.active()) return filer.status();
  return own(0.0f)(zetaRing)(zetaThrough)(modelText)(armatur.nDN)(dnFixed)(mode)(enteredOpeningPressure)(enteredKv)
      .ok();
}

// The old format holds the zetas in slots 1 and 2 as well; nothing else is taken from it, so the
// other fields keep the values they had.
bool TwVenturiDuese::readLegacyXData() {
  LegacyBlock block;
  if (!block.load(getLegacyData())) return false;
  zetaRing = block.floatAt(1);
  zetaThrough = block.floatAt(2);
  return true;
}

// Takes the figures from a technical record. The zetas fall back to the defaults first, which
// calculate() later reads as a sign that no product data was found. A null record is a valid call
// that leaves the component with just those defaults.
bool TwVenturiDuese::setTecData(vxNetTecData* tecData) {
  zetaRing = kDefaultZetaRing;
  zetaThrough = kDefaultZetaThrough;
  m_tecData = tecData;
  tecArmatur.clear();
  modelText.Empty();
  figures.clear();
  if (!tecData) return true;
  TecTagWalker tag(tecData);
  // Tags with empty text are skipped. If #AAT or #ZTA occurs more than once the last one counts,
  // whereas every #ZTD, #KVD and #POD entry is handed on to the list of variants.
  while (tag.next()) {
    if (tag.text().IsEmpty()) continue;
    if (tag.is(L"#AAT"))
      zetaRing = static_cast<float>(tag.value());
    else if (tag.is(L"#ZTA"))
      zetaThrough = static_cast<float>(tag.value());
    else if (tag.is(L"#ZTD"))
      tecArmatur.setZetaFromEntry(tag.text());
    else if (tag.is(L"#KVD"))
      tecArmatur.setKvsFromEntry(tag.text());
    else if (tag.is(L"#POD"))
      tecArmatur.setDpMinFromEntry(tag.text());
  }
  // These two record types select a figure model. This has to come before the #MMD tag is looked
  // at, since that tag is used only while the file name is still empty. A component whose code can
  // be determined otherwise is left alone.
  const CString& typeKey = tecData->getTypeText();
  if (typeKey == L"S_Stroemungsteiler_dyn" && determineMmdCode() == L"USER") {
    setMmdFileName(L"KEMP");
    modelText = L"650";
  } else if (typeKey == L"S_Stroemungsteiler" && determineMmdCode() == L"USER") {
    setMmdFileName(L"KEMP");
    modelText = L"640";
  }
  if (getDataSetName().IsEmpty()) setDataSetName(tecData->getBezeichnung());
  if (getMmdFileName().IsEmpty()) {
    CString code;
    TecTagWalker mmd(tecData);
    // The walk runs to the end without stopping, so the last #MMD that has a text wins.
    while (mmd.next())
      if (mmd.is(L"#MMD") && !mmd.text().IsEmpty()) code = mmd.text();
    setMmdFileName(code.IsEmpty() ? CString(L"USER") : code);
  }
  // The variant list gets its code and maker only now, when both names are final, and is checked
  // after that.
  tecArmatur.m_sMmdKuerzel = getMmdFileName();
  tecArmatur.m_sHersteller = getDataSetName();
  tecArmatur.checkData(true);
  return true;
}

// ---- kinds and codes

CString TwVenturiDuese::getDefaultCatalogueCode() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->catalogueCode : CString();
}

// Not a plain comparison: 2 and -1 ask the same question, and both also require the code "GFJG".
// With mode 2 and any other code every value passed here gives false.
bool TwVenturiDuese::isMode(int t) const {
  switch (t) {
    case 0: return mode == 0;
    case 1: return mode == 1;
    case 2:
    case -1: return mode == 2 && getMmdFileName() == L"GFJG";
    default: return false;
  }
}

bool TwVenturiDuese::hasFigureModel() const { return getMmdFileName() == L"KEMP" && getModelNumber() != 0; }

int32_t TwVenturiDuese::getModelNumber() const { return static_cast<int32_t>(TecValueOf(modelText)); }

// Sorts the divider into one of six kinds from what is known about it. The flags say which family
// the data points to, and a kind applies only if its own flag is set and none of the others. When
// two flags are set no kind applies at all, and callers must cope with false for every number.
bool TwVenturiDuese::isBauart(int kind) const {
  // A figure model or a catalogue valve that can really be found settles the kind as 2; the codes
  // are then not looked at. An id and DN without a matching valve in the container do not count.
  const bool a = hasFigureModel() ||
                 (armatur.nId > 0 && armatur.nDN > 0 && TwArmaturContainer::instance().getArmatur(armatur) != nullptr);
  const bool zeta = tecArmatur.hasZetaValues();
  // Kind 0 is the plain divider: it has either no variants or variants with zeta values. Variants
  // that bring only kv values rule it out.
  const bool z = tecArmatur.getCount() == 0 || zeta;
  bool v = false, r = false, g = false, f = false;
  if (!a) {
    const CString c = isMode(-1) ? getMmdFileName() : getArticleCode();
    const bool noArticle = getArticleCode().IsEmpty();
    const CString def = getDefaultCatalogueCode();
    // The default code from the settings stands in only when there is no article code. The family
    // alone is not enough either: this one also needs zeta values, the next one data rows.
    v = zeta && (IsCode(c, L"HRNK") || (noArticle && IsCode(def, L"HRNK")));
    r = !rows.empty() && (IsKald(c) || (noArticle && IsKald(def)));
    // With its own code this family needs curve data, but as the default code it is accepted
    // without any.
    g = (IsCode(c, L"GFJG") && hasCurveData()) || (noArticle && IsCode(def, L"GFJG"));
    f = IsCode(c, L"FRRW");
  }
  switch (kind) {
    case 0: return z && !a && !r && !v && !g && !f;
    case 1: return v && !a && !r && !g && !f;
    case 2: return a && !r && !v && !g && !f;
    case 3: return r && !a && !v && !g && !f;
    case 4: return g && !a && !r && !v && !f;
    case 5: return f && !g && !a && !r && !v;
    default: return false;
  }
}

CString TwVenturiDuese::determineMmdCode() {
  // Has a lasting side effect: an empty article code is filled from the pipe at connection 0 and
  // then kept, so a later change of that pipe is not picked up here. A pipe with the code "USER"
  // gives nothing to go by and is passed over.
  if (articleCode.IsEmpty()) {
    vxNetBauteil* first = neighbourAt(0);
    if (first && first->isRohr()) {
      const CString code = first->getMmdFileName();
      if (code != L"USER") articleCode = code;
    }
  }
  const CString own = getMmdFileName();
  // A stored code stays (only manual mode makes it "USER"); "USER" and an empty code are derived.
  if (!own.IsEmpty() && own != L"USER") return isMode(2) ? CString(L"USER") : own;
  // The article code decides first, and the default code only if there is none. With "KD07" as
  // article code and "GFJG" as default the result is "KALD". "FRRW" is recognised as an article
  // code only; as the default it leads to "USER".
  const CString t = getArticleCode();
  const bool noArticle = t.IsEmpty();
  const CString def = getDefaultCatalogueCode();
  if (t == L"HRNK" || (noArticle && def == L"HRNK")) return L"HRNK";
  if (IsKald(t) || (noArticle && IsKald(def))) return L"KALD";
  if (t == L"GFJG" || (noArticle && def == L"GFJG")) return L"GFJG";
  if (t == L"FRRW") return L"FRRW";
  return L"USER";
}

CString TwVenturiDuese::getProductName() const {
  if (isBauart(1)) return Translate(L"Aqualoop+ Einpressdüse");
  if (isBauart(2)) {
    // Without a chosen catalogue valve the kind comes from a figure model. A variant with a
    // positive opening pressure marks figure 650, because the table for 640 has none.
    if (!(armatur.nId > 0 && armatur.nDN > 0)) {
      for (int i = 0; i < tecArmatur.getCount(); ++i)
        if (tecArmatur.getAt(i)->m_dDpMin > 0.0) return Translate(L"Strömungsteiler Figur 650");
      return Translate(L"Strömungsteiler Figur 640");
    }
    const vxVDIArmaturen::vxArmatur* valve = TwArmaturContainer::instance().getArmatur(armatur);
    const vxVDIArmaturen::vxArmaturenModell* model = valve ? valve->getModell() : nullptr;
    // May be empty when the valve or its model cannot be found; getDisplayName() then uses the
    // name of the base class.
    return model ? model->getModelType() : CString();
  }
  if (isBauart(3)) return Translate(L"Strömungstrenner");
  if (isBauart(0)) return m_name.IsEmpty() ? Translate(L"Strömungsteiler") : m_name;
  if (isBauart(4)) return Translate(L"Strömungsteiler JRGUFLOW");
  if (isBauart(5)) return Translate(L"Strömungsverteiler");
  return Translate(L"Strömungsteiler");
}

CString TwVenturiDuese::getDisplayName() const {
  const CString name = getProductName();
  return name.IsEmpty() ? vxNetBauteil::getDisplayName() : name;
}

CString TwVenturiDuese::getReportTitle(bool isError) const {
  return Translate(isError ? L"Fehler" : L"Hinweis") + L" " + getProductName();
}

bool TwVenturiDuese::addFlushingConsumer(vxNetBauteil* consumer) {
  // Null is refused, but the same consumer may be added twice and then counts twice.
  if (!consumer) return false;
  flushingConsumers.push_back(consumer);
  return true;
}

vxNetBauteil* TwVenturiDuese::getFlushingConsumer(int index) const {
  return index >= 0 && index < getFlushingConsumerCount() ? flushingConsumers[static_cast<size_t>(index)] : nullptr;
}

// ---- dimensions

int16_t TwVenturiDuese::assignDimension() {
  // Collects the DNs at the connections and takes the largest as that of the divider. The search
  // starts from the present DN, so this can raise it but not lower it: at DN 20 with only DN 15
  // around it, it stays at 20.
  m_connectionDims.resize(4);
  const int n = std::min(getAnschlussCount(), 4);
  int32_t dn = m_dimension.DN;
  for (int i = 0; i < n; ++i) {
    vxNetBauteil* neighbour = nullptr;
    // One open connection is enough to stop with -4. The overall DN is then unchanged, although
    // the entries of earlier connections may already be updated.
    if (!getConnectedBauteil(i, neighbour) || !neighbour) return -4;
    if (SDim* entry = neighbour->getConnectionDimension(this)) m_connectionDims[static_cast<size_t>(i)] = *entry;
    dn = std::max<int32_t>(dn, m_connectionDims[static_cast<size_t>(i)].DN);
  }
  m_dimension.DN = dn;
  return static_cast<int16_t>(dn);
}

int32_t TwVenturiDuese::getDimensionText(CString& text) const {
  // Describes the two main connections only: "DN 25xDN 20" when they differ, a single "DN 20" when
  // they are equal. The return value is the DN of connection 0, not the larger one.
  text.Empty();
  const int32_t d0 = m_connectionDims.size() > 0 ? m_connectionDims[0].DN : 0;
  const int32_t d1 = m_connectionDims.size() > 1 ? m_connectionDims[1].DN : 0;
  CString part;
  if (d0 != d1) {
    if (d0 > 0) text.Format(Translate(L"DN %d"), d0);
    if (d1 > 0) {
      part.Format(Translate(L"DN %d"), d1);
      text += L"x" + part;
    }
  } else if (d0 > 0) {
    text.Format(Translate(L"DN %d"), d0);
  }
  return d0;
}

CString TwVenturiDuese::getDnText() const {
  CString text;
  VenturiArm row;
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  // A matching data row has priority, so the text shows the product's DNs even where those of the
  // pipes differ. Without a row the flow directions must be known, otherwise the text stays empty.
  if (findDataRow(row)) {
    text.Format(L"%i/%i/%i/%i", row.dn[VenturiArm::kInlet], row.dn[VenturiArm::kRingB], row.dn[VenturiArm::kRingA],
                row.dn[VenturiArm::kOutlet]);
  } else if (getConnectionOrder(inlet, outlet, ringA, ringB) && m_connectionDims.size() == 4) {
    text.Format(L"%i/%i/%i/%i", m_connectionDims[static_cast<size_t>(inlet)].DN,
                m_connectionDims[static_cast<size_t>(ringA)].DN, m_connectionDims[static_cast<size_t>(ringB)].DN,
                m_connectionDims[static_cast<size_t>(outlet)].DN);
  }
  return text;
}

// ---- neighbours

vxNetBauteil* TwVenturiDuese::neighbourAt(int i) const {
  vxNetBauteil* neighbour = nullptr;
  return getConnectedBauteil(i, neighbour) ? neighbour : nullptr;
}

vxNetTeilstrecke* TwVenturiDuese::sectionAt(int i) const {
  vxNetBauteil* neighbour = neighbourAt(i);
  return neighbour ? neighbour->getTeilstrecke() : nullptr;
}

std::array<int32_t, 4> TwVenturiDuese::neighbourDns() const {
  std::array<int32_t, 4> dn{};
  // A 0 means unknown, either because nothing is connected or because the pipe belongs to a
  // circulation section, whose size says nothing about the divider's connection. findDataRow()
  // fills such gaps from the opposite connection.
  for (int i = 0; i < 4; ++i) {
    vxNetBauteil* neighbour = neighbourAt(i);
    if (!neighbour) continue;
    const vxNetTeilstrecke* section = neighbour->getTeilstrecke();
    dn[static_cast<size_t>(i)] = section && section->isCirculation() ? 0 : neighbour->getDimension().DN;
  }
  return dn;
}

int TwVenturiDuese::outflowMainConnection() const {
  // Returns which main connection the water leaves through, that is, the one with flow direction 1
  // while the other has 0. Equal or unset directions give -1, and everything that depends on the
  // order of the connections then stops.
  vxNetAnschluss *c0 = nullptr, *c1 = nullptr;
  if (!getAnschluss(0, c0) || !getAnschluss(1, c1) || !c0 || !c1) return -1;
  if (c0->flowDirection == 0 && c1->flowDirection == 1) return 1;
  if (c0->flowDirection == 1 && c1->flowDirection == 0) return 0;
  return -1;
}

// Tells which connection plays which part. If the water leaves at 1 the order is inlet 0, outlet
// 1, ring 3 and 2; if it leaves at 0 everything is mirrored to inlet 1, outlet 0, ring 2 and 3.
// When the direction is unknown the outputs hold the first order but the result is false, so the
// return value must be checked.
bool TwVenturiDuese::getConnectionOrder(int& inlet, int& outlet, int& ringA, int& ringB) const {
  inlet = 0;
  outlet = 1;
  ringA = 3;
  ringB = 2;
  // The host gives no order of its own; the flow roles of the main connections decide.
  const int out = outflowMainConnection();
  if (out < 0) return false;
  if (out == 0) {
    inlet = 1;
    outlet = 0;
    ringA = 2;
    ringB = 3;
  }
  return true;
}

// ---- hydraulics

double TwVenturiDuese::getInletFlow(int calcCase) const {
  // Returns litres per second. Cases 1 and 2 take the circulation flow and the disinfection flow
  // from the ring results, case 0 the design flow at the inlet; any other case, or missing
  // results, gives 0, which callers treat as no flow.
  if (calcCase == 1 || calcCase == 2) {
    const CZirkErgebnis* results = getZirkErgebnis();
    if (!results) return 0.0;
    return units::kLitresPerCubicMetre *
           (calcCase == 1 ? results->getVolumenstrom() : results->getVolumenstromDesinfektion());
  }
  if (calcCase != 0) return 0.0;
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  if (!getConnectionOrder(inlet, outlet, ringA, ringB)) return 0.0;
  vxNetBauteil* neighbour = neighbourAt(inlet);
  if (!neighbour) return 0.0;
  const vxNetTeilstrecke* section = neighbour->getTeilstrecke();
  // The section's flow is preferred to that of the neighbouring part. The sign is dropped below
  // because it depends on the direction in which the section was laid out.
  const double flow = section ? section->getDruckverlust().flow : neighbour->getDruckverlust().flow;
  return units::kLitresPerCubicMetre * std::fabs(flow);
}

CArmatur* TwVenturiDuese::getTecVariant() const {
  // Null if there are no variants or no DN yet. A DN that is not in the list gets the last
  // variant, so a result does not prove that the size matches.
  if (tecArmatur.getCount() == 0 || m_dimension.DN <= 0) return nullptr;
  CArmatur* variant = tecArmatur.findByDn(m_dimension.DN);
  return variant ? variant : tecArmatur.lastVariant();
}

// Looks for the row that fits the connected pipes and copies it out. It needs known flow
// directions. The first match counts, so the order of the rows decides between equal candidates.
bool TwVenturiDuese::findDataRow(VenturiArm& row) const {
  const std::array<int32_t, 4> dn = neighbourDns();
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  if (!getConnectionOrder(inlet, outlet, ringA, ringB)) return false;
  int32_t dIn = dn[static_cast<size_t>(inlet)], dOut = dn[static_cast<size_t>(outlet)];
  // A missing DN is taken from its partner, and both ring ends get the larger of the two. Inlet
  // 25, outlet unknown and ring ends 0 and 20 lead to a search for {25, 20, 20, 25}.
  if (dIn == 0) dIn = dOut;
  if (dOut == 0) dOut = dIn;
  int32_t rA = dn[static_cast<size_t>(ringA)], rB = dn[static_cast<size_t>(ringB)];
  if (rA == 0) rA = rB;
  if (rB == 0) rB = rA;
  const int32_t r = std::max(rA, rB);
  for (const VenturiArm& candidate : rows) {
    if (candidate.dn == std::array<int32_t, 4>{dIn, r, r, dOut}) {
      row = candidate;
      return true;
    }
  }
  // Without an exact match the ring is ignored: the first row whose inlet or outlet has the larger
  // of the two main DNs is good enough. In the example above {25, 15, 15, 25} would be taken.
  const int32_t larger = std::max(dIn, dOut);
  for (const VenturiArm& candidate : rows) {
    if (candidate.dn[VenturiArm::kInlet] == larger || candidate.dn[VenturiArm::kOutlet] == larger) {
      row = candidate;
      return true;
    }
  }
  return false;
}

void TwVenturiDuese::getThroughCoefficients(double& a1, double& a2) const {
  // Without a row, or when the points do not allow a fit, both coefficients are 0 and the through
  // loss becomes 0 with them.
  a1 = a2 = 0.0;
  VenturiArm row;
  if (!findDataRow(row)) return;
  double s2 = 0.0, s3 = 0.0, s4 = 0.0, sy = 0.0, s2y = 0.0;
  // Only complete pairs count; surplus values in the longer list are left out of the sums.
  const size_t n = std::min(row.throughFlow.size(), row.throughDp.size());
  for (size_t i = 0; i < n; ++i) {
    const double x = row.throughFlow[i], y = row.throughDp[i];
    s2 += x * x;
    s3 += x * x * x;
    s4 += x * x * x * x;
    sy += x * y;
    s2y += x * x * y;
  }
  SolveThroughFit(s2, s3, s4, sy, s2y, a1, a2);
}

double TwVenturiDuese::getThroughPressureLossAt(double flow) const {
  double a1 = 0.0, a2 = 0.0;
  getThroughCoefficients(a1, a2);
  // The absolute value gives the quadratic term the sign of the flow, so reversed flow yields a
  // loss of the opposite sign: with a1=1 and a2=2 a flow of 1 gives 3 and a flow of -1 gives -3.
  return a1 * flow + a2 * flow * std::fabs(flow);
}

double TwVenturiDuese::getThroughPressureLoss(int calcCase) const {
  const double q = getInletFlow(calcCase);
  return q > 0.0 ? getThroughPressureLossAt(q) : 0.0;
}

// Builds the ring curve for the present main flow by blending the two neighbouring stored curves
// point by point, then fits a parabola through the result. False means there is no row or the main
// flow is not within its grid; true with three zeros is possible if the points do not allow a fit.
bool TwVenturiDuese::getRingCoefficients(double& c0, double& c1, double& c2, int calcCase) const {
  c0 = c1 = c2 = 0.0;
  VenturiArm row;
  if (!findDataRow(row) || row.mainGrid.empty()) return false;
  const double q = getInletFlow(calcCase);
  const std::vector<double>& g = row.mainGrid;
  // Nothing is extrapolated above the last main flow. addRowFromKv() therefore adds one point
  // beyond the design flow.
  if (!(q > 0.0) || q > g.back()) return false;
  // k becomes the first grid value above q, which requires a rising grid; readDataRows() sorts for
  // this and addRowFromKv() reverses its points.
  size_t k = 0;
  while (k < g.size() && !(g[k] > q)) ++k;
  if (k == g.size()) k = g.size() - 1;  // q equals the last grid value
  // A curve missing from the row, or a value missing from a curve, counts as 0.
  const auto value = [&row](size_t curve, size_t j) {
    return curve < row.ringCurves.size() && j < row.ringCurves[curve].size() ? row.ringCurves[curve][j] : 0.0;
  };
  // w is the share of the lower curve. With main flows 0.2 and 0.4 and q = 0.3, k is 1 and w is
  // 0.5, so both curves count half. At q = 0.2 exactly w is 1 and the lower curve is used
  // unchanged.
  double w = 0.0;
  bool lowerZero = false;
  // Below the first main flow the lower neighbour is an imagined curve of zeros at zero flow. With
  // a first value of 0.2 and q = 0.1 half of the first curve remains.
  if (q < g[0]) {
    w = (g[0] - q) / g[0];
    // Two equal grid values would make the divisor below zero; the upper curve is then used as it
    // stands.
    lowerZero = true;
  } else if (k == 0 || g[k] == g[k - 1]) {
    w = 0.0;
    lowerZero = true;
  } else {
    w = (g[k] - q) / (g[k] - g[k - 1]);
  }
  double n = 0.0, sx = 0.0, sx2 = 0.0, sx3 = 0.0, sx4 = 0.0, sy = 0.0, sxy = 0.0, sx2y = 0.0;
  for (size_t j = 0; j < row.ringGrid.size(); ++j) {
    const double x = row.ringGrid[j];
    const double lower = lowerZero ? 0.0 : value(k - 1, j);
    const double m = value(k, j) * (1.0 - w) + lower * w;
    n += 1.0;
    sx += x;
    sx2 += x * x;
    sx3 += x * x * x;
    sx4 += x * x * x * x;
    sy += m;
    sxy += x * m;
    sx2y += x * x * m;
  }
  SolveQuadraticFit(n, sx, sx2, sx3, sx4, sy, sxy, sx2y, c0, c1, c2);
  // The stored curves hold values from 0 upwards; the caller gets the coefficients with the
  // opposite sign.
  c0 = -c0;
  c1 = -c1;
  c2 = -c2;
  return true;
}

bool TwVenturiDuese::hasCurveData() const {
  VenturiArm row;
  // If a row fits, it alone decides, even when it is incomplete; the curve of the catalogue valve
  // is looked at only when no row fits.
  if (findDataRow(row)) return row.isComplete();
  const auto* valve =
      dynamic_cast<const vxVDIArmaturen::vxArmaturVenturi*>(TwArmaturContainer::instance().getArmatur(armatur));
  return valve && valve->m_kurveVenturi.getSize() > 0;
}

// Turns one valve curve into a full data row. It appends a row in every case, even for an empty
// curve, and addRowFromKv() relies on that when it changes rows.back().
void TwVenturiDuese::addRowFromValveCurve(const vxVDIArmaturen::CKurve& curve) {
  VenturiArm row;
  std::vector<double> ring;
  for (int i = 0; i < curve.getSize(); ++i) {
    const auto& p = curve.getAt(i);
    row.throughFlow.push_back(p.x);
    row.mainGrid.push_back(p.x);
    row.ringGrid.push_back(p.x);
    row.throughDp.push_back(p.z);
    // Negative values are cut to 0 for the ring but kept in the through losses.
    ring.push_back(std::max(0.0, static_cast<double>(p.z)));
  }
  // The valve has a single curve, so it is repeated for every main flow. Blending two neighbouring
  // curves then gives the same curve again.
  row.ringCurves.assign(row.mainGrid.size(), ring);
  row.dn = neighbourDns();
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  // The neighbours' DNs come by connection number, but a row wants inlet, ring, ring, outlet. With
  // DNs {20, 25, 15, 15} and the outlet at connection 0 the row gets {25, 15, 15, 20}. If the
  // direction is unknown they stay in the order of the connections.
  if (getConnectionOrder(inlet, outlet, ringA, ringB)) {
    const std::array<int32_t, 4> byConnection = row.dn;
    row.dn = {byConnection[static_cast<size_t>(inlet)], byConnection[static_cast<size_t>(ringA)],
              byConnection[static_cast<size_t>(ringB)], byConnection[static_cast<size_t>(outlet)]};
  }
  rows.push_back(std::move(row));
}

// Makes up a data row from a kv value where there is no measured curve. Values entered by the user
// win over those of the variant; with neither, kv is 0 and no row is added.
void TwVenturiDuese::addRowFromKv(double flowLimit, CArmatur* variant) {
  if (!variant) variant = getTecVariant();
  const double kv = enteredKv != 0.0 ? enteredKv : (variant ? variant->m_dKvs : 0.0);
  if (kv == 0.0) return;
  // The opening pressure is entered in Pa, while the variant and the curve use hPa.
  const double dpMin =
      enteredOpeningPressure != 0.0 ? enteredOpeningPressure / units::kPaPerHpa : (variant ? variant->m_dDpMin : 0.0);
  const double design = getInletFlow(0);
  // The limit can only widen the range: the points always reach at least the design flow.
  const double flow = (flowLimit == 0.0 || flowLimit < design) ? design : flowLimit;
  // From l/s to m³/h, the unit that goes with kv.
  const double q = 3.6 * flow;
  // No flow, a bad one or one beyond any divider (1 m³/s): no row, and no endless point list.
  if (!(q > 0.0) || !(q <= 3600.0)) return;
  const C1988Config* settings = GetModuleSettings();
  const double rho = GetWasserDichte(settings ? settings->coldWaterTemperature : 283.15);
  // Points from the largest flow down, stored ascending so that the grids rise.
  std::vector<std::pair<double, double>> points;
  // Steps of 0.2 m³/h from one step above q downwards, so that q itself is a point. A flow of 0.1
  // l/s gives q = 0.36, two steps and the points 0.56, 0.36 and 0.16. The small addend keeps
  // rounding from losing the last step.
  const int steps = static_cast<int>(std::floor((q + 0.2) / 0.2 + 1e-9));
  for (int i = 0; i <= steps; ++i) {
    const double m = q + 0.2 - 0.2 * i;
    if (m < -1e-12) break;
    const double mm = std::max(0.0, m);
    // The loss is 1 bar, 1000 hPa, at a flow equal to kv for water of 1000 kg/m³, and grows with
    // the square of the flow. Below the opening pressure the curve is flat: the divider never
    // costs less than that. The flow is stored in l/s again.
    points.emplace_back(mm / 3.6, std::max(dpMin, 1000.0 * (mm / kv) * (mm / kv) * rho / 1000.0));
  }
  std::reverse(points.begin(), points.end());
  vxVDIArmaturen::CKurve curve;
  for (const auto& p : points) {
    vxVDIArmaturen::curveNode node{};
    node.x = static_cast<float>(p.first);
    node.z = static_cast<float>(p.second);
    curve.add(node);
  }
  addRowFromValveCurve(curve);
  std::array<int32_t, 4> dn{};
  // The DNs of the pipes are replaced by the nominal connections of the variant, so findDataRow()
  // can later pick the variant by size. If its text cannot be read the pipes' DNs remain.
  if (variant && ParseFourDns(variant->m_sAnschluss1, dn)) rows.back().dn = dn;
}

// Replaces the variants by those of a figure model. Rows are added to the list without clearing
// it; prepareCalculation() has emptied it beforehand through loadDataRows().
void TwVenturiDuese::applyFigureModel(int32_t model) {
  tecArmatur.clear();
  figures = VenturiFigureTable::forModel(model);
  for (const CString& e : figures.kv) tecArmatur.setKvsFromEntry(e);
  for (const CString& e : figures.connections) tecArmatur.setConnectionsFromEntry(e);
  // Figure 640 has no opening pressure and gets no rows; calculate() works out its loss directly
  // from kv.
  if (figures.model == 640 || figures.model == 0) return;
  for (const CString& e : figures.dpMin) tecArmatur.setDpMinFromEntry(e);
  for (const CString& e : figures.connections) tecArmatur.setConnectionsFromEntry(e);
  for (int i = 0; i < tecArmatur.getCount(); ++i) {
    CArmatur* variant = tecArmatur.getAt(i);
    // The upper flow is the one at which the variant reaches about 1 bar: kv 5.16 corresponds to
    // 5.16 m³/h or 1.43 l/s.
    addRowFromKv(variant->m_dKvs / 3.6, variant);
  }
}

namespace {
// Cells of a product data set are read up to this many columns and rows, however large a table says it is.
constexpr int kMaxDataCells = 256;

// A data-set code or key text that goes into a table path: no catalogue or path separators.
bool IsPlainTableName(const CString& name) {
  // The dot separates the levels of a table path, so a name that contains one would lead to a
  // different table. An empty name is refused as well, since it would leave out a level.
  return !name.IsEmpty() && name.Find(L'\\') < 0 && name.Find(L'/') < 0 && name.Find(L'.') < 0;
}

// A cell as a number; a missing cell, a text or a value that is not finite counts as 0.
double DataCell(MATHANDLE table, MATHANDLE row, int column) {
  double value = 0.0;
  if (matdbReadCellDouble(value, table, row, 0, column) != MATDB_OK || !std::isfinite(value)) return 0.0;
  return value;
}

MATHANDLE ChildTable(MATHANDLE parent, const CString& name) {
  // A parent of 0 yields 0, so lookups can be chained and a missing table simply shows up at the
  // end as no table.
  MATHANDLE node = 0;
  return parent && matdbFindNode(parent, name, node) == MATDB_OK ? node : 0;
}

int DataColumns(MATHANDLE table) { return std::clamp(matdbGetColumnCount(table), 0, kMaxDataCells); }

// The four connection articles of a divider article and their DNs: connections table row
// `article`, columns 0-3; DN of a connection: dimensions table, column 0.
bool ReadDividerConnections(MATHANDLE connections, MATHANDLE dimensions, MATHANDLE article, VenturiArm& row) {
  // Stops at the first connection without an article or a positive DN. The row may then be half
  // filled, and the caller must drop it.
  if (!connections || !dimensions) return false;
  for (int i = 0; i < 4; ++i) {
    MATHANDLE connection = 0;
    int32_t dn = 0;
    if (matdbReadCellHandle(connection, connections, article, 0, i) != MATDB_OK || connection == 0 ||
        matdbReadCellInt(dn, dimensions, connection, 0, 0) != MATDB_OK || dn <= 0)
      return false;
    row.articles[static_cast<size_t>(i)] = static_cast<int32_t>(connection);
    row.dn[static_cast<size_t>(i)] = dn;
  }
  return true;
}
}  // namespace

// Reads the divider entries of one product table, appends them to rows and returns how many were
// added. The ring-flow grid is common to all entries; each entry names its own ring and through
// curves in column 2.
int TwVenturiDuese::readDataRows(MATHANDLE venturi, MATHANDLE connections, MATHANDLE dimensions) {
  const MATHANDLE ringTable = ChildTable(venturi, L"Druckdifferenz_Venturi");
  const MATHANDLE throughTable = ChildTable(venturi, L"Druckdifferenz_Durchgang");
  // Ring-flow grid: the first row of the ring table, its cells from column 0 until one is missing.
  std::vector<double> ringGrid;
  MATHANDLE first = 0;
  if (ringTable && matdbGetFirstRow(ringTable, first) == MATDB_OK && first) {
    const int columns = DataColumns(ringTable);
    for (int c = 0; c < columns; ++c) {
      double x = 0.0;
      // The grid ends at the first cell that cannot be read, so grid position j always corresponds
      // to column j + 1 of the curve tables. Skipping a gap would shift all later values against
      // their flows.
      if (matdbReadCellDouble(x, ringTable, first, 0, c) != MATDB_OK) break;
      ringGrid.push_back(std::isfinite(x) ? x : 0.0);
    }
  }
  int added = 0;
  MATHANDLE entry = 0;
  int count = 0;
  // The counter also runs on for entries that are skipped, so the loop ends after 256 entries at
  // the latest.
  for (int r = matdbGetFirstRow(venturi, entry); r == MATDB_OK && entry && count < kMaxDataCells;
       r = matdbGetNextRow(venturi, entry, entry), ++count) {
    CString curveName;
    if (matdbReadCellText(curveName, venturi, entry, 0, 2) != MATDB_OK || !IsPlainTableName(curveName)) continue;
    VenturiArm row;
    row.zetaThrough = static_cast<float>(DataCell(venturi, entry, 0));
    row.zetaRing = static_cast<float>(DataCell(venturi, entry, 1));
    row.article = static_cast<int32_t>(entry);
    row.ringGrid = ringGrid;
    // Ring curves: column 0 the main flow, columns 1.. the values at the ring-flow grid (Pa → hPa,
    // a value below 0 as 0). Kept in ascending main flows.
    std::vector<std::pair<double, std::vector<double>>> curves;
    if (const MATHANDLE table = ChildTable(ringTable, curveName)) {
      MATHANDLE line = 0;
      int lines = 0;
      for (int k = matdbGetFirstRow(table, line); k == MATDB_OK && line && lines < kMaxDataCells;
           k = matdbGetNextRow(table, line, line), ++lines) {
        std::vector<double> values(ringGrid.size(), 0.0);
        // Cells that are missing count as 0, so each curve has as many values as the grid. A cell
        // of 2500 Pa becomes 25 hPa.
        for (size_t j = 0; j < ringGrid.size(); ++j)
          values[j] = std::max(0.0, 0.01 * DataCell(table, line, static_cast<int>(j) + 1));
        curves.emplace_back(DataCell(table, line, 0), std::move(values));
      }
    }
    // getRingCoefficients() searches the main flows as a rising list. Grid and curves are sorted
    // as pairs, so each curve stays with its flow, and equal flows keep the order of the table.
    std::stable_sort(curves.begin(), curves.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& c : curves) {
      row.mainGrid.push_back(c.first);
      row.ringCurves.push_back(std::move(c.second));
    }
    // Through curve: column 0 the flow, column 1 the loss (Pa → hPa, signs kept).
    if (const MATHANDLE table = ChildTable(throughTable, curveName)) {
      MATHANDLE line = 0;
      int lines = 0;
      for (int k = matdbGetFirstRow(table, line); k == MATDB_OK && line && lines < kMaxDataCells;
           k = matdbGetNextRow(table, line, line), ++lines) {
        row.throughFlow.push_back(DataCell(table, line, 0));
        row.throughDp.push_back(0.01 * DataCell(table, line, 1));
      }
    }
    // An entry without four usable connections is left out altogether: its DNs are what
    // findDataRow() searches by.
    if (!ReadDividerConnections(connections, dimensions, entry, row)) continue;
    rows.push_back(std::move(row));
    ++added;
  }
  return added;
}

bool TwVenturiDuese::loadDataRows(MATHANDLE dataArticle, const CString& mmdCode) {
  // The old rows go first, so after any early return there are none left from an earlier article.
  rows.clear();
  if (dataArticle == 0) return false;
  CString catalogue, key;
  const MATCATALOG own = matdbGetHandleCatalog(dataArticle);
  if (own == 0 || matdbGetCatalogName(own, catalogue) != MATDB_OK || matdbGetKeyText(dataArticle, key) != MATDB_OK)
    return false;
  // "USER" names no catalogue; the default from the settings takes its place.
  const CString code = mmdCode == L"USER" ? getDefaultCatalogueCode() : mmdCode;
  // The code comes from the drawing: one that could name another catalogue or path is refused.
  if (!code.IsEmpty() && !IsPlainTableName(code)) {
    CString text;
    text.Format(Translate(L"Der Datensatz \"%s\" enthält eines der Zeichen \\, / oder . und wird nicht gelesen."),
                code.GetString());
    report(kReportWarning, kLevelFourth, getReportTitle(false), text, true);
    return false;
  }
  // First the article's own table "Artikel.<key>" of its catalogue, then the data set's
  // "DIN1988.Venturi" with the data set's connection tables.
  MATHANDLE articleTable = 0;
  // The article's own table settles the matter as soon as it yields one row. If it is missing or
  // gives nothing, the data set's table is tried.
  if (IsPlainTableName(catalogue) && IsPlainTableName(key) &&
      matdbFindNode(0, catalogue + L".Artikel." + key, articleTable) == MATDB_OK && articleTable) {
    if (const MATHANDLE venturi = ChildTable(articleTable, L"Venturi"))
      if (readDataRows(venturi, ChildTable(articleTable, L"Anschluesse"), ChildTable(articleTable, L"Dimensionen")) > 0)
        return true;
  }
  // Only an empty code can still fail here, since others were refused above.
  if (!IsPlainTableName(code)) return !rows.empty();
  MATHANDLE venturi = 0;
  if (matdbFindNode(0, code + L".DIN1988.Venturi", venturi) == MATDB_OK && venturi) {
    MATHANDLE connections = 0, dimensions = 0;
    // A table that is not found must be 0: readDataRows() then adds no rows instead of working
    // with a handle of unknown content.
    if (matdbFindNode(0, code + L".Anschluesse", connections) != MATDB_OK) connections = 0;
    if (matdbFindNode(0, code + L".Dimensionen", dimensions) != MATDB_OK) dimensions = 0;
    readDataRows(venturi, connections, dimensions);
  }
  return !rows.empty();
}

// Writes the divider's zetas into the sections the water flows into. Unless all connections are
// occupied and the direction is known, nothing is written.
void TwVenturiDuese::applySectionZetas() {
  if (!GetNetContainer()) return;
  // Called for its side effect, which fills an empty article code from the adjoining pipe; the
  // returned code is not needed.
  determineMmdCode();
  for (int i = 0; i < getAnschlussCount(); ++i)
    if (!neighbourAt(i)) return;
  const int out = outflowMainConnection();
  if (out < 0) return;
  if (vxNetTeilstrecke* s = sectionAt(out)) {
    const CArmatur* variant = getTecVariant();
    // Without a variant the component's own value is used. A variant without zeta values writes
    // nothing, because its loss comes from kv instead.
    if (!variant)
      s->setExtraZeta(zetaThrough);
    else if (tecArmatur.hasZetaValues())
      s->setExtraZeta(static_cast<float>(variant->m_dZeta));
  }
  // Of the two ring connections just the one where water leaves the divider gets the ring zeta.
  for (int i = 2; i <= 3 && i < getAnschlussCount(); ++i) {
    vxNetAnschluss* c = nullptr;
    if (getAnschluss(i, c) && c && c->flowDirection == 1)
      if (vxNetTeilstrecke* s = sectionAt(i)) s->setExtraZeta(zetaRing);
  }
}

// The order matters: the code must be settled before the rows are loaded with it and before the
// figure model is tested against it. Product data comes before a figure model, and a chosen
// catalogue valve overrides the mode of both. The zetas come last, when all data is in place.
void TwVenturiDuese::prepareCalculation() {
  setMmdFileName(determineMmdCode());
  if (loadDataRows(article, getMmdFileName())) {
    mode = kModeProductData;
  } else if (hasFigureModel() || isBauart(2)) {
    mode = kModeManual;
    applyFigureModel(getModelNumber());
  } else {
    mode = kModeManual;
    figures.clear();
  }
  if (armatur.nId > 0 && armatur.nDN > 0) mode = kModeCatalogue;
  applySectionZetas();
}

bool TwVenturiDuese::takeArmaturSelection(void* selection) {
  const auto* chosen = static_cast<const ARMATUR*>(selection);
  // The pointer must really point to an ARMATUR; the only check possible is the type number, the
  // same one selectArmatur() counts by. Only id and local flag are taken; loadArmatur() deals with
  // the rest.
  if (!chosen || chosen->nTyp != 5572) return false;
  armatur.nId = chosen->nId;
  armatur.nLokal = 1;
  return true;
}

bool TwVenturiDuese::loadArmatur() {
  armatur.nEinstellung = -1;
  armatur.nTyp = -1;
  TwArmaturContainer& container = TwArmaturContainer::instance();
  // A reference to a local valve that no longer exists is dropped, so that the search below starts
  // without it.
  if (armatur.nId > 0 && armatur.nLokal != 0 && !container.getArmatur(armatur)) {
    armatur.nId = 0;
    armatur.nLokal = 0;
  }
  const double q = getInletFlow(0) * 3600.0;
  const int32_t dn = getDimension().DN;
  const bool fixed = dnFixed != 0;
  // The local list is searched before the global one. The design flow is handed over in litres per
  // hour, and a result counts only with a valid id and DN.
  if (container.findLocalVenturi(q, armatur, dn, fixed)) {
    if (!(armatur.nId >= 1 && armatur.nDN >= 1)) return false;
  } else if (!container.findGlobalVenturi(q, armatur, dn, fixed) || !(armatur.nId >= 1 && armatur.nDN >= 1)) {
    return false;
  }
  const vxVDIArmaturen::vxArmatur* valve = container.getArmatur(armatur);
  if (!valve) return false;
  const auto* venturi = dynamic_cast<const vxVDIArmaturen::vxArmaturVenturi*>(valve);
  // A valve that is not of the venturi type is accepted but has no curve to take over, so neither
  // a row nor a loss is set.
  if (!venturi) {
    mode = kModeCatalogue;
    return true;
  }
  addRowFromValveCurve(venturi->m_kurveVenturi);
  double y = venturi->m_kurveVenturi.getXNearest(static_cast<float>(q), 0);
  y *= units::kPaPerHpa;
  const vxVDIArmaturen::vxArmaturenModell* model = valve->getModell();
  // The loss goes into the second field if the model comprises more than one valve, otherwise into
  // the first; the other field is zeroed so that it is not counted twice.
  if (model && model->getArmaturCount() > 1) {
    m_druckverlust.apparatusLoss1 = 0.0f;
    m_druckverlust.apparatusLoss2 = static_cast<float>(y);
  } else {
    m_druckverlust.apparatusLoss1 = static_cast<float>(y);
    m_druckverlust.apparatusLoss2 = 0.0f;
  }
  mode = kModeCatalogue;
  return true;
}

int32_t TwVenturiDuese::calculate() {
  m_druckverlust.zeta = 0.0f;
  m_druckverlust.apparatusLoss1 = 0.0f;
  // A catalogue valve has priority: if one is found its curve and loss are already stored, and the
  // kinds below are not examined.
  if (loadArmatur()) return 99;
  if (isBauart(2)) {
    const int out = outflowMainConnection();
    vxNetTeilstrecke* s = out >= 0 ? sectionAt(out) : nullptr;
    if (!s) return 99;
    const double q = 3.6 * getInletFlow(0);
    double kv = 0.0, dp = 0.0;
    const CArmatur* variant = getTecVariant();
    // The variant's figures are used only if the user has entered neither value. As soon as one is
    // entered both are needed; with one alone no loss is written.
    if (variant && !(enteredOpeningPressure > 0.0) && !(enteredKv > 0.0)) {
      kv = variant->m_dKvs;
      dp = units::kPaPerHpa * variant->m_dDpMin;
    } else {
      if (!(enteredOpeningPressure > 0.0 && enteredKv > 0.0)) return 99;
      kv = enteredKv;
      dp = enteredOpeningPressure;
    }
    // In Pa: 1 bar when the flow in m³/h equals kv. With q = 2 and kv = 5 this is 100000 · 4 / 25
    // = 16000; an opening pressure of 18 hPa adds 1800, so 17800 is written into the outflow
    // section.
    const double loss = kv > 0.0 ? 100000.0 * q * std::fabs(q) / (kv * kv) : 0.0;
    s->setExtraApparatLossB(static_cast<float>(dp + loss));
    return 99;
  }
  if (isBauart(3) || isBauart(5) || isBauart(1)) {
    applySectionZetas();
    return 99;
  }
  // Zetas that still have the defaults set by setTecData() mean that neither a valve nor product
  // data has supplied values.
  if (std::fabs(zetaRing - kDefaultZetaRing) < kSingular && std::fabs(zetaThrough - kDefaultZetaThrough) < kSingular)
    report(kReportWarning, kLevelFourth, Translate(L"Fehlende Herstellerarmatur"),
           Translate(L"Es konnte weder eine passende VDI-Armatur noch eine Armatur aus den Produktdaten geladen "
                     L"werden. Bitte wählen Sie eine passende VDI-Armatur, einen Hersteller aus den Produktdaten "
                     L"oder geben Sie die Werte manuell an."),
           true);
  figures.clear();
  return 99;
}

void TwVenturiDuese::calculatePressureLoss() {
  if (getZirkErgebnis()) TWLoop::calcDuesenRingDruckverlust(nullptr, this);
}

CZirkErgebnis* TwVenturiDuese::calculateHeatLoss() {
  // The ring's temperatures, mixed at the divider; without a ring the base's (no loss). A ring that
  // led back here is not walked twice.
  if (getZirkErgebnis() && !m_inRingCirculation) {
    m_inRingCirculation = true;
    const bool walked = TWLoop::calcDuesenZirkulation(nullptr, this);
    // Cleared whatever the walk returned; left set, it would send every later call straight to the
    // base class.
    m_inRingCirculation = false;
    if (walked) return getZirkErgebnis();
  }
  return vxNetBauteil::calculateHeatLoss();
}

void TwVenturiDuese::determineMaterial(int) {
  if (!BeginMaterial(*this)) return;
  CArray<int32_t, int32_t> keys;
  keys.SetSize(4);
  // A connection that gets no key keeps 0, which the functions below treat as nothing there.
  for (INT_PTR i = 0; i < keys.GetSize(); ++i) keys[i] = 0;
  getConnectionDimensions(keys);
  addConnectionArticles(keys);
  // Only kind 1 consists of a nozzle and separate adapters; all others are ordered as a single
  // part.
  if (isBauart(1))
    addNozzleArticles(keys);
  else
    addValveArticles(keys);
  // Without a main article the name and data set name are emptied, so no product is shown that was
  // not found.
  if (getArtikelSet(0).IsEmpty()) {
    setName(CString());
    setDataSetName(CString());
  }
}

void TwVenturiDuese::addNozzleArticles(const CArray<int32_t, int32_t>& keys) {
  CRodeVuzeSystem* system = getRohrSystem();
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  if (!system || !getConnectionOrder(inlet, outlet, ringA, ringB)) return;
  // The table named in the technical record comes first, the general one only if that is missing.
  // The nozzle is chosen by the DN at the inlet.
  MATHANDLE table = FindSystemTableNamed(*system, m_tecData ? m_tecData->getMmtKey() : CString());
  if (!table) table = FindSystemTableNamed(*system, L"Venturi");
  const std::array<int32_t, 4> dn = neighbourDns();
  MATHANDLE nozzle = 0;
  if (table && system->FindArtikelByDimension(nozzle, table, dn[static_cast<size_t>(inlet)]) && nozzle)
    getArtikelSet(0).Add(1.0f, nozzle, 0);
  // One adapter on each side of the ring: run inlet and outlet, the ring's ends at its branch.
  const auto key = [&keys](int i) { return i < keys.GetSize() ? static_cast<MATHANDLE>(keys[i]) : 0; };
  const MATHANDLE wanted[3] = {key(inlet), key(outlet), key(ringA)};  // the runs, then the branch
  MATHANDLE found[3] = {0, 0, 0};
  MATHANDLE adapter = 0;
  // The adapter is sought like a tee, with two runs and a branch. Both ends of the ring use the
  // branch, hence two pieces of the same article, and ring A alone stands for the size of both.
  if (system->FindTStueck(adapter, false, wanted, found) == 0 || !adapter) return;
  getArtikelSet(1).Add(2.0f, adapter, 0);
  const std::pair<int, MATHANDLE> joins[] = {
      {inlet, found[0]}, {outlet, found[1]}, {ringA, found[2]}, {ringB, found[2]}};
  for (const auto& [connection, article] : joins) JoinConnectionArticle(*this, article, key(connection));
}

void TwVenturiDuese::addValveArticles(const CArray<int32_t, int32_t>& keys) {
  VenturiArm row;
  // A data row already names the divider's articles, so nothing else is searched when one fits.
  if (findDataRow(row)) {
    addDataRowArticles(row);
    return;
  }
  // The material article, else the catalogue valve's article in its own catalogue.
  MATHANDLE product = article;
  // The valve's article number is a key in its own catalogue, which must be selected before the
  // lookup.
  if (!product && armatur.nId > 0)
    if (const vxVDIArmaturen::vxArmatur* valve = TwArmaturContainer::instance().getArmatur(armatur))
      if (!valve->getArtikelNr().IsEmpty() && matdbSelectCatalog(valve->getVxCatID()) == MATDB_OK)
        product = matdbGetKeyHandle(valve->getArtikelNr());
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  if (product && getConnectionOrder(inlet, outlet, ringA, ringB)) {
    MATHANDLE connections[2] = {0, 0};
    ReadArticleConnections(product, connections);
    AddExpandedArticle(getArtikelSet(0), product, 1.0f, 0);
    const int ends[2] = {inlet, outlet};
    for (int i = 0; i < 2; ++i)
      if (connections[i] && ends[i] < keys.GetSize())
        JoinConnectionArticle(*this, connections[i], static_cast<MATHANDLE>(keys[ends[i]]));
  }
  // The lookup above may have switched the current catalogue, so the default one is selected
  // again.
  SelectDefaultCatalogue();
}

void TwVenturiDuese::addDataRowArticles(const VenturiArm& row) {
  // The divider itself is added before the flow direction is examined; without a direction just
  // the connection pieces are missing.
  if (row.article != 0) getArtikelSet(0).Add(1.0f, static_cast<MATHANDLE>(row.article), 0);
  CArray<int32_t, int32_t> keys;
  keys.SetSize(4);
  for (INT_PTR i = 0; i < keys.GetSize(); ++i) keys[i] = 0;
  getConnectionDimensions(keys);
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  if (!getConnectionOrder(inlet, outlet, ringA, ringB)) return;
  const bool fromPipeDataSets = isMode(-1) || isMode(1);
  const std::pair<int, int> order[] = {{VenturiArm::kInlet, inlet},
                                       {VenturiArm::kRingA, ringA},
                                       {VenturiArm::kRingB, ringB},
                                       {VenturiArm::kOutlet, outlet}};
  CRodeVuzeSystem* system = getRohrSystem();
  for (const auto& [slot, connection] : order) {
    MATHANDLE article = static_cast<MATHANDLE>(row.articles[static_cast<size_t>(slot)]);
    if (!article) continue;
    // The same connection in the data set of the pipe there, when that data set has it.
    vxNetBauteil* pipe = neighbourAt(connection);
    if (fromPipeDataSets && pipe && pipe->isRohr()) {
      const CString code = pipe->getMmdFileName();
      // The article's key text is looked up in the pipe's catalogue. If that catalogue cannot be
      // selected or has no such key, the article from the row stays.
      CString text;
      if (IsPlainTableName(code) && matdbGetKeyText(article, text) == MATDB_OK && matdbSelectCatalog(code) == MATDB_OK)
        if (const MATHANDLE there = matdbGetKeyHandle(text)) article = there;
    }
    const MATHANDLE pipeKey = connection < keys.GetSize() ? static_cast<MATHANDLE>(keys[connection]) : 0;
    // First try to bridge pipe and connection with reducers; if that is not possible the
    // connection article itself goes on the list once.
    if (!system || !system->AddReduzierungen(&getArtikelSet(1), pipeKey, article, 0, false))
      getArtikelSet(1).Add(1.0f, article, 0);
  }
}

namespace {
// The lines of one article set: for the first set a pre-text line before an article that has one.
void AddDividerArticleLines(StListeClass& list, const CArtikelSet& set, const BomCatalogue& catalogue,
                            const CString& maker, const CString& code, double q, bool preTexts) {
  const CString pieces = Translate(L"@Stückliste_Menge@Stck");
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = set.GetNext(pos);
    // Items without an article, and those marked to stay out of the list, produce no line.
    if (!item || !item->m_hArtikel || (item->m_nFlags & kArtikelNotInBom)) continue;
    CString keyText, number;
    if (matdbGetKeyText(item->m_hArtikel, keyText) != MATDB_OK) continue;
    MATHANDLE articles = 0;
    if (matdbFindNode(0, L"Artikel", articles) == MATDB_OK) matdbReadCellText(number, articles, item->m_hArtikel, 0, 0);
    const CString k = GetMatStringTableText(catalogue.info2, item->m_hArtikel, CString()) + keyText;
    const int flag = item->m_nFlags & 1;
    const CString preText = preTexts ? GetArtikelVortext(L"DIN1988", item->m_hArtikel) : CString();
    // The pre-text always has quantity 1, while the article line is multiplied. The endings _0 and
    // _1 keep the two sort keys apart, with the pre-text's being the lower.
    if (!preText.IsEmpty())
      list.AddMMDArtikel(1.0f, L"_VT", maker, code, keyText, preText, CString(), 0, k + L"_0", flag);
    list.AddMMDArtikel(static_cast<float>(item->m_fMenge * q),
                       GetMatStringTableText(catalogue.info1, item->m_hArtikel, pieces), maker, code, keyText, number,
                       CString(), 0, k + L"_1", flag);
  }
}
}  // namespace

bool TwVenturiDuese::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  const vxNetTecData* record = getTecData();
  // False means that nothing was added: there is no record, the record is kept out of the list, or
  // neither an article nor an article code is known.
  if (!record || record->getStlFlag() == 0 || (article == 0 && articleCode.IsEmpty())) return false;
  if (armatur.nId > 0 && armatur.nDN > 0 && determineArmaturMaterial(armatur, list)) return true;
  // A piece count of 0 or less counts as one.
  const double q = quantity * std::max<int>(1, getPieceCount());
  CArtikelSet& first = getArtikelSet(0);
  if (first.IsEmpty()) return AddGenericBillOfMaterialsLine(*this, list, materialList, quantity, false);
  // Maker and code: the material article's catalogue, or in product-data mode the data set's.
  CString code;
  if (isMode(-1) || isMode(1)) {
    code = getMmdFileName() == L"USER" ? getDefaultCatalogueCode() : getMmdFileName();
  } else if (const MATCATALOG own = matdbGetHandleCatalog(article)) {
    matdbGetCatalogName(own, code);
  }
  const BomCatalogue catalogue = OpenBomCatalogue(code, code);
  bool any = false;
  // The set can hold entries without an article handle. Only if at least one is real are the
  // catalogue lines written; otherwise a single line made up from the component's names takes
  // their place.
  for (POSITION pos = first.GetHeadPosition(); pos && !any;) {
    const CArtikelSetItem* item = first.GetNext(pos);
    any = item && item->m_hArtikel;
  }
  if (any) {
    AddDividerArticleLines(list, first, catalogue, catalogue.manufacturer, code, q, true);
  } else {
    CString number = getDataSetNumber();
    if (number.IsEmpty()) number = L"-";
    CString typeName = tecArmatur.m_sMmdKuerzel;
    if (typeName.IsEmpty()) typeName = getDataSetName();
    list.AddMMDArtikel(static_cast<float>(q), L"Stck", getDisplayName(), typeName, number, getDisplayName(), CString(),
                       0, CString(), 0);
  }
  // The connection pieces in the second set go into the material list alone, and without
  // pre-texts.
  if (materialList)
    AddDividerArticleLines(*materialList, getArtikelSet(1), catalogue, catalogue.manufacturer, code, q, false);
  return true;
}

void TwVenturiDuese::selectArmatur() {
  if (!GetNetContainer()) return;
  // Chooses nothing by itself; it warns when no valve is assigned although the list does contain
  // valves of this type.
  if (!TwArmaturContainer::instance().getArmatur(armatur) && TwArmaturContainer::instance().getCountOf(5572, false) > 0)
    report(kReportWarning, kLevelFourth, Translate(L"Ungeeignete Ventilauswahl"),
           Translate(L"Es konnte keine passende Armatur in der globalen Liste gefunden werden.") + L"\n" +
               Translate(L"Es müssen ggf. weitere geeignete Armaturen in der Vorauswahl hinzufügt werden."),
           false);
}

void TwVenturiDuese::report(ReportKind kind, ReportLevel level, const CString& title, const CString& text,
                            bool merge) const {
  vxNetContainer* net = GetNetContainer();
  // Outside a network container there is no installation to attach the message to, so it is
  // dropped silently.
  if (!net) return;
  ReportTo(kind, level, title, text,
           {.installation = net->getCurrentAnlage(), .component = const_cast<TwVenturiDuese*>(this)}, merge);
}
