// Label files (".labx"), the blocks of labels and their files.
#include <filesystem>
#include <memory>
#include <string>

#include <afx/path.h>
#include <afxwin.h>
#include <corebase/Localizer.h>
#include <corebase/ProNode.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>

#include "netframework/model/NetLabel.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The text is the key for the translation lookup, so it is translated first and the path is filled
// in afterwards. Each text passed here holds one %s, and a translation has to keep it.
void Inform(const wchar_t* text, const CString& path) {
  CString message;
  message.Format(ModuleTranslate(text).GetString(), path.GetString());
  ShowModuleMessageBox(message, MB_OK | MB_ICONINFORMATION);
}

CString BlockExtension() { return IsRevitHost() ? L".rfa" : L".dwg"; }

bool FileExists(const CString& path) { return !path.IsEmpty() && PathFileExists(path.GetString()); }

// The localised file of a block in a folder; this host keeps ".dwg" blocks
// as drawings in the exchange format beside that name. Empty when none exists.
CString FindBlockFile(const CString& folder, const CString& name) {
  // For a ".dwg" name the order of the list decides: the name as given is tried first, the ".dxf"
  // beside it second. On a Revit host the names end in ".rfa", so there is a single candidate.
  CStringArray names;
  names.Add(name);
  if (name.Right(4).CompareNoCase(L".dwg") == 0) names.Add(name.Left(name.GetLength() - 4) + L".dxf");
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    const CString found =
        CLocalizer::instance()->GetLocalizedFileEx(FindFileIgnoringCase(folder, names[i]).GetString(), 1, 0, 1, 0, L"");
    if (FileExists(found)) return found;
  }
  return CString();
}

}  // namespace

// Decides whether a name may be appended to a label folder. Separators, a drive colon and ".."
// anywhere in the name are refused, so the result stays directly inside that folder. "Pumpe.dwg"
// passes, while "sub/Pumpe.dwg", "C:Pumpe" and "a..b" do not.
bool IsPlainLabelFileName(const CString& name) {
  if (name.IsEmpty() || name == L"." || name == L"..") return false;
  if (name.FindOneOf(L"/\\:") >= 0) return false;
  return name.Find(L"..") < 0;
}

// The folder must already end in a separator, since folder and name are simply joined. An exact
// hit returns at once, otherwise the folder is scanned for a name that differs in case alone.
// Without a match the joined path comes back although nothing exists there; saveLabelFile relies
// on this to create a new file.
CString FindFileIgnoringCase(const CString& folder, const CString& name) {
  const CString direct = folder + name;
  if (PathFileExists(direct.GetString())) return direct;
  std::error_code ec;
  const std::filesystem::path native(AfxNativePath(folder.GetString()));
  // The overloads with an error code are used, so a missing or unreadable folder ends the loop
  // instead of throwing, and the joined path is returned.
  for (std::filesystem::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec)) {
    const CString entry(it->path().filename().wstring().c_str());
    if (entry.CompareNoCase(name) == 0) return folder + entry;
  }
  return direct;
}

bool vxNetLabel::openLabelFile(const CString& name) {
  if (!IsPlainLabelFileName(name)) {
    Inform(L"Fehler: Es konnte keine labx-Datei geöffnet werden!\n%s", name);
    return false;
  }
  return readLabelFile(FindFileIgnoringCase(getLabelFolder(2), name + L".labx"));
}

// Checks the file step by step and touches userLabels last, so a refused file leaves the current
// definitions as they were. Each check down to the trade code reports its own reason to the user.
bool vxNetLabel::readLabelFile(const CString& path) {
  std::unique_ptr<CProNodeBase> root(CProNodeBase::ReadFromFile(path.GetString(), 1));
  if (!root) {
    Inform(L"Fehler: Es konnte keine labx-Datei geöffnet werden!\n%s", path);
    return false;
  }
  if (root->GetName() != L"USERLABEL") {
    Inform(L"Fehler: Datei ist keine label-Datei! \n%s", path);
    return false;
  }
  // The attribute only has to be present; its value is not compared with anything.
  if (!root->findAttr(L"VERSION")) {
    Inform(L"Datei konnte nicht geöffnet werden!\n%s", path);
    return false;
  }
  // The trade code is optional: a file without it is accepted, but one that names a trade must
  // match the code of the running module.
  if (CProAttBase* trade = root->findAttr(L"GEWERK")) {
    CString code;
    trade->getSubStringReset();
    trade->getSubString(code);
    if (code != GetModuleNetCode()) {
      Inform(L"Label-Datei ist aus einem anderen Gewerk übernommen!\n%s", path);
      return false;
    }
  }
  // The list reads its definitions from text, so the parsed tree is written back to a string that
  // serves both the trial read and the real one.
  CString text;
  if (!root->WriteToString(text)) return false;
  // Definitions change only when the text is sound.
  CLabelUserArmaturList probe;
  if (!probe.readFromString(text)) {
    Inform(L"Datei konnte nicht geöffnet werden!\n%s", path);
    return false;
  }
  // The file replaces the definitions instead of being merged with them, hence the list is emptied
  // first.
  userLabels.deleteAll();
  return userLabels.readFromString(text);
}

bool vxNetLabel::saveLabelFile(const CString& name) {
  if (!IsPlainLabelFileName(name)) {
    Inform(L"Fehler: Es konnte keine labx-Datei geöffnet werden!\n%s", name);
    return false;
  }
  const CString folder = getLabelFolder(2);
  AfxCreateDirectories(folder.GetString());
  // Looking the name up without regard to case overwrites an existing "Heizung.labx" when
  // "heizung" is saved, where a case-sensitive file system would otherwise get a second file. An
  // empty result from save means failure.
  return !userLabels.save(FindFileIgnoringCase(folder, name + L".labx")).IsEmpty();
}

// Joins the parts to one fixed pattern: with net key K, right side and suffix "_Ventil" the result
// is "VX_K_LABEL_R_Ventil.dwg", or ".rfa" on a Revit host.
CString vxNetLabel::getLabelBlockFileName(bool right, const CString& suffix) const {
  return L"VX_" + GetNetKey() + L"_LABEL" + (right ? L"_R" : L"_L") + suffix + BlockExtension();
}

// Fills block for one side of a class. An editorless host reads the name from a string variable
// kept per module and side, other hosts follow the source in the user's definition. Except for a
// built block or an unknown source, the name then goes through ensureLabelBlockDefined, which
// supplies the default for an empty one.
void vxNetLabel::getLabelBlockName(const LabelClassKey& classKey, const CString& folder, CString& block, bool right) {
  CADWrapper* cad = CadInterface::Get();
  if (cad && cad->getHostKind() == HostKind::Editorless) {
    CString named;
    if (cad->getStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()),
                               GetModuleNetCode() + (right ? L"_LABEL_BLOCKR" : L"_LABEL_BLOCKL"), named, 0))
      block = named;
  } else {
    LabelUserArmatur* definition = userLabels.findOrAdd(classKey);
    // Source 0 builds the block from the label table, 1 takes the user's block name, and 2 keeps
    // what the caller passed in. A missing definition counts as 2.
    const int32_t source = definition ? (right ? definition->rightSource : definition->leftSource) : 2;
    switch (source) {
      case 0: buildLabelBlockForClass(block, classKey, right); return;
      case 1: block = right ? definition->rightName : definition->leftName; break;
      case 2: break;
      default: return;
    }
  }
  ensureLabelBlockDefined(folder, block, right);
}

// Both sides are worked out even when the left one fails, so each output is set on its own; the
// result is true only when both have a name.
bool vxNetLabel::getLabelBlockNames(const vxNetTeilstrecke& section, const CString& folder, CString& left,
                                    CString& right) {
  const LabelClassKey key = LabelKeyOf(section.getTypeKey());
  getLabelBlockName(key, folder, left, false);
  getLabelBlockName(key, folder, right, true);
  return !left.IsEmpty() && !right.IsEmpty();
}

// Makes sure the drawing knows the block before its name is used. On failure the name is emptied,
// which callers read as "no label". Without a CAD interface, or on a Revit host, the name is not
// looked up and merely has to be non-empty.
bool vxNetLabel::ensureLabelBlockDefined(const CString& folder, CString& block, bool right) {
  if (block.IsEmpty()) block = right ? getDefaultLegendKeyRight() : getDefaultLegendKeyLeft();
  CADWrapper* cad = CadInterface::Get();
  if (!cad || block.IsEmpty()) return !block.IsEmpty();
  if (!IsRevitHost() && !cad->hasBlockDefinition(block)) {
    // Blocks named by drawing data come only from the label folders.
    CString path;
    // The lookup works on a copy because it may replace the name by the one without a side mark;
    // block takes that over only further down, if the drawing needs it.
    CString name = block;
    if (!IsPlainLabelFileName(name) || !resolveLabelBlockFile(name, path, true)) {
      block.Empty();
      return false;
    }
    (void)folder;
    // Inserting the file once brings its block definition into the drawing. The reference itself
    // is not wanted and is deleted right away.
    const CString ref = cad->insertBlock(GetNetModuleNumber(), CString(), path, L"0", vxBasePlane3d(), 0, 1.0, 0);
    if (cad->isValidObject(ref)) {
      cad->deleteObject(ref);
      // If the drawing still lacks the requested name, the name under which the file was found is
      // used, for instance "PUMPE.dwg" instead of "PUMPE_L".
      if (!cad->hasBlockDefinition(block)) block = name;
    } else {
      block.Empty();
    }
  }
  return !block.IsEmpty();
}

// Works out the block name of a single element from the same source numbers as getLabelBlockName,
// but without touching the drawing. An unknown source leaves name unchanged.
void vxNetLabel::getElementLabelBlockName(CString& name, const vxNetBauteil& element,
                                          const LabelUserArmatur* definition, int32_t source, bool right) {
  const CString ext = BlockExtension();
  switch (source) {
    case 0: buildLabelBlockForClass(name, LabelKeyOf(element.getTypeKey()), right); break;
    case 1:
      name = definition ? (right ? definition->rightName : definition->leftName) : CString();
      if (!name.IsEmpty() && name.Find(ext) < 0) name += ext;
      break;
    case 2: {
      name = element.getLabelElementKey();
      if (name.IsEmpty() || name.Find(ext) >= 0) break;
      CString language = CTranslationManager::GetInstance().GetActualPrintLanguage();
      language.MakeUpper();
      // A key that already ends in the print language gets no side mark: with language "EN",
      // "VENTIL_EN" becomes "VENTIL_EN.dwg", while "VENTIL" on the right side becomes
      // "VENTIL_R.dwg". On a Revit host the mark is added only to elements for which isRohr()
      // holds.
      const bool own = !language.IsEmpty() && name.Right(language.GetLength() + 1) == L"_" + language;
      if (!own && (!IsRevitHost() || element.isRohr())) name += right ? L"_R" : L"_L";
      name += ext;
      break;
    }
    default: break;
  }
}

// Returns true in two cases: the drawing already has the block, and path stays as the caller
// passed it, or a file was found and path names it. Callers therefore start with an empty path and
// can tell the cases apart.
bool vxNetLabel::resolveLabelBlockFile(CString& block, CString& path, bool quiet) {
  CADWrapper* cad = CadInterface::Get();
  if (cad && cad->hasBlockDefinition(block)) return true;
  const CString ext = BlockExtension();
  CString file = block;
  if (file.Right(ext.GetLength()).CompareNoCase(ext) != 0) file += ext;
  CString plain = file;
  // Prepares a fallback without the side: "PUMPE_L.dwg" also allows "PUMPE.dwg". Without such a
  // mark both names are equal.
  for (const wchar_t* side : {L"_L.", L"_R."}) {
    const int at = file.Find(side);
    if (at > 0) {
      plain = file.Left(at) + ext;
      break;
    }
  }
  // Only plain file names inside the installation's label folders are taken.
  if (IsPlainLabelFileName(file)) {
    const CString folders[] = {getLabelFolder(0), getLabelFolder(1)};
    // The folder counts before the name: a file without side mark in the first folder wins over
    // one with the mark in the second.
    for (const CString& folder : folders) {
      if (folder.IsEmpty()) continue;
      for (const CString* candidate : {&file, &plain}) {
        const CString found = FindBlockFile(folder, *candidate);
        if (found.IsEmpty()) continue;
        if (candidate == &plain) block = plain;
        path = found;
        return true;
      }
    }
  }
  if (!quiet) {
    CString message;
    message.Format(ModuleTranslate(L"Beschrifter %s wurde nicht gefunden.").GetString(), block.GetString());
    ShowModuleMessageBox(message, MB_OK | MB_ICONINFORMATION);
  }
  return false;
}

bool vxNetLabel::resolveElementLabelBlock(vxNetBauteil& component, CString& block, bool right) {
  LabelUserArmatur* definition = userLabels.findOrAdd(LabelKeyOf(component.getTypeKey()));
  const int32_t source = definition ? (right ? definition->rightSource : definition->leftSource) : 2;
  getElementLabelBlockName(block, component, definition, source, right);
  if (block.IsEmpty()) return false;
  CString path;
  if (!resolveLabelBlockFile(block, path, false)) return false;
  // A block that came from a file is passed on by its full path. A built block, or one already
  // defined in the drawing, keeps its name.
  if (source != 0 && !path.IsEmpty()) block = path;
  return true;
}

// Collects the shown items in the user's order, with the user's text settings, and lets the CAD
// interface create the block. Variant 1 also passes a file name for it. The returned name equals
// block and is empty when there is no CAD interface.
CString vxNetLabel::buildLabelBlock(CString& block, const LabelInfoArmatur& table, bool right, int variant) {
  LabelUserArmatur* definition = userLabels.findOrAdd(table.getClassKey());
  LabelElementArray elements;
  for (INT_PTR i = 0; i < table.items.GetSize(); ++i) {
    const LabelInfoItem* item = table.getItemInUserOrder(i, definition);
    if (!item) continue;
    LabelUserItem* user = definition ? definition->findItem(item->key) : nullptr;
    // The getters of the item take no user argument; this object makes the user's item the current
    // one while it lives, so it must stand before isShown and getLayer.
    CCurrentLabelUserItem scope(user);
    if (!item->isShown()) continue;
    LabelElement e;
    e.tag = item->key;
    const CString layer = item->getLayer();
    e.layer = layer.IsEmpty() ? ModuleTranslate(L"@ACAD-Parameter@VONBLOCK") : layer;
    // Zero or a negative value means that no height is set, and 2.5 is used. Variant 1 divides by
    // 2.5, so a height of 5.0 becomes 2.0 and the default becomes 1.0.
    double height = user && user->textHeight > 0.0 ? user->textHeight : 2.5;
    if (variant == 1) height /= 2.5;
    e.height = height;
    e.widthFactor = user && user->textWidth > 0.0 ? user->textWidth : 1.0;
    // Here -1 means not set, because 0 is a colour the user can choose.
    e.colorIndex = user && user->textColor != -1 ? user->textColor : 0;
    e.alignment = user && user->orientation != -1 ? user->orientation : 3;
    elements.Add(e);
  }
  CString file;
  if (variant == 1) {
    CString clean = table.caption;
    // The caption becomes part of a file name, so characters that Windows does not allow there,
    // and blanks, are replaced: "Ventil 1/2" gives "Ventil_1_2".
    for (const wchar_t c : {L'\\', L'/', L':', L'*', L'?', L'"', L'<', L'>', L'|', L' '}) clean.Replace(c, L'_');
    file = getLabelFolder(0) + getLabelBlockFileName(right, L"_" + clean);
  }
  CADWrapper* cad = CadInterface::Get();
  block = cad ? cad->createLabelBlock(right, elements, variant == 1, file.IsEmpty() ? nullptr : file.GetString())
              : CString();
  return block;
}

// A class without a label table empties block, so a name left over from the caller is not mistaken
// for a built one.
void vxNetLabel::buildLabelBlockForClass(CString& block, const LabelClassKey& classKey, bool right) {
  CLabelInfoArmaturList* list = GetModuleLabelInfoList();
  LabelInfoArmatur* table = list ? list->findByClassKey(classKey) : nullptr;
  if (!table) {
    block.Empty();
    return;
  }
  buildLabelBlock(block, *table, right, 0);
}
