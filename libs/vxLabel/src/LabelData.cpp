// Label definitions, text styles, label data, manufacturers and settings.
#include "vxLabel/LabelData.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <filesystem>

#include "afx/path.h"
#include "corebase/RegUtil.h"
#include "corebase/SubStr.h"
#include <corebase/CheckedNumber.h>

namespace vxlabel {

const wchar_t* const kNewLabelFileText =
    L"[Label_Definitions]\r\nProducer:\r\nFurther Information:\r\n[ENDE_Label_Definitions]\r\n";
const wchar_t* const kDefaultText = L"80:0:0:0:400:0:0:0:0:3:2:1:34:Arial:0";
const wchar_t* const kDefaultHighlight = L"80:0:0:0:400:255:0:0:0:3:2:1:34:Arial:0";
const wchar_t* const kDefaultHeader = L"100:0:0:0:700:0:0:0:0:3:2:1:34:Arial:0";
const wchar_t* const kRegistryKey = L"Software\\Vexaro GmbH\\vxLabel";

namespace {

// The ':'-separated fields, without escapes.
std::vector<CString> fields(const CString& value) {
  std::vector<CString> out;
  int start = 0;
  for (;;) {
    const int p = value.Find(L':', start);
    if (p < 0) {
      out.push_back(value.Mid(start));
      return out;
    }
    out.push_back(value.Mid(start, p - start));
    start = p + 1;
  }
}

bool toDouble(const CString& text, double& out) {
  CString t = text;
  t.Trim();
  return vxNumber::Parse(t.GetString(), out);
}

bool toInt(const CString& text, long long& out) {
  CString t = text;
  t.Trim();
  if (t.IsEmpty()) return false;
  wchar_t* end = nullptr;
  errno = 0;
  out = std::wcstoll(t.GetString(), &end, 10);
  return end && *end == 0 && errno == 0;
}

}  // namespace

int UnitFromText(const CString& unit, int previous) {
  if (unit.IsEmpty()) return previous;
  switch (unit[0]) {
    case L'c': return LabelDimensions::Centimetres;
    case L'm': return LabelDimensions::Millimetres;
    case L'i': return LabelDimensions::Inches;
    default: return previous;
  }
}

void DimensionsToArray(const LabelDimensions& d, double out[12]) {
  const double v[12] = {d.width, d.height, d.hGap,      d.vGap,     d.left,       d.top,
                        d.right, d.bottom, d.innerLeft, d.innerTop, d.innerRight, d.innerBottom};
  for (int i = 0; i < 12; ++i) out[i] = v[i];
}

void DimensionsFromArray(const double v[12], LabelDimensions& d) {
  d.width = v[0];
  d.height = v[1];
  d.hGap = v[2];
  d.vGap = v[3];
  d.left = v[4];
  d.top = v[5];
  d.right = v[6];
  d.bottom = v[7];
  d.innerLeft = v[8];
  d.innerTop = v[9];
  d.innerRight = v[10];
  d.innerBottom = v[11];
}

bool ParseDimensions(const CString& value, LabelDimensions& d, CString* unitText, CString* why) {
  const std::vector<CString> f = fields(value);
  if (f.size() < 13) {
    if (why) why->Format(L"\"Dimensions\" hat %u statt 13 Felder", static_cast<unsigned>(f.size()));
    return false;
  }
  double v[12];
  for (int i = 0; i < 12; ++i) {
    if (!toDouble(f[i + 1], v[i]) || v[i] < 0 || v[i] > kMaxDistance) {
      if (why) why->Format(L"\"Dimensions\": Feld %i (%s) ist keine Zahl von 0 bis 1000", i + 2, f[i + 1].GetString());
      return false;
    }
  }
  d.unit = UnitFromText(f[0], d.unit);
  DimensionsFromArray(v, d);
  if (unitText) *unitText = f[0];
  return true;
}

CString FormatDimensions(const CString& unitText, const double v[12]) {
  CString s;
  s.Format(L"%s:%g:%g:%g:%g:%g:%g:%g:%g:%g:%g:%g:%g", unitText.GetString(), v[0], v[1], v[2], v[3], v[4], v[5], v[6],
           v[7], v[8], v[9], v[10], v[11]);
  return s;
}

void ParseSheet(const CString& value, LabelDimensions& d) {
  d.sheetWidth = d.sheetHeight = 0;
  const std::vector<CString> f = fields(value);
  long long w = 0, h = 0;
  if (f.size() < 2 || !toInt(f[0], w) || !toInt(f[1], h)) return;
  if (w <= 0 || h <= 0 || w > 100000 || h > 100000) return;
  d.sheetWidth = static_cast<int>(w);
  d.sheetHeight = static_cast<int>(h);
}

bool ReadLabelDimensions(const CProNodeBase* label, LabelDimensions& d, CString* why) {
  const CProAttBase* dims = label ? label->findAttr(L"Dimensions") : nullptr;
  if (!dims) {
    if (why) *why = L"\"Dimensions\" fehlt";
    return false;
  }
  if (!ParseDimensions(dims->GetValue(), d, nullptr, why)) return false;
  const CProAttBase* name = label->findAttr(L"Name");
  d.name = name ? name->GetValue() : CString();
  const CProAttBase* sheet = label->findAttr(L"Sheet");
  if (sheet)
    ParseSheet(sheet->GetValue(), d);
  else
    d.sheetWidth = d.sheetHeight = 0;
  return true;
}

// ---------------------------------------------------------------- files

namespace {

// The bracket form: "[Name]" opens a node, "[ENDE_Name]" closes it, every
// other line is "Attribute:value".
std::unique_ptr<CProNodeBase> readBracketForm(const CString& text) {
  std::unique_ptr<CProNodeBase> root;
  std::vector<CProNodeBase*> open;
  CStringArray lines;
  int start = 0;
  const int n = text.GetLength();
  for (int i = 0; i <= n; ++i) {
    if (i == n || text[i] == L'\n') {
      CString line = text.Mid(start, i - start);
      line.TrimRight(L"\r");
      lines.Add(line);
      start = i + 1;
    }
  }
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    const CString& line = lines[i];
    if (line.IsEmpty()) continue;
    if (line[0] == L'[' && line.Right(1) == L"]") {
      const CString name = line.Mid(1, line.GetLength() - 2);
      if (name.Left(5) == L"ENDE_") {
        if (open.empty() || open.back()->GetName() != name.Mid(5)) return nullptr;
        open.pop_back();
        continue;
      }
      if (name.IsEmpty()) return nullptr;
      if (open.empty()) {
        if (root) return nullptr;  // a second root
        root = std::make_unique<CProNodeBase>(name.GetString());
        open.push_back(root.get());
      } else {
        open.push_back(open.back()->AddChild(name.GetString()));
      }
      continue;
    }
    const int colon = line.Find(L':');
    if (open.empty() || colon <= 0) return nullptr;
    open.back()->AddAttr(line.Left(colon).GetString(), line.Mid(colon + 1).GetString());
  }
  if (!root || !open.empty()) return nullptr;  // truncated
  return root;
}

}  // namespace

std::unique_ptr<CProNodeBase> ReadLabelText(const CString& text) {
  std::unique_ptr<CProNodeBase> tree(CProNodeBase::ReadFromString(text.GetString(), 1));
  if (!tree) tree = readBracketForm(text);
  return tree;
}

std::unique_ptr<CProNodeBase> ReadLabelFile(const CString& path, CString* why) {
  std::unique_ptr<CProNodeBase> tree;
  CString text;
  if (vxStrUtil::readStringBufferFromFile(path.GetString(), text)) tree = ReadLabelText(text);
  if (!tree) {
    if (why) why->Format(L"Die Datei '%s' kann nicht gelesen werden.", path.GetString());
    return nullptr;
  }
  if (tree->GetName() != L"Label_Definitions") {
    if (why) why->Format(L"Die Datei '%s' enthält keine Etikettendaten.", path.GetString());
    return nullptr;
  }
  return tree;
}

// ---------------------------------------------------------------- styles

bool ParseStyleFont(const CString& value, StyleFont& font) {
  const std::vector<CString> f = fields(value);
  if (f.size() < 15) return false;
  long long v[15] = {};
  for (int i = 0; i < 15; ++i) {
    if (i == 13) continue;
    if (!toInt(f[i], v[i])) return false;
  }
  for (int i = 0; i < 5; ++i)
    if (v[i] < -100000 || v[i] > 100000) return false;
  for (int i = 5; i < 13; ++i)
    if (v[i] < 0 || v[i] > 255) return false;
  if (v[14] < 0 || v[14] > 0xFFFFFF) return false;
  StyleFont out;
  out.lf.lfHeight = static_cast<LONG>(v[0]);
  out.lf.lfWidth = static_cast<LONG>(v[1]);
  out.lf.lfEscapement = static_cast<LONG>(v[2]);
  out.lf.lfOrientation = static_cast<LONG>(v[3]);
  out.lf.lfWeight = static_cast<LONG>(v[4]);
  out.lf.lfItalic = static_cast<BYTE>(v[5]);
  out.lf.lfUnderline = static_cast<BYTE>(v[6]);
  out.lf.lfStrikeOut = static_cast<BYTE>(v[7]);
  out.lf.lfCharSet = static_cast<BYTE>(v[8]);
  out.lf.lfOutPrecision = static_cast<BYTE>(v[9]);
  out.lf.lfClipPrecision = static_cast<BYTE>(v[10]);
  out.lf.lfQuality = static_cast<BYTE>(v[11]);
  out.lf.lfPitchAndFamily = static_cast<BYTE>(v[12]);
  std::wcsncpy(out.lf.lfFaceName, f[13].GetString(), LF_FACESIZE - 1);
  out.color = static_cast<COLORREF>(v[14]);
  font = out;
  return true;
}

CString FormatStyleFont(const StyleFont& font) {
  const LOGFONT& lf = font.lf;
  CString s;
  s.Format(L"%i:%i:%i:%i:%i:%i:%i:%i:%i:%i:%i:%i:%i:%s:%i", int(lf.lfHeight), int(lf.lfWidth), int(lf.lfEscapement),
           int(lf.lfOrientation), int(lf.lfWeight), int(lf.lfItalic), int(lf.lfUnderline), int(lf.lfStrikeOut),
           int(lf.lfCharSet), int(lf.lfOutPrecision), int(lf.lfClipPrecision), int(lf.lfQuality),
           int(lf.lfPitchAndFamily), lf.lfFaceName, int(font.color));
  return s;
}

CProNodeBase* AddDefaultProfile(CProNodeBase* root, const wchar_t* name) {
  CProNodeBase* p = root->AddChild(L"Profile");
  p->AddAttr(L"Name", name);
  p->AddAttr(L"Alignment", L"l");
  p->AddAttr(L"Text", kDefaultText);
  p->AddAttr(L"Highlight", kDefaultHighlight);
  p->AddAttr(L"Header", kDefaultHeader);
  return p;
}

CString StyleFilePath(const CString& labelFolder) {
  // Without a folder the file lies in the current folder, as the ".lbl" files do.
  if (labelFolder.IsEmpty()) return L"format.tree";
  CString folder = labelFolder;
  if (folder.Right(1) == L"\\" || folder.Right(1) == L"/") folder.Truncate(folder.GetLength() - 1);
  return folder + L"\\format.tree";
}

std::unique_ptr<CProNodeBase> LoadStyles(const CString& path, CString* message) {
  std::error_code ec;
  const bool exists = std::filesystem::exists(AfxNativePath(path.GetString()), ec);
  auto fallback = [] {
    auto root = std::make_unique<CProNodeBase>(L"Data");
    AddDefaultProfile(root.get());
    return root;
  };
  if (!exists) {
    auto root = fallback();
    root->WriteToFile(path.GetString());
    return root;
  }
  std::unique_ptr<CProNodeBase> tree(CProNodeBase::ReadFromFile(path.GetString(), 1));
  if (!tree || !tree->findChild(L"Profile")) {
    if (message)
      message->Format(
          Tr(L"Die Schriftstile in '%s' können nicht gelesen werden; es gilt der Stil \"Default\".").GetString(),
          path.GetString());
    return fallback();
  }
  return tree;
}

CProNodeBase* FindByName(const CProNodeBase* parent, const wchar_t* childName, const CString& name) {
  if (!parent) return nullptr;
  for (CProNodeBase* c = parent->findChild(childName); c; c = parent->findChild(childName, c)) {
    const CProAttBase* a = c->findAttr(L"Name");
    if (a && a->GetValue() == name) return c;
  }
  return nullptr;
}

CProNodeBase* ChooseStyle(const CProNodeBase* styles, const CProNodeBase* data, const CString& lastProfile) {
  if (!styles) return nullptr;
  if (const CProAttBase* p = data ? data->findAttr(L"Profile") : nullptr)
    if (CProNodeBase* s = FindByName(styles, L"Profile", p->GetValue())) return s;
  if (!lastProfile.IsEmpty())
    if (CProNodeBase* s = FindByName(styles, L"Profile", lastProfile)) return s;
  return styles->findChild(L"Profile");
}

// ---------------------------------------------------------------- label data

int CopiesOf(const CProNodeBase* label) {
  const CProAttBase* p = label ? label->findAttr(L"Properties") : nullptr;
  if (!p) return -1;
  long long n = 0;
  if (!toInt(fields(p->GetValue())[0], n) || n < 0 || n > kMaxCopies) return -1;
  return static_cast<int>(n);
}

unsigned TotalCopies(const CProNodeBase* data, std::vector<int>* bad) {
  unsigned long long total = 0;
  if (!data) return 0;
  int index = 0;
  for (CProNodeBase* c = data->findChild(L"Label"); c; c = data->findChild(L"Label", c)) {
    ++index;
    const int n = CopiesOf(c);
    if (n < 0) {
      if (bad) bad->push_back(index);
      continue;
    }
    total += static_cast<unsigned>(n);
  }
  // Very many labels: the count stops at the largest number it can hold.
  return total > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned>(total);
}

CString NormaliseBreaks(const CString& paragraph) {
  CString s = paragraph;
  s.Replace(L"\r\n", L"\n");
  s.Replace(L"\\n", L"\n");
  s.Replace(L"&n", L"\n");
  return s;
}

std::vector<ContentItem> ReadContent(const CProNodeBase* label) {
  std::vector<ContentItem> out;
  const CProNodeBase* content = label ? label->findChild(L"Content") : nullptr;
  if (!content) return out;
  for (int i = 0; i < content->NrOfAttrs(); ++i) {
    const CProAttBase* a = content->GetAttr(i);
    ContentItem item;
    if (a->GetName() == L"Text")
      item.kind = ContentItem::Text;
    else if (a->GetName() == L"Highlight")
      item.kind = ContentItem::Highlight;
    else if (a->GetName() == L"Header")
      item.kind = ContentItem::Header;
    else
      continue;
    for (const CString& f : fields(a->GetValue())) {
      if (f.IsEmpty()) break;
      item.paragraphs.push_back(NormaliseBreaks(f));
    }
    out.push_back(std::move(item));
  }
  return out;
}

// ---------------------------------------------------------------- manufacturers

CString AddManufacturer(std::map<CString, CString>& map, const CString& path) {
  const std::filesystem::path p(AfxNativePath(path.GetString()));
  const CString title = AfxWindowsPath(p.stem().string());
  CString name = title;
  for (unsigned n = 2; map.count(name); ++n) name.Format(L"%s (%u)", title.GetString(), n);
  map[name] = path;
  return name;
}

std::map<CString, CString> BuildManufacturerMap(const std::vector<CString>& folders) {
  std::map<CString, CString> map;
  std::vector<CString> list = folders;
  const bool none = list.empty();
  if (none) list.push_back(L".");
  for (const CString& folder : list) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(AfxNativePath(folder.GetString()), ec)) {
      if (e.path().extension() == ".lbl" && e.is_regular_file(ec)) names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
      CString path = none ? CString() : folder;
      if (!path.IsEmpty() && path.Right(1) != L"\\" && path.Right(1) != L"/") path += L"\\";
      AddManufacturer(map, path + AfxWindowsPath(n));
    }
  }
  return map;
}

bool IsSafeFileName(const CString& name) {
  if (name.IsEmpty() || name == L"." || name == L"..") return false;
  if (name.Find(L"..") >= 0) return false;
  for (int i = 0; i < name.GetLength(); ++i) {
    const wchar_t c = name[i];
    if (c < 0x20 || c == 0x7F) return false;
    if (std::wcschr(L"\\/:*?\"<>|", c)) return false;
  }
  const wchar_t last = name[name.GetLength() - 1];
  return last != L' ' && last != L'.';
}

// ---------------------------------------------------------------- settings

CString ReadSetting(const wchar_t* name) {
  CString value;
  CRegUtil::GetProfileStringCurUser(kRegistryKey, name, value);
  return value;
}

bool WriteSetting(const wchar_t* name, const CString& value) {
  return CRegUtil::WriteProfileStringCurUser(kRegistryKey, name, value.GetString());
}

}  // namespace vxlabel
