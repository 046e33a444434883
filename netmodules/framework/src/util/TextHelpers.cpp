// Text helpers of the network modules: wrapping, splitting, number texts,
// narrow buffers, zeta reference texts and tender texts of bill-of-material lines.
#include "netframework/TextHelpers.h"

#include "netframework/FormattedText.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <new>

#include <corebase/DataTree.h>
#include <corebase/Translation.h>
#include <netcommon/StListe.h>

#include "netframework/ModuleTranslate.h"
#include "netframework/NetModule.h"

CString TranslateModuleText(const CString& text) { return ModuleTranslate(text); }

CString GetZetaReferenceText(const CString& key) {
  static const struct {
    const wchar_t* key;
    const wchar_t* text;
  } kTexts[] = {
      {L"RefZeta_General", L"Widerstandsbeiwerte: Allgemeine Werte"},
      {L"RefZeta_Kupfer_Loet", L"Widerstandsbeiwerte: Rohrsystem Kupfer gel\u00f6tet"},
      {L"RefZeta_Kupfer_Press", L"Widerstandsbeiwerte: Rohrsystem Kupfer gepresst"},
      {L"RefZeta_Inox", L"Widerstandsbeiwerte: Rohrsystem Edelstahl"},
      {L"RefZeta_Stahl_Schraub", L"Widerstandsbeiwerte: Rohrsystem Stahl verschraubt"},
      {L"RefZeta_Stahl_Schweiss", L"Widerstandsbeiwerte: Rohrsystem Stahl geschwei\u00dft"},
      {L"RefZeta_Stahl_Kunststoff", L"Widerstandsbeiwerte: Rohrsystem Kunststoff"},
      {L"RefZeta_Metall", L"Widerstandsbeiwerte: Metall-Rohrsysteme (CU, Rg, Fe)"},
      {L"RefZeta_Kunststoff", L"Widerstandsbeiwerte: Kunststoff-Rohrsysteme (PE-X, Verbund)"},
      {L"RefZeta_Kunststoff_Schweiss", L"Widerstandsbeiwerte: Kunststoff-Rohrsysteme (PE, PB, PVC-C)"},
      {L"RefMaterial_PE_LD", L"Bemessungswerte f\u00fcr PE-Rohrsysteme mit geringer Dichte"},
      {L"RefMaterial_PE_HD", L"Bemessungswerte f\u00fcr PE-Rohrsysteme mit hoher Dichte"},
      {L"RefMaterial_PVC", L"Bemessungswerte f\u00fcr PVC-Rohrsysteme"},
      {L"RefMaterial_PP", L"Bemessungswerte f\u00fcr PP-Rohrsysteme"},
      {L"RefMaterial_GUSS", L"Bemessungswerte f\u00fcr Guss-Rohrsysteme"},
  };
  for (const auto& entry : kTexts)
    if (key.CompareNoCase(entry.key) == 0) return TranslateModuleText(entry.text);
  return TranslateModuleText(L"<nicht ausgew\u00e4hlt>");
}

void WrapTextLines(CString& text, int lineLength) {
  text.Replace(L"\r\n", L" ");
  text.Replace(L"\n", L" ");
  if (text.Find(L'|') >= 0) {
    CString wrapped;
    int start = 0;
    for (int bar = text.Find(L'|'); bar >= 0; bar = text.Find(L'|', start)) {
      wrapped += text.Mid(start, bar - start) + L"\r\n";
      start = bar + 1;
      while (start < text.GetLength() && text[start] == L' ') ++start;
    }
    text = wrapped + text.Mid(start);
    return;
  }
  if (lineLength <= 0 || text.GetLength() <= lineLength) return;
  CString wrapped;
  CString rest = text;
  while (rest.GetLength() > lineLength) {
    const CString head = rest.Left(lineLength);
    const int blank = head.ReverseFind(L' ');
    // A blank at the very start would give an empty line and no progress.
    const int cut = blank > 0 ? blank : lineLength;
    wrapped += rest.Left(cut) + L"\r\n";
    rest = rest.Mid(cut);
    rest.TrimLeft(L' ');
  }
  text = wrapped + rest;
}

CString FormatFloatWithSeparator(float value, int decimals, wchar_t separator) {
  CString pattern;
  pattern.Format(L"%%.%df", decimals);
  CString result;
  result.Format(pattern.GetString(), static_cast<double>(value));
  result.Replace(L'.', separator);
  return result;
}

CString FormatTenDecimals(double value) { return FormattedNumber(L"%.10f", value); }

CLeaf* AddPositionLeaf(CNode& node, double x, double y, double z) {
  CLeaf* pos = node.AddLeaf(L"POS", L"");
  pos->InitSetValues(L':');
  pos->SetFirstValue(FormatTenDecimals(x));
  pos->SetNextValue(FormatTenDecimals(y));
  pos->SetNextValue(FormatTenDecimals(z));
  pos->ExitSetValues();
  return pos;
}

void SplitAtSemicolons(const CString& text, CStringList& parts) {
  parts.RemoveAll();
  int start = 0;
  while (start < text.GetLength()) {
    int semicolon = text.Find(L';', start);
    if (semicolon < 0) semicolon = text.GetLength();
    if (semicolon == start) break;
    parts.AddTail(text.Mid(start, semicolon - start));
    start = semicolon + 1;
  }
}

CString JoinWithSemicolons(const CStringList& parts) {
  CString joined;
  bool first = true;
  for (POSITION pos = parts.GetHeadPosition(); pos;) {
    if (!first) joined += L";";
    joined += parts.GetNext(pos);
    first = false;
  }
  return joined;
}

bool IsAnyItemInList(const CString& text, const CStringList& list) {
  int start = 0;
  for (;;) {
    const CString part = text.Tokenize(L";", start);
    if (start < 0) return false;
    if (list.Find(part)) return true;
  }
}

bool ArrayContainsString(const CStringArray& array, const CString& text, INT_PTR start) {
  for (INT_PTR i = start < 0 ? 0 : start; i < array.GetSize(); ++i)
    if (array[i] == text) return true;
  return false;
}

void SplitKeyAndValue(const CString& line, CString& key, CString& value) {
  const int blank = line.Find(L' ');
  if (blank <= 0) {
    key = line;
    return;
  }
  key = line.Left(blank);
  value = line.Mid(blank + 1);
  value.TrimRight(L' ');
}

const char* CopyToStaticBuffer(const CString& text) {
  static char buffer[kStaticTextBufferSize];
  const int count = text.GetLength() < kStaticTextBufferSize - 1 ? text.GetLength() : kStaticTextBufferSize - 1;
  for (int i = 0; i < count; ++i) buffer[i] = static_cast<char>(text[i] & 0xFF);
  buffer[count] = '\0';
  return buffer;
}

CString AnsiToCString(const char* text) {
  static CString buffer;
  buffer = CString(text);
  return buffer;
}

bool SetAllocatedText(wchar_t*& buffer, const CString& text) {
  const size_t length = static_cast<size_t>(text.GetLength());
  wchar_t* copy = new (std::nothrow) wchar_t[length + 1];
  if (!copy) return false;
  std::wmemcpy(copy, text.GetString(), length + 1);
  delete[] buffer;
  buffer = copy;
  return true;
}

void PrepareExportPositionTexts(StLEntry& line, bool forExport) {
  CString& t4 = line.shortText;
  if (forExport) {
    t4.Replace(L'\n', L'|');
    t4.Replace(L'\r', L' ');
    t4.Replace(L':', static_cast<wchar_t>(174));
    const int cut = t4.Find(TranslateModuleText(L"Ggf."));
    if (cut > 0) t4.Truncate(cut);
    if (!line.dimensionText.IsEmpty()) t4 += L" " + line.dimensionText;
  } else {
    t4.Replace(L'\r', L' ');
  }
  if (!line.catalog.IsEmpty()) line.manufacturer = line.catalog;
  if (line.manufacturer.IsEmpty()) line.articleNumber.Empty();
}

float RoundFloatToDecimals(float value, int decimals) {
  const float scale = std::pow(10.0f, static_cast<float>(decimals));
  return std::floor(value * scale + 0.5f) / scale;
}
