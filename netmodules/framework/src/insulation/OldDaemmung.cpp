// Insulation choices in their older form: the thickness code turned into the neutral flag or a
// series of a "NESY" product, the product taken over from an older user list when needed.
#include "netframework/OldDaemmung.h"

#include <cwchar>

#include <corebase/SubStr.h>

namespace {

// A product of the manufacturer by key or name.
IsoBaseObject* FindOldProduct(const IsoBaseObject* manufacturer, const CString& name) {
  for (int g = 0; g < manufacturer->getChildCount(); ++g) {
    const IsoBaseObject* group = manufacturer->getChild(g);
    for (int p = 0; p < group->getChildCount(); ++p) {
      IsoBaseObject* product = group->getChild(p);
      if (product->m_key == name || product->m_name == name) return product;
    }
  }
  return nullptr;
}

bool ReadThicknessCode(const CString& field, int& code) {
  const CString text = CString(field).Trim();
  if (text.IsEmpty()) return false;
  wchar_t* end = nullptr;
  const long read = std::wcstol(text.GetString(), &end, 10);
  if (!end || *end != L'\0') return false;
  code = read >= -1 && read <= 4 ? static_cast<int>(read) : -1;
  return true;
}

}  // namespace

IsoBaseObject* FindOldDaemmungManufacturer() {
  IsoManager2K* root = GetIsoManager();
  return root ? dynamic_cast<IsoHersteller*>(root->findChild(L"NESY", true)) : nullptr;
}

bool ConvertOldDaemmungEintrag(IsoSelection& choice, const CString& value, wchar_t separator) {
  IsoBaseObject* manufacturer = FindOldDaemmungManufacturer();
  if (!manufacturer) return false;
  choice.fromShortString(value, separator);
  if (choice.m_text1.IsEmpty() || choice.m_text1 == L"*") return false;
  // Field 4: the thickness code, giving the neutral flag and the series.
  int code = -1;
  if (!ReadThicknessCode(vxStrUtil::GetSubStr(value.GetString(), 4, separator), code)) return false;
  static const wchar_t* const kSeries[] = {L"100", L"50", L"100", L"200"};
  if (code < 0 || code > 3) return false;
  const wchar_t* series = kSeries[code];
  choice.m_ignoreSeries = code == 0 ? 1 : 0;
  IsoBaseObject* product = FindOldProduct(manufacturer, choice.m_produkt);
  if (!product && GetIsoManager()) product = GetIsoManager()->takeOverOldUserList(choice.m_produkt);
  if (!product) {
    choice.m_reihe.Empty();
    choice.m_produkt.Empty();
    return choice.m_ignoreSeries != 0;
  }
  IsoBaseObject* found = product->findChildByKeyOrName(CString(), series);
  if (!found) {
    choice.m_reihe.Empty();
    return false;
  }
  choice.m_hersteller = manufacturer->m_key;
  choice.m_gruppe = product->m_parent ? product->m_parent->m_key : CString();
  choice.m_produkt = product->m_key;
  choice.m_reihe = found->m_key;
  if (found->getChildCount() > 0)
    if (const auto* dim = dynamic_cast<const IsoDim*>(found->getChild(0))) choice.m_lambda = dim->m_lambda;
  return true;
}
