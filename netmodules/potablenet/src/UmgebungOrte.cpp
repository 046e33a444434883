// The room book's four module-wide lists of places: entry texts, the drawing
// variables, the older single-variable form, the ambient file and the name
// lookups.
#include "potablenet/UmgebungOrte.h"

#include <afx/exception.h>
#include <afx/path.h>
#include <corebase/DataTree.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>

#include <cwchar>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "ModuleText.h"

namespace {

// Never destroyed: the module's release at process exit still clears the lists, after the statics of
// this library may have gone.
constexpr int kOrtListCount = 4;
UmgebungOrtListe* const g_lists = new UmgebungOrtListe[kOrtListCount];

constexpr const wchar_t* kPrefix = L"DIN1988";
const wchar_t* const kWords[4] = {L"STRAENGE", L"GESCHOSSE", L"RAEUME", L"OHNEORT"};
const wchar_t* const kFileKeys[4] = {L"STRANGITEM", L"GESCHOSSITEM", L"RAUMITEM", L"OHNEITEM"};

CADWrapper* Cad() { return CadInterface::Get(); }
CADWrapper::enModuletype Module() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

CString VariableName(int list, int n) {
  CString name;
  name.Format(L"%s_%s_%d", kWords[list], kPrefix, n);
  return name;
}

// The fields of an entry text; an empty text gives one empty field.
std::vector<CString> Fields(const CString& text) {
  std::vector<CString> fields;
  int start = 0;
  for (;;) {
    const int colon = text.Find(L':', start);
    if (colon < 0) {
      fields.push_back(text.Mid(start));
      return fields;
    }
    fields.push_back(text.Mid(start, colon - start));
    start = colon + 1;
  }
}

// The integer of the leading digits (with a sign); false without digits.
bool LeadingInt(const CString& text, int32_t& value) {
  const wchar_t* begin = text.GetString();
  wchar_t* end = nullptr;
  const long v = std::wcstol(begin, &end, 10);
  if (end == begin) return false;
  value = static_cast<int32_t>(v);
  return true;
}

void ImportOlderVariables() {
  CADWrapper* cad = Cad();
  const wchar_t* names[3] = {L"TW_BEZ_STRAENGE", L"TW_BEZ_GESCHOSSE", L"TW_BEZ_RAEUME"};
  CString texts[3];
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    if (!cad->getStringVariable(Module(), names[i], texts[i], 0)) texts[i].Empty();
    any = any || !texts[i].IsEmpty();
  }
  if (!any) return;
  // Storeys, then strands, then rooms.
  for (int list : {1, 0, 2}) {
    CStringList parts;
    SplitAtSemicolons(texts[list], parts);
    for (POSITION pos = parts.GetHeadPosition(); pos;) AddUmgebungOrtName(g_lists[list], parts.GetNext(pos));
  }
  for (const wchar_t* name : names) cad->storeStringVariable(Module(), name, CString(), 0);
}

UmgebungOrtEintrag* FindByName(UmgebungOrtListe& list, const CString& name) {
  for (auto& e : list)
    if (e && e->name == name) return e.get();
  return nullptr;
}

}  // namespace

UmgebungOrtEintrag& UmgebungOrtEintrag::operator=(const UmgebungOrtEintrag& other) {
  if (this == &other) return *this;
  name = other.name;
  materialEintrag = other.materialEintrag;
  raumTexte = other.raumTexte ? std::make_unique<RaumTexte>(*other.raumTexte) : nullptr;
  return *this;
}

CString UmgebungOrtEintrag::format(bool withRoomTexts) const {
  CString text;
  text.Format(L"%s:", name.GetString());
  if (withRoomTexts) {
    static const RaumTexte kEmpty;
    const RaumTexte& t = raumTexte ? *raumTexte : kEmpty;
    CString rooms;
    rooms.Format(L":%s:%s:%s:%s:%s", t.text[0].GetString(), t.text[1].GetString(), t.text[2].GetString(),
                 t.text[3].GetString(), t.text[4].GetString());
    text += rooms;
  }
  CString id;
  id.Format(L":%d", materialEintrag);
  return text + id;
}

bool UmgebungOrtEintrag::parse(const CString& text, bool withRoomTexts) {
  const std::vector<CString> f = Fields(text);
  auto field = [&f](size_t i) { return i < f.size() ? f[i] : CString(); };
  name = field(0);
  if (!field(1).IsEmpty())
    if (const LeitungsMaterialEintrag* entry = GetMaterialEintragsManager().findByName(field(1)))
      materialEintrag = entry->m_id;
  size_t number = 2;
  if (withRoomTexts) {
    if (!raumTexte) raumTexte = std::make_unique<RaumTexte>();
    for (int i = 0; i < RaumTexte::kCount; ++i) raumTexte->text[i] = field(2 + static_cast<size_t>(i));
    number = 7;
  }
  if (!field(number).IsEmpty()) LeadingInt(field(number), materialEintrag);
  return !name.IsEmpty() || materialEintrag != -1;
}

UmgebungOrtListe* GetUmgebungOrtListe(int listNumber) {
  return listNumber >= kOrtStraenge && listNumber <= kOrtOhneOrt ? &g_lists[listNumber] : nullptr;
}

void ClearUmgebungOrte() {
  for (int i = 0; i < kOrtListCount; ++i) g_lists[i].clear();
}

int AddUmgebungOrtName(UmgebungOrtListe& list, const CString& name) {
  if (FindByName(list, name)) return 0;
  auto entry = std::make_unique<UmgebungOrtEintrag>();
  entry->name = name;
  list.push_back(std::move(entry));
  return 1;
}

bool LoadUmgebungOrteFromDrawing() {
  ClearUmgebungOrte();
  CADWrapper* cad = Cad();
  if (!cad) return false;
  ImportOlderVariables();
  bool any = false;
  for (int list = 0; list < 4; ++list) {
    for (int n = 0;; ++n) {
      CString text;
      if (!cad->getStringVariable(Module(), VariableName(list, n), text, 2) || text.IsEmpty()) break;
      auto entry = std::make_unique<UmgebungOrtEintrag>();
      if (entry->parse(text, list == kOrtRaeume)) g_lists[list].push_back(std::move(entry));
    }
    any = any || !g_lists[list].empty();
  }
  return any;
}

bool SaveUmgebungOrteToDrawing() {
  CADWrapper* cad = Cad();
  if (!cad) return true;
  for (int list = 0; list < 4; ++list) {
    for (int n = 0;; ++n) {
      CString old;
      if (!cad->getStringVariable(Module(), VariableName(list, n), old, 2)) break;
      cad->setStringVariable(Module(), VariableName(list, n), CString(), 2);
    }
  }
  for (int list = 0; list < 4; ++list) {
    int n = 0;
    for (const auto& e : g_lists[list])
      if (e) cad->storeStringVariable(Module(), VariableName(list, n++), e->format(list == kOrtRaeume), 0);
  }
  return true;
}

CString GetUmgebungOrtNameAt(int listNumber, int32_t index) {
  const UmgebungOrtListe* list = GetUmgebungOrtListe(listNumber);
  if (!list || index < 1 || index > static_cast<int32_t>(list->size())) return CString();
  const auto& e = (*list)[static_cast<size_t>(index - 1)];
  return e ? e->name : CString();
}

void GetUmgebungNames(int32_t strand, int32_t storey, int32_t room, CString& roomName, CString& storeyName,
                      CString& strandName) {
  roomName = GetUmgebungOrtNameAt(kOrtRaeume, room);
  storeyName = GetUmgebungOrtNameAt(kOrtGeschosse, storey);
  strandName = GetUmgebungOrtNameAt(kOrtStraenge, strand);
}

void GetUmgebungNames4(int32_t strand, int32_t storey, int32_t room, int32_t withoutLocation, CString& roomName,
                       CString& storeyName, CString& strandName, CString& withoutLocationName) {
  GetUmgebungNames(strand, storey, room, roomName, storeyName, strandName);
  withoutLocationName = GetUmgebungOrtNameAt(kOrtOhneOrt, withoutLocation);
}

CString GetStrangName(int position) {
  if (position < 0 || position >= static_cast<int>(g_lists[kOrtStraenge].size())) AfxThrowInvalidArgException();
  const auto& e = g_lists[kOrtStraenge][static_cast<size_t>(position)];
  return e ? e->name : CString();
}

// ---- the ambient file

bool SaveUmgebungFile(const CString& path) {
  auto root = std::make_unique<CNode>(L"UMGEBUNG");
  root->AddLeaf(L"VERSION", 1);
  root->AddLeaf(L"COMMENT", L"Vexaro Umgebungseinstellungen");
  CNode* data = root->AddChild(L"UMGEBUNGSDATEN");
  for (int list = 0; list < 4; ++list)
    for (const auto& e : g_lists[list]) {
      if (!e) continue;
      CString text = e->format(list == kOrtRaeume);
      // The file writes the identifier with "%i": the same decimal text.
      data->AddLeaf(kFileKeys[list], text);
    }
  CNode* materials = root->AddChild(L"MATERIALDATEN");
  GetMaterialEintragsManager().writeItems(materials);
  return root->WriteToFile(path);
}

bool LoadUmgebungFile(const CString& path, bool overwrite, int* version) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(std::filesystem::path(AfxNativePath(path)), ec);
  if (ec || size > static_cast<std::uintmax_t>(kMaxUmgebungFileBytes)) {
    if (!ec) ModuleLog(L"Umgebungsdatei zu groß, nicht gelesen: " + path);
    return false;
  }
  std::unique_ptr<CNode> root(TreeItems::ReadFromFile(path, 1));
  if (!root || root->GetName() != L"UMGEBUNG") return false;
  if (version)
    if (const CLeaf* leaf = root->FindLeaf(L"VERSION"))
      *version = static_cast<int>(std::wcstol(leaf->GetValue(1), nullptr, 10));
  bool confirmed = overwrite;
  if (const CNode* data = root->FindChild(L"UMGEBUNGSDATEN")) {
    POSITION pos = data->GetFirstLeafPos();
    while (pos) {
      const CLeaf* leaf = data->GetNextLeaf(pos);
      if (!leaf) continue;
      int list = -1;
      for (int i = 0; i < 4; ++i)
        if (leaf->GetName() == kFileKeys[i]) list = i;
      if (list < 0) continue;
      CString text = leaf->GetRawData();
      text.Remove(L'\u2248');
      auto entry = std::make_unique<UmgebungOrtEintrag>();
      entry->parse(text, list == kOrtRaeume);
      UmgebungOrtEintrag* existing = FindByName(g_lists[list], entry->name);
      if (!existing) {
        g_lists[list].push_back(std::move(entry));
        continue;
      }
      if (list != kOrtGeschosse && !confirmed) {
        if (ShowModuleMessageBox(Translate(L"Bereits vorhandene gleichnamige Einträge überschreiben?"),
                                 MB_YESNO | MB_ICONQUESTION) != IDYES)
          continue;
        confirmed = true;
      }
      existing->name = entry->name;
      existing->materialEintrag = entry->materialEintrag;
      if (entry->raumTexte) existing->raumTexte = std::make_unique<RaumTexte>(*entry->raumTexte);
    }
  }
  MaterialEintragsManager& materials = GetMaterialEintragsManager();
  materials.readTree(root.get(), true);
  materials.saveToDrawing();
  return true;
}
