// The application's settings in the registry section "Settings", and the
// colour styles of "Styles\".
#include <calcbase/VisualManager.h>
#include <afx/path.h>
#include <afx/registry.h>
#include <corebase/Edition.h>
#include <corebase/Localizer.h>
#include <corebase/Translation.h>
#include <pugixml.hpp>

#include <cwchar>
#include <filesystem>

#include "App.h"
#include "DeskText.h"
#include <corebase/CheckedNumber.h>

namespace {

constexpr const wchar_t* kSection = L"Settings";

// One CAD setting: its key, whether it is a number, its default, and whether
// an empty stored text takes the default.
struct CadSetting {
  const wchar_t* key;
  bool number;
  int defaultNumber;
  const wchar_t* defaultText;
  bool emptyIsDefault;
};

const CadSetting kCadSettings[] = {
    {L"acEinheit", true, 0, nullptr, false},
    {L"acDraw3d", true, 1, nullptr, false},
    {L"acMStab", true, 0, nullptr, false},
    {L"acHoeheuefb", true, 100, nullptr, false},
    {L"acHKFilled", true, 0, nullptr, false},
    {L"acWandabstand", true, 30, nullptr, false},
    {L"acColorRahmen", false, 0, L"VONLAYER", false},
    {L"acColorTexte", false, 0, L"VONLAYER", false},
    {L"acColorHk", false, 0, L"VONLAYER", false},
    {L"acLayerRahmen", false, 0, L"@Vorgabelayer HK Zeichnen@A____ZEICHNEN", false},
    {L"acLayerTexte", false, 0, L"@Vorgabelayer HK Zeichnen@H____TEXTE", false},
    {L"acLayerTexteHK", false, 0, L"@Vorgabelayer HK Zeichnen@H____TEXTE", false},
    {L"acLayerHk", false, 0, L"@Vorgabelayer HK Zeichnen@H____HEIZKP", false},
    {L"acHKBLOCK", false, 0, L"HKBLOCK", false},
    {L"acHKVBLOCK", false, 0, L"HKVBLOCK", false},
    {L"acHkVentil", false, 0, L"HkVentil", false},
    {L"acHKText3d", false, 0, L"HK_TEXT_G", false},
    {L"acHKTextss", false, 0, L"HK_TEXT_S", false},
    {L"acSttextg", false, 0, L"ST_TEXTG", false},
    {L"acColorVorl", false, 0, L"VONLAYER", false},
    {L"acColorRuekl", false, 0, L"VONLAYER", false},
    {L"acLayerVorl", false, 0, L"@Vorgabelayer HK Zeichnen@H____ZEICHNEN_VL", false},
    {L"acLayerRuekl", false, 0, L"@Vorgabelayer HK Zeichnen@H____ZEICHNEN_RL", false},
    {L"acSsTextHoehe", false, 0, L"3.5", false},
    {L"acSsAbstandHkHk", true, 600, nullptr, false},
    {L"acSsHkTextYOff", true, 1600, nullptr, false},
    {L"acSsAbstandStSt", true, 400, nullptr, false},
    {L"acSsAbstandVR", true, 40, nullptr, false},
    {L"acSsAbstandsde", true, 10, nullptr, false},
    {L"acSsAbstandsfb", true, 10, nullptr, false},
    {L"acSsbDrawDecke", true, 1, nullptr, false},
    {L"acSsbHkGleich", true, 0, nullptr, false},
    {L"acRatextg", false, 0, L"RA_TEXTG_COMPLETE", true},
    {L"acWotextg", false, 0, L"WO_TEXTG", true},
    {L"acGetextg", false, 0, L"GE_TEXTG", true},
    {L"acBatextg", false, 0, L"BA_TEXTG", true},
    {L"acDrawAnsichtsEbene", true, 0, nullptr, false},
    {L"acAutoUpdate", true, 0, nullptr, false},
    {L"acAutoSaveDrawing", true, 1, nullptr, false},
    {L"strHkAnschlussset", false, 0, L"Heizung.ArtikelSetGruppen", false},
    {L"strHkAnschlussGroup", false, 0, L"AN019", false},
    {L"acUseAcad2k", true, 1, nullptr, false},
    {L"useSIeinheiten", true, 1, nullptr, false},
};

// A default that begins with "@": "@context@text", translated.
CString DefaultText(const wchar_t* text) {
  const CString t(text);
  if (t.IsEmpty() || t[0] != L'@') return t;
  const int second = t.Find(L'@', 1);
  if (second < 0) return t;
  return DeskText(t.Mid(second + 1));
}

// The stored value as text, or none.
bool StoredText(CRegKey& key, const wchar_t* name, CString& value) {
  ULONG chars = 0;
  if (key.QueryStringValue(name, nullptr, &chars) != ERROR_MORE_DATA) return false;
  CString text;
  if (key.QueryStringValue(name, text.GetBuffer(static_cast<int>(chars) + 1), &chars) != ERROR_SUCCESS) {
    text.ReleaseBuffer(0);
    return false;
  }
  text.ReleaseBuffer();
  value = text;
  return true;
}

bool StoredNumber(CRegKey& key, const wchar_t* name, int& value) {
  DWORD v = 0;
  if (key.QueryDWORDValue(name, v) != ERROR_SUCCESS) return false;
  value = static_cast<int>(v);
  return true;
}

// A number written as text ("3.5"); false for anything else.
bool ParseFloat(const CString& text, float& value) {
  double v = 0.0;
  if (!vxNumber::Parse(text.GetString(), v, vxNumber::Rule::Within(-3.4e38, 3.4e38))) return false;
  value = static_cast<float>(v);
  return true;
}

bool IsFile(const CString& path) {
  const DWORD a = ::GetFileAttributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

void CVexaroHTApp::LoadStyleList() {
  namespace fs = std::filesystem;
  m_styleFiles.clear();
  m_styleNames.clear();
  std::error_code ec;
  const fs::path folder = AfxNativePath(htGlobalData.installFolder + L"Styles\\");
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.size() < 9 || name.compare(name.size() - 9, 9, "Style.xml") != 0) continue;
    pugi::xml_document doc;
    if (!doc.load_file(entry.path().c_str())) {
      CDeskLog::Line(L"Stil übersprungen: " + AfxWindowsPath(name));
      continue;
    }
    const pugi::xml_node description =
        doc.find_node([](const pugi::xml_node& n) { return std::string(n.name()) == "DESCRIPTION"; });
    if (!description) continue;
    m_styleFiles.push_back(AfxWindowsPath(name));
    m_styleNames.push_back(CString(afx::NarrowToWide(description.child_value("NAME")).c_str()));
  }
}

void CVexaroHTApp::LoadSettings() {
  CRegKey key(GetSectionKey(kSection));
  if (!key.m_hKey) {
    CDeskLog::Line(L"Einstellungen: die Registrierdatei wurde abgelehnt");
    return;
  }
  CProjekt& project = Document()->Project();
  CNode& cad = htGlobalData.cadSettings;
  auto number = [&key](const wchar_t* name, int def) {
    int v = def;
    return StoredNumber(key, name, v) ? v : def;
  };
  auto text = [&key](const wchar_t* name, const CString& def) {
    CString v;
    return StoredText(key, name, v) ? v : def;
  };
  m_printHeader = text(L"DruckKopf", CString());
  m_beepAtError = number(L"BeepAtError", 1);
  m_autoSaveInterval = number(L"BACKUP", 0);
  if (m_autoSaveInterval != 0 && m_autoSaveInterval != 120 && m_autoSaveInterval != 300 && m_autoSaveInterval != 900 &&
      m_autoSaveInterval != 1800 && m_autoSaveInterval != 3600)
    m_autoSaveInterval = 0;

  // The logo: a name of a file that exists, here or in "PrintLayouts\", else the default.
  CString logo = text(L"HeadLogo", CString());
  if (logo.CompareNoCase(L"LOGO.BMP") == 0 || logo.CompareNoCase(L"_HeadLogo.BMP") == 0) logo.Empty();
  if (!logo.IsEmpty() && !IsFile(logo) && !IsFile(htGlobalData.dataFolder + L"PrintLayouts\\" + logo)) logo.Empty();
  if (logo.IsEmpty()) {
    CLocalizer::instance()->SetLanguage(htGlobalData.language);
    logo = afx::PathFileName(
        CLocalizer::instance()->GetLocalizedFileEx(htGlobalData.dataFolder + L"PrintLayouts\\HeadLogo.bmp"));
    CLocalizer::instance()->SetLanguage(L"");
  }
  project.m_headLogo = logo;
  project.m_printOption = number(L"opPgmvDrucken", 1);
  // A stored choice is applied (0 or 1); without one, gross values come first.
  const int gross = number(L"Bruttozuerst", 1);
  project.m_grossFirst = gross == 0 ? 0 : 1;

  cad.SetIntLeafValue(nullptr, L"valid", 1);
  for (const CadSetting& s : kCadSettings) {
    if (s.number) {
      int v = number(s.key, s.defaultNumber);
      if (CString(s.key) == L"acUseAcad2k" || CString(s.key) == L"useSIeinheiten") v = v != 0 ? 1 : 0;
      cad.SetIntLeafValue(nullptr, s.key, v);
      continue;
    }
    CString v = text(s.key, DefaultText(s.defaultText));
    if (s.emptyIsDefault && v.IsEmpty()) v = s.defaultText;
    if (CString(s.key) == L"acSsTextHoehe") {
      float height = 3.5f;
      if (!ParseFloat(v, height)) height = 3.5f;
      cad.SetDblLeafValue(nullptr, s.key, height);
      continue;
    }
    cad.SetStrLeafValue(nullptr, s.key, v);
  }
  htGlobalData.nonSIUnits = cad.GetIntLeafValue(nullptr, L"useSIeinheiten", 1, L':', 1) == 0;
  int decimals = 0;
  if (StoredNumber(key, L"iUwertNks", decimals) && decimals >= 2 && decimals <= 10) project.m_uValueDecimals = decimals;

  // The style in use.
  auto listed = [this](const CString& file) {
    for (const CString& f : m_styleFiles)
      if (f.CompareNoCase(file) == 0) return true;
    return false;
  };
  const CString stored = text(L"AppLookStyle", CString());
  m_styleFile.Empty();
  for (const CString& candidate : {Edition::GetName() + L"_Style.xml", Edition::GetVersionName() + L"_Style.xml",
                                   stored, CString(L"Vexaro_Blue_Style.xml")}) {
    if (!candidate.IsEmpty() && listed(candidate)) {
      m_styleFile = candidate;
      break;
    }
  }
  if (m_styleFile.IsEmpty() && !m_styleFiles.empty()) m_styleFile = m_styleFiles.front();
  if (!m_styleFile.IsEmpty()) {
    CHtVisualManager* look = CHtVisualManager::Get();
    if (!look || !look->LoadStyle(htGlobalData.installFolder + L"Styles\\" + m_styleFile))
      CDeskLog::Line(L"Stil nicht angewandt: " + m_styleFile);
  }

  m_showWorkbench = number(L"ShowModuleOverview", 1);
  m_showOutputPane = number(L"ShowAusgabeleiste", 1);
  m_exceptionBackup = text(L"ExceptionBackup", CString());
  key.DeleteValue(L"ExceptionBackup");
}

void CVexaroHTApp::SaveSettings() {
  if (!m_pszRegistryKey) return;
  CRegKey key(GetSectionKey(kSection));
  if (!key.m_hKey) return;
  CProjekt& project = Document()->Project();
  const CNode& cad = htGlobalData.cadSettings;
  key.SetStringValue(L"DruckKopf", m_printHeader);
  key.SetDWORDValue(L"BeepAtError", static_cast<DWORD>(m_beepAtError));
  key.SetDWORDValue(L"BACKUP", static_cast<DWORD>(m_autoSaveInterval));
  key.SetStringValue(L"HeadLogo", project.m_headLogo);
  key.SetDWORDValue(L"opPgmvDrucken", static_cast<DWORD>(project.m_printOption));
  key.SetDWORDValue(L"Bruttozuerst", static_cast<DWORD>(project.m_grossFirst));
  for (const CadSetting& s : kCadSettings) {
    if (s.number) {
      key.SetDWORDValue(s.key, static_cast<DWORD>(cad.GetIntLeafValue(nullptr, s.key, 1, L':', s.defaultNumber)));
    } else if (CString(s.key) == L"acSsTextHoehe") {
      CString v;
      v.Format(L"%f", cad.GetDblLeafValue(nullptr, s.key, 1, L':', 3.5));
      key.SetStringValue(s.key, v);
    } else {
      key.SetStringValue(s.key, cad.GetStrLeafValue(nullptr, s.key, 1, L':', DefaultText(s.defaultText)));
    }
  }
  key.SetDWORDValue(L"iUwertNks", static_cast<DWORD>(project.m_uValueDecimals));
  key.SetStringValue(L"AppLookStyle", m_styleFile);
  key.SetDWORDValue(L"ShowModuleOverview", static_cast<DWORD>(m_showWorkbench));
  key.SetDWORDValue(L"ShowAusgabeleiste", static_cast<DWORD>(m_showOutputPane));
}
