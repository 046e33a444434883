// Layer names of the framework: the layer mask parsed, names composed from
// and split into the records' layer keys, matching layers shown.
#include "base3d/framework/vxFrameworkManager.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

#include "FrameworkInternal.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "base3d/framework/vxLayerPartRecords.h"
#include "cadcommon/VexaroVars.h"

const wchar_t* const vxFrameworkManager::kDefaultLayerMask = L"<<EEE>>_<<AAAA>>_<<GG>>_<<PP>>_<<KKKKKKKK>>_<<MMMM>>";
const wchar_t* const vxFrameworkManager::kFrameworkDictionary = L"VX3D_FRAMEWORK";

namespace vxfw {

AcDbDatabase* database(AcDbDatabase* db) { return db ? db : acdbHostApplicationServices()->workingDatabase(); }

namespace {

AcDbObjectId rootDictionary(AcDbDatabase* db) {
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  AcDbObjectId id;
  if (nod->getAt(vxFrameworkManager::kFrameworkDictionary, id) != Acad::eOk) id.setNull();
  nod->close();
  return id;
}

}  // namespace

AcDbObjectId kindDictionary(AcDbDatabase* db, const wchar_t* name, bool create) {
  db = database(db);
  if (!db) return AcDbObjectId();
  AcDbObjectId rootId = rootDictionary(db);
  if (rootId.isNull()) {
    vxFrameworkManager::ensureFramework(db);
    rootId = rootDictionary(db);
  }
  if (!name || rootId.isNull()) return rootId;
  AcDbDictionary* root = nullptr;
  if (acdbOpenObject(root, rootId, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  AcDbObjectId id;
  if (root->getAt(name, id) != Acad::eOk) id.setNull();
  if (id.isNull() && create && root->upgradeOpen() == Acad::eOk) {
    auto* dict = new AcDbDictionary;
    if (root->setAt(name, dict, id) == Acad::eOk)
      dict->close();
    else {
      delete dict;
      id.setNull();
    }
  }
  root->close();
  return id;
}

bool drawingText(AcDbDatabase* db, const wchar_t* name, CString& value) {
  db = database(db);
  if (!db) return false;
  VEXAROVARS vars(db);
  return vars.get(name, value, VST_DRAWING) != 0;
}

bool drawingReal(AcDbDatabase* db, const wchar_t* name, double& value) {
  db = database(db);
  if (!db) return false;
  VEXAROVARS vars(db);
  return vars.get(name, value, VST_DRAWING) != 0;
}

}  // namespace vxfw

// ------------------------------------------------------------------ names

namespace {

int partOfLetter(wchar_t c) {
  switch (std::towupper(c)) {
    case L'E': return vxFrameworkManager::kGeschoss;
    case L'A': return vxFrameworkManager::kAnlage;
    case L'G': return vxFrameworkManager::kGewerk;
    case L'P': return vxFrameworkManager::kPlanart;
    case L'K': return vxFrameworkManager::kKomponente;
    case L'M': return vxFrameworkManager::kMedium;
    default: return -1;
  }
}

struct Token {
  int part = -1;  // -1: literal text
  wchar_t letter = 0;
  int width = 0;
  std::wstring text;  // literal
};

std::vector<Token> parseMask(const std::wstring& mask) {
  std::vector<Token> out;
  std::wstring lit;
  size_t i = 0;
  while (i < mask.size()) {
    if (mask.compare(i, 2, L"<<") == 0) {
      size_t end = mask.find(L">>", i + 2);
      if (end != std::wstring::npos && end > i + 2) {
        if (!lit.empty()) out.push_back({-1, 0, 0, lit});
        lit.clear();
        std::wstring letters = mask.substr(i + 2, end - i - 2);
        out.push_back({partOfLetter(letters[0]), letters[0], int(letters.size()), {}});
        i = end + 2;
        continue;
      }
    }
    lit += mask[i++];
  }
  if (!lit.empty()) out.push_back({-1, 0, 0, lit});
  return out;
}

std::wstring upper(std::wstring s) {
  for (auto& c : s) c = wchar_t(std::towupper(c));
  return s;
}

bool equalNoCase(const std::wstring& a, size_t at, const std::wstring& b) {
  if (at + b.size() > a.size()) return false;
  for (size_t k = 0; k < b.size(); ++k)
    if (std::towupper(a[at + k]) != std::towupper(b[k])) return false;
  return true;
}

const wchar_t* const kNoMedium = L"$OHNE$";

bool isWildcardChar(wchar_t c) { return std::wstring(L"#@.*?~[`,").find(c) != std::wstring::npos; }

std::wstring quote(const std::wstring& s) {
  std::wstring out;
  for (wchar_t c : s) {
    if (isWildcardChar(c)) out += L'`';
    out += c;
  }
  return out;
}

std::wstring unquote(const std::wstring& s) {
  std::wstring out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == L'`' && i + 1 < s.size()) ++i;
    out += s[i];
  }
  return out;
}

// Splits names by the drawing's mask; knows the layer keys of the records so
// that an ambiguous split picks the parts that name records.
class Splitter {
 public:
  explicit Splitter(AcDbDatabase* db) : m_tokens(parseMask(vxFrameworkManager::getLayerMask(db).str())) {
    for (int p = 0; p < vxFrameworkManager::kPartCount; ++p) {
      vxBaseLayerPartManager* mgr = vxFrameworkManager::managerOfPart(p);
      for (AcDbObjectId id : mgr->getAll(db)) m_keys[p].insert(upper(mgr->getLayerkuerzel(id).str()));
    }
  }

  // Pattern texts: parts may be "*" and hold quoted characters.
  bool split(const std::wstring& name, std::wstring (&parts)[vxFrameworkManager::kPartCount], bool pattern) {
    m_name = &name;
    m_pattern = pattern;
    m_bestScore = -1;
    std::wstring cur[vxFrameworkManager::kPartCount];
    walk(0, 0, cur, 0);
    if (m_bestScore < 0) {
      for (auto& p : parts) p.clear();
      return false;
    }
    for (int p = 0; p < vxFrameworkManager::kPartCount; ++p) parts[p] = m_best[p];
    return true;
  }

  const std::vector<Token>& tokens() const { return m_tokens; }

 private:
  int score(int part, const std::wstring& value) const {
    if (part < 0) return 0;
    if (m_pattern && (value == L"*" || (part == vxFrameworkManager::kMedium && upper(value) == kNoMedium))) return 2;
    return m_keys[part].count(upper(m_pattern ? unquote(value) : value)) ? 2 : 0;
  }

  void walk(size_t t, size_t pos, std::wstring (&cur)[vxFrameworkManager::kPartCount], int total) {
    const std::wstring& name = *m_name;
    if (t == m_tokens.size()) {
      if (pos == name.size() && total > m_bestScore) {
        m_bestScore = total;
        for (int p = 0; p < vxFrameworkManager::kPartCount; ++p) m_best[p] = cur[p];
      }
      return;
    }
    const Token& tok = m_tokens[t];
    if (tok.part == -1 && tok.letter == 0) {
      if (equalNoCase(name, pos, tok.text)) walk(t + 1, pos + tok.text.size(), cur, total);
      return;
    }
    const bool last = t + 1 == m_tokens.size();
    for (size_t end = last ? name.size() : pos; end <= name.size(); ++end) {
      if (!last && m_tokens[t + 1].letter == 0 && !equalNoCase(name, end, m_tokens[t + 1].text)) continue;
      std::wstring value = name.substr(pos, end - pos);
      std::wstring saved;
      if (tok.part >= 0) {
        saved = cur[tok.part];
        cur[tok.part] = value;
      }
      walk(t + 1, end, cur, total + score(tok.part, value));
      if (tok.part >= 0) cur[tok.part] = saved;
    }
  }

  std::vector<Token> m_tokens;
  std::set<std::wstring> m_keys[vxFrameworkManager::kPartCount];
  const std::wstring* m_name = nullptr;
  bool m_pattern = false;
  int m_bestScore = -1;
  std::wstring m_best[vxFrameworkManager::kPartCount];
};

// Whether a layer's parts fit the parts of a pattern. The medium "$OHNE$"
// (no medium) stands for the layer key of its record.
template <class LayerParts>
bool partsMatch(const LayerParts& layer, const std::wstring (&pattern)[vxFrameworkManager::kPartCount],
                const std::wstring& noMediumKey) {
  for (int p = 0; p < vxFrameworkManager::kPartCount; ++p) {
    if (pattern[p] == L"*") continue;
    std::wstring wanted = unquote(pattern[p]);
    if (p == vxFrameworkManager::kMedium && upper(wanted) == kNoMedium) wanted = noMediumKey;
    if (upper(layer[p]) != upper(wanted)) return false;
  }
  return true;
}

}  // namespace

vxBaseLayerPartManager* vxFrameworkManager::managerOfPart(int part) {
  switch (part) {
    case kGeschoss: return vxGeschossManager::instance();
    case kAnlage: return vxAnlagenManager::instance();
    case kGewerk: return vxGewerkeManager::instance();
    case kPlanart: return vxPlanartenManager::instance();
    case kKomponente: return vxKomponentenManager::instance();
    case kMedium: return vxMedienManager::instance();
    default: return nullptr;
  }
}

bool vxFrameworkManager::ensureFramework(AcDbDatabase* db) {
  db = vxfw::database(db);
  if (!db) return false;
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return false;
  if (nod->has(kFrameworkDictionary)) {
    nod->close();
    return true;
  }
  if (nod->upgradeOpen() != Acad::eOk) {
    nod->close();
    return false;
  }
  auto* root = new AcDbDictionary;
  AcDbObjectId rootId;
  Acad::ErrorStatus es = nod->setAt(kFrameworkDictionary, root, rootId);
  nod->close();
  if (es != Acad::eOk) {
    delete root;
    return false;
  }
  for (int p = 0; p < kPartCount; ++p) {
    auto* dict = new AcDbDictionary;
    AcDbObjectId id;
    if (root->setAt(managerOfPart(p)->dictionaryName(), dict, id) == Acad::eOk)
      dict->close();
    else
      delete dict;
  }
  root->close();
  vxfw::addDefaultFramework(db);
  return true;
}

CString vxFrameworkManager::getLayerMask(AcDbDatabase* db) {
  CString mask;
  if (!vxfw::drawingText(db, L"VX3D_LAYERMASKE", mask) || mask.IsEmpty()) mask = kDefaultLayerMask;
  return mask;
}

bool vxFrameworkManager::isKeyInLayerMask(const wchar_t* letter, AcDbDatabase* db) {
  return letter && *letter && getMaxLayerKeyLength(letter[0], db) > 0;
}

int vxFrameworkManager::getMaxLayerKeyLength(wchar_t letter, AcDbDatabase* db) {
  for (const Token& t : parseMask(getLayerMask(db).str()))
    if (t.letter != 0 && std::towupper(t.letter) == std::towupper(letter)) return t.width;
  return 0;
}

CString vxFrameworkManager::composeLayername(const wchar_t* storey, const wchar_t* installation, const wchar_t* trade,
                                             const wchar_t* planType, const wchar_t* component, const wchar_t* medium,
                                             bool pattern, AcDbDatabase* db) {
  const wchar_t* values[kPartCount] = {storey, installation, trade, planType, component, medium};
  std::wstring out;
  for (const Token& t : parseMask(getLayerMask(db).str())) {
    if (t.letter == 0) {
      out += t.text;
      continue;
    }
    std::wstring v = (t.part >= 0 && values[t.part]) ? values[t.part] : L"";
    if (pattern) v = v.empty() ? L"*" : quote(v);
    out += v;
  }
  return CString(out);
}

CString vxFrameworkManager::getLayername(AcDbObjectId storey, AcDbObjectId installation, AcDbObjectId trade,
                                         AcDbObjectId planType, AcDbObjectId component, AcDbObjectId medium,
                                         bool activeForNull, bool pattern, AcDbDatabase* db) {
  db = vxfw::database(db);
  if (activeForNull) {
    if (storey.isNull()) storey = vxGeschossManager::instance()->getActSelection(db);
    if (installation.isNull()) installation = vxAnlagenManager::instance()->getActSelection(db);
  }
  const AcDbObjectId ids[kPartCount] = {storey, installation, trade, planType, component, medium};
  CString keys[kPartCount];
  for (int p = 0; p < kPartCount; ++p)
    if (!ids[p].isNull()) keys[p] = managerOfPart(p)->getLayerkuerzel(ids[p]);
  return composeLayername(keys[0], keys[1], keys[2], keys[3], keys[4], keys[5], pattern, db);
}

bool vxFrameworkManager::deComposeLayername(const wchar_t* name, CString (&parts)[kPartCount], AcDbDatabase* db) {
  for (auto& p : parts) p.Empty();
  db = vxfw::database(db);
  if (!name || !db) return false;
  Splitter splitter(db);
  std::wstring out[kPartCount];
  if (!splitter.split(name, out, false)) return false;
  for (int p = 0; p < kPartCount; ++p) parts[p] = out[p];
  return true;
}

bool vxFrameworkManager::deComposeLayername(const wchar_t* name, CString& storey, CString& installation, CString& trade,
                                            CString& planType, CString& component, CString& medium, AcDbDatabase* db) {
  CString parts[kPartCount];
  bool ok = deComposeLayername(name, parts, db);
  storey = parts[0];
  installation = parts[1];
  trade = parts[2];
  planType = parts[3];
  component = parts[4];
  medium = parts[5];
  return ok;
}

bool vxFrameworkManager::getObjectIds(const wchar_t* name, AcDbObjectId (&ids)[kPartCount], AcDbDatabase* db) {
  for (auto& id : ids) id.setNull();
  CString parts[kPartCount];
  if (!deComposeLayername(name, parts, db)) return false;
  for (int p = 0; p < kPartCount; ++p) ids[p] = managerOfPart(p)->getAtLayerkuerzel(parts[p], db);
  return true;
}

int vxFrameworkManager::getAllMatchingLayers(const wchar_t* pattern, AcDbObjectIdArray& ids, AcDbDatabase* db) {
  if (!pattern) return 0;
  return getAllMatchingLayers(std::vector<CString>{CString(pattern)}, ids, db);
}

int vxFrameworkManager::getAllMatchingLayers(const std::vector<CString>& patterns, AcDbObjectIdArray& ids,
                                             AcDbDatabase* db) {
  db = vxfw::database(db);
  if (!db || patterns.empty()) return 0;
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbObjectIdArray layers = table->recordIds();
  table->close();
  std::vector<std::wstring> names(layers.size());
  std::vector<char> opened(layers.size(), 0);
  for (size_t i = 0; i < layers.size(); ++i) {
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, layers[i], AcDb::kForRead) != Acad::eOk) continue;
    names[i] = rec->getName();
    opened[i] = 1;
    rec->close();
  }
  Splitter splitter(db);
  vxMedienManager* media = vxMedienManager::instance();
  const std::wstring noMediumKey = media->getLayerkuerzel(media->getAtDictkuerzel(kNoMedium, db)).str();
  // The parts of each layer name, split when first needed: 0 not yet, 1 split, 2 no parts.
  std::vector<std::array<std::wstring, kPartCount>> parts(layers.size());
  std::vector<char> split(layers.size(), 0);
  int n = 0;
  for (const CString& pattern : patterns) {
    std::wstring wanted[kPartCount];
    const bool structured = splitter.split(pattern.GetString(), wanted, true);
    for (size_t i = 0; i < layers.size(); ++i) {
      if (!opened[i]) continue;
      bool match = false;
      if (structured) {
        if (!split[i]) {
          std::wstring layerParts[kPartCount];
          split[i] = splitter.split(names[i], layerParts, false) ? 1 : 2;
          std::move(std::begin(layerParts), std::end(layerParts), parts[i].begin());
        }
        match = split[i] == 1 && partsMatch(parts[i], wanted, noMediumKey);
      } else {
        match = acutWcMatchEx(names[i].c_str(), pattern.GetString(), true);
      }
      if (match) {
        ids.push_back(layers[i]);
        ++n;
      }
    }
  }
  return n;
}

int vxFrameworkManager::ensureLayerVisibility(const wchar_t* mask, AcDbDatabase* db) {
  AcDbObjectIdArray ids;
  getAllMatchingLayers(mask, ids, db);
  for (AcDbObjectId id : ids) {
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForWrite) != Acad::eOk) continue;
    if (rec->isOff()) rec->setIsOff(false);
    if (rec->isFrozen()) rec->setIsFrozen(false);
    if (rec->isHidden()) rec->setIsHidden(false);
    rec->close();
  }
  return int(ids.size());
}
