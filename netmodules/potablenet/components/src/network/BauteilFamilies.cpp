// The families of operations every component class implements alike.
#include "netmodel/BauteilFamilies.h"

#include <limits>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <cwchar>

#include <PipeTab/DimTab.h>
#include <afx/encoding.h>
#include <corebase/Translation.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/UnitFactors.h>
#include <netframework/NetModule.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"

// Gives the component classes one common way to report, to read and write record values, to take
// over catalogue data and to settle dimensions. The readers leave a target as it was when nothing
// usable arrives, so defaults set beforehand survive. Two helpers need an order of calls: a
// TecTagWalker must have returned true from next() before its tag or value is asked, and a
// LegacyBlock must be loaded before its bytes mean anything. For dimensions, each connection has a
// slot that copies the neighbour's, the component takes the largest of them, and the text comes
// from a translated pattern cached per thread.
void AddBauteilReport(vxNetBauteil& component, ReportKind kind, ReportLevel level, const wchar_t* title,
                      const CString& text) {
  const vxNetContainer* container = GetNetContainer();
  ReportTo(kind, level, Translate(title), text,
           {.installation = container ? container->getCurrentAnlage() : nullptr, .component = &component}, true);
}

// Only reports: the caller has to keep the old value itself, as the text says it did. The field
// name and range go into the text as given, while the title is passed untranslated because
// AddBauteilReport() translates it.
void ReportRefusedValue(vxNetBauteil& component, const wchar_t* field, double value, const wchar_t* range, bool error) {
  CString text;
  text.Format(Translate(L"%s = %g liegt außerhalb des zulässigen Bereichs (%s) und wurde nicht übernommen."), field,
              value, range);
  AddBauteilReport(component, error ? kReportError : kReportWarning, kLevelFirst, L"Unzulässiger Wert", text);
}

// The mode decides which of the two inputs is stored, narrowed to float. The other stored value is
// not reset, and the return is 99 in both modes.
int CalculateEnteredResistance(vxNetBauteil& component, bool zetaMode, double zeta, double pressureLoss) {
  CDruckverlust& loss = component.getDruckverlust();
  if (zetaMode)
    loss.zeta = static_cast<float>(zeta);
  else
    loss.apparatusLoss1 = static_cast<float>(pressureLoss);
  return 99;
}

// ---- component record

BauteilValueReader& BauteilValueReader::operator()(float& value) {
  // While active() is false, nothing is read and the target keeps its value. Returning the reader
  // lets calls be chained, and the order of the chain is the order of the values in the record.
  if (active()) m_filer.readFloat(value);
  return *this;
}
BauteilValueReader& BauteilValueReader::operator()(double& value) {
  if (active()) m_filer.readDouble(value);
  return *this;
}
BauteilValueReader& BauteilValueReader::operator()(int32_t& value) {
  if (active()) m_filer.readInt32(value);
  return *this;
}
BauteilValueReader& BauteilValueReader::operator()(bool& value) {
  if (active()) m_filer.readBool(value);
  return *this;
}
BauteilValueReader& BauteilValueReader::operator()(CString& value) {
  if (active()) m_filer.readString(value);
  return *this;
}

// Reads a number of entries that must lie between 0 and the limit, both included: with a limit of
// 10, 10 passes while 11 and -1 are refused. On false the caller's value is unchanged, but a
// number that was read is already used up in the record.
bool BauteilValueReader::count(int32_t& value, int32_t limit) {
  int32_t n = 0;
  if (!active() || !m_filer.readInt32(n)) return false;
  if (n < 0 || n > limit) return false;
  value = n;
  return true;
}

// The counterpart of the reader: the argument's type selects how the value is stored, so types and
// order must match the reading chain exactly.
BauteilValueWriter& BauteilValueWriter::operator()(float value) {
  if (active()) m_filer.writeFloat(value);
  return *this;
}
BauteilValueWriter& BauteilValueWriter::operator()(double value) {
  if (active()) m_filer.writeDouble(value);
  return *this;
}
BauteilValueWriter& BauteilValueWriter::operator()(int32_t value) {
  if (active()) m_filer.writeInt32(value);
  return *this;
}
// A plain wide string literal would convert to bool and land here, so texts have to be passed as
// CString.
BauteilValueWriter& BauteilValueWriter::operator()(bool value) {
  if (active()) m_filer.writeBool(value);
  return *this;
}
BauteilValueWriter& BauteilValueWriter::operator()(const CString& value) {
  if (active()) m_filer.writeString(value);
  return *this;
}

// ---- element parameters

bool ReadParameterValues(const CString& elementId, std::initializer_list<ParameterValue> parameters) {
  constexpr double kIgnored = 1e-10;  // smaller values count as not given
  bool taken = false;
  for (const ParameterValue& p : parameters) {
    double value = 0.0;
    // An entry without a target is skipped, and the remaining ones are still read.
    if (!p.target) continue;
    thread_local CString key;  // keeps its room from one element to the next
    key.str().assign(p.key ? p.key : L"");
    if (!ReadElementAttributeDouble(elementId, key, p.unitCode, value)) continue;
    // Written as a negated comparison so that a value that is not a number is refused as well. A
    // stored 0 counts as not given, so it never overwrites the target.
    if (!(std::fabs(value) > kIgnored)) continue;
    *p.target = value;
    taken = true;
  }
  // True as soon as one parameter was taken, which does not mean that all were found.
  return taken;
}

// ---- technical-data tags

namespace {

constexpr int kMaxValueLength = 256;  // longer value texts are no numbers or keys a class reads

}  // namespace

// An unreadable text and a real 0 give the same result. Use TecNumberOf() where the difference
// matters.
double TecValueOf(const CString& text) {
  double value = 0.0;
  return TecNumberOf(text, value) ? value : 0.0;
}

bool TecNumberOf(const CString& text, double& value) {
  // A plain decimal text with a decimal point, whatever the locale.
  std::string narrow;
  for (int i = 0; i < text.GetLength() && i < kMaxValueLength; ++i) {
    const wchar_t c = text[i];
    // A character outside ASCII becomes '?', which cannot be part of a number and so ends it:
    // "12³" reads as 12.
    narrow.push_back(c < 128 ? static_cast<char>(c) : '?');
  }
  const char* begin = narrow.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  value = 0.0;
  int consumed = 0;
  // Created once and kept for the process, so a call does not pay for building a locale.
  static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  // Changes the locale of the calling thread only and is undone right after the scan. In a locale
  // with a decimal comma "12.5" would otherwise be read as 12.
  locale_t previous = uselocale(cLocale);
  const int n = std::sscanf(begin, "%lf%n", &value, &consumed);
  uselocale(previous);
  // The scan also accepts words such as "inf" and "nan", hence the test for a finite value. Text
  // after the number is allowed: "12.5 mm" gives 12.5.
  if (n != 1 || !std::isfinite(value)) {
    value = 0.0;
    return false;
  }
  return true;
}

namespace {

// towupper of the "C" locale the module runs in, without its call for ASCII.
std::wint_t UpperTagChar(wchar_t c) {
  if (c < 128)
    return c >= L'a' && c <= L'z' ? static_cast<std::wint_t>(c - (L'a' - L'A')) : static_cast<std::wint_t>(c);
  return std::towupper(c);
}

}  // namespace

const CString TecTagWalker::kNoText;

bool TecTagWalker::next() {
  if (!m_record) return false;
  for (;;) {
    // The record keeps the position of the walk itself, so two walks over the same record at one
    // time would disturb each other.
    const vxTecRow* row = m_started ? m_record->getNextAttribute() : m_record->getFirstAttribute();
    m_started = true;
    if (!row) return false;
    const CString& raw = row->getRawValue();
    // Rows with an empty or overlong value are passed over without ending the walk.
    if (raw.IsEmpty() || raw.GetLength() > kMaxValueLength) continue;
    const CString& tag = row->getTag();
    // Only a pointer is kept, no copy, so the row's text has to stay alive while the walker is
    // asked about it.
    m_text = &raw;
    // A tag shorter than four characters is filled up with zeros, which lets is() see where it
    // ends.
    for (int i = 0; i < 4; ++i) m_upperTag[i] = UpperTagChar(i < tag.GetLength() ? tag[i] : L'\0');
    return true;
  }
}

// The first four characters compared without regard to case; the tag's ones were raised in next().
bool TecTagWalker::is(const wchar_t* tag) const {
  for (int i = 0; i < 4; ++i) {
    const wchar_t y = tag[i];
    if (m_upperTag[i] != UpperTagChar(y)) return false;
    // Reached only when both texts end at the same place: "dn" matches the tag "DN" but not "DN1".
    // Stopping here also avoids reading past the end of a short argument. From the fifth character
    // on, differences are ignored.
    if (y == L'\0') return true;
  }
  return true;
}

double TecTagWalker::value(double scale) const { return TecValueOf(*m_text) * scale; }

bool TecTagWalker::number(double& value, double scale) const {
  // On failure the value is already 0, so scaling it does no harm.
  const bool ok = TecNumberOf(*m_text, value);
  value *= scale;
  return ok;
}

// ---- old byte block

bool LegacyBlock::load(vxResbufList& list) {
  // Cleared first, so a failed load cannot leave the bytes of an earlier one. All accessors give 0
  // or an empty text on an empty block.
  m_bytes.clear();
  const size_t size = GetXDataBinarySize(list, L"Vexaro_1988");
  if (size == 0) return false;
  m_bytes.resize(size);
  if (!ReadXDataBinary(list, size, m_bytes.data(), L"Vexaro_1988", false)) {
    m_bytes.clear();
    return false;
  }
  return true;
}

// The index counts words of four bytes, so index 3 reads bytes 12 to 15, while the accessors with
// "offset" count single bytes. A word not fully inside the block gives 0.
int32_t LegacyBlock::int32At(size_t index) const {
  const size_t offset = index * 4;
  if (offset + 4 > m_bytes.size()) return 0;
  // Lowest byte first, independent of the machine: 01 02 00 00 gives 513. The bytes are widened to
  // unsigned first, so that the top one is not shifted into a sign bit.
  const uint32_t v = static_cast<uint32_t>(m_bytes[offset]) | (static_cast<uint32_t>(m_bytes[offset + 1]) << 8) |
                     (static_cast<uint32_t>(m_bytes[offset + 2]) << 16) |
                     (static_cast<uint32_t>(m_bytes[offset + 3]) << 24);
  return static_cast<int32_t>(v);
}

// The records store reals by their bits.
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559, "a stored real is a 32-bit IEEE value");
float LegacyBlock::floatAt(size_t index) const {
  const uint32_t bits = static_cast<uint32_t>(int32At(index));
  float value = 0.0f;
  // Copying the bits is the defined way to reinterpret them; a numeric cast would convert the
  // integer's value instead. The bits 0x3F800000 give 1.0.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

uint8_t LegacyBlock::byteAtOffset(size_t offset) const { return offset < m_bytes.size() ? m_bytes[offset] : 0; }

int16_t LegacyBlock::int16AtOffset(size_t offset) const {
  if (offset + 2 > m_bytes.size()) return 0;
  // Joined as unsigned and turned signed at the end, so FF FF gives -1.
  return static_cast<int16_t>(static_cast<uint16_t>(m_bytes[offset] | (m_bytes[offset + 1] << 8)));
}

// Ends at the width, at the first zero byte or at the end of the block, whichever comes first. A
// field filled to its full width therefore needs no terminator.
CString LegacyBlock::textAt(size_t offset, size_t width) const {
  std::string bytes;
  for (size_t i = 0; i < width && offset + i < m_bytes.size(); ++i) {
    const unsigned char c = m_bytes[offset + i];
    if (c == 0) break;
    bytes.push_back(static_cast<char>(c));
  }
  return CString(afx::DecodeCp1252(bytes).c_str());
}

// ---- dimension slots

SDim* GetConnectionEntry(vxNetBauteil& component, std::vector<SDim>& entries, const vxNetBauteil* asker) {
  // A slot has the same index as the connection to the asking component; one that is not connected
  // gets null.
  const int index = component.findAnschlussIndex(asker);
  if (index < 0) return nullptr;
  // Growing the vector may move its entries, so a pointer returned earlier must not be used after
  // the number of connections has risen.
  if (entries.size() < static_cast<size_t>(component.getAnschlussCount()))
    entries.resize(static_cast<size_t>(component.getAnschlussCount()));
  return &entries[static_cast<size_t>(index)];
}

int16_t AssignDimensionFromNeighbours(vxNetBauteil& component, std::vector<SDim>& entries, bool endWithoutDimension) {
  const int count = component.getAnschlussCount();
  if (entries.size() < static_cast<size_t>(count)) entries.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    vxNetBauteil* neighbour = nullptr;
    // An open connection ends the run with -4. Slots already copied keep their new values, and the
    // component's own dimension is not touched.
    if (!component.getConnectedBauteil(i, neighbour)) return -4;
    const SDim* theirs = neighbour->getConnectionDimension(&component);
    if (!theirs) {
      // A neighbour without a dimension either fails the whole call or is passed over with its
      // slot unchanged, as the caller chose.
      if (endWithoutDimension) return -4;
      continue;
    }
    SDim& mine = entries[static_cast<size_t>(i)];
    // The slot and its text are renewed only when the DN differs, which saves formatting on
    // repeated passes.
    if (theirs->DN != mine.DN) {
      mine.DN = theirs->DN;
      mine.armatur = theirs->DN;
      mine.di = theirs->di;
      FormatDimensionText(mine.DN, mine.name);
    }
  }
  const SDim* largest = nullptr;
  // The comparison is strict, so among equal DNs the first connection wins: with 20, 25 and 25 it
  // is the second slot.
  for (int i = 0; i < count; ++i)
    if (!largest || entries[static_cast<size_t>(i)].DN > largest->DN) largest = &entries[static_cast<size_t>(i)];
  CRohrDimension& own = component.getDimension();
  // Without any connection the component keeps its former dimension and its former DN is returned.
  // Slots hold millimetres, the component metres.
  if (largest) {
    own.DN = largest->DN;
    own.innerDiameter = largest->di * units::kMetresPerMillimetre;
    own.outerDiameter = largest->da * units::kMetresPerMillimetre;
  }
  return static_cast<int16_t>(own.DN);
}

namespace {

// "DN %d" in the current language, split around its number. Translated again only when the language, the
// wordbooks or the module change: the sizing changes the DNs of the tees many times per pass.
struct DimensionPattern {
  bool filled = false;
  const CTranslationModule* module = nullptr;
  uint64_t generation = 0;
  CString text;        // the translated pattern
  bool split = false;  // it holds one "%d" and no other '%': `before` number `after`
  std::wstring before, after;
};

const DimensionPattern& CurrentDimensionPattern() {
  thread_local DimensionPattern pattern;
  const CTranslationModule* module = GetModuleTranslationModule();
  const uint64_t generation = CTranslationManager::GetInstance().GetGeneration();
  // Both the module and the generation must match; either one changing makes the stored pattern
  // stale.
  if (pattern.filled && pattern.module == module && pattern.generation == generation) return pattern;
  pattern.text = Translate(L"DN %d");
  const std::wstring& text = pattern.text.str();
  const size_t at = text.find(L"%d");
  // The fast path needs exactly one plain "%d". "DN %d" splits into "DN " and an empty rest, while
  // a pattern with "%%" or a width stays whole and goes through Format().
  pattern.split = at != std::wstring::npos && text.find(L'%') == at && text.find(L'%', at + 2) == std::wstring::npos;
  pattern.before = pattern.split ? text.substr(0, at) : std::wstring();
  pattern.after = pattern.split ? text.substr(at + 2) : std::wstring();
  pattern.module = module;
  pattern.generation = generation;
  pattern.filled = true;
  return pattern;
}

}  // namespace

// Returns the DN unchanged in every case, so callers get number and text from one call. A DN of 0
// or less empties the text.
int32_t FormatDimensionText(int32_t dn, CString& text) {
  if (dn <= 0) {
    text.Empty();
    return dn;
  }
  const DimensionPattern& pattern = CurrentDimensionPattern();
  if (!pattern.split) {
    text.Format(pattern.text.GetString(), dn);
    return dn;
  }
  // Written into the text's own storage: no allocation once it has held a name of this length.
  wchar_t digits[10];
  int count = 0;
  // Collects the digits from the last to the first, 125 as 5, 2, 1, and the loop below writes them
  // back in reverse. Ten places hold the largest 32-bit number.
  for (int32_t rest = dn; rest > 0; rest /= 10) digits[count++] = static_cast<wchar_t>(L'0' + rest % 10);
  std::wstring& out = text.str();
  out.assign(pattern.before);
  while (count > 0) out.push_back(digits[--count]);
  out.append(pattern.after);
  return dn;
}
