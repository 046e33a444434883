// Whether the installation root holds what the runner's commands read.
#include "Installation.h"

#include <corebase/InstallRoot.h>

#include <filesystem>
#include <string>

#include "BatchLog.h"

namespace fs = std::filesystem;

namespace vxbatch {
namespace {

// Tests the installation root against a table of needed folders and files, each row tagged with
// the commands that read it. CheckInstallation takes the rows whose bits overlap the caller's
// mask, looks for each on disk and gathers the misses into one message instead of stopping at the
// first. An empty message means that nothing was found missing.
struct Need {
  int commands;
  const char* path;       // below the root, '/' separated
  const char* extension;  // a folder holding a file of this kind; nullptr: the file itself
  const wchar_t* what;
};

// An empty extension differs from nullptr: "" asks for a folder with a file of whatever kind,
// nullptr for the file at the path itself.
const Need kNeeds[] = {
    {kNeedsTender, "Matdb", ".mmd", L"the material catalogues"},
    {kNeedsTender | kNeedsNetwork, "Translation", "", L"the translations"},
    {kNeedsWall, "Support/bathdbx", ".dxf", L"the frame part blocks"},
    {kNeedsWall, "Catalogs/HRNK_QUIL/Mmd", ".prd", L"the module variants of the wall system"},
    {kNeedsNetwork, "Rodevuze Trinkwasser/Support", ".tec", L"the technical data of drinking water"},
    {kNeedsNetwork, "Support/netcommon/BlockNameMapper/ComponentNames_TW.csv", nullptr,
     L"the block names of drinking-water components"},
    {kNeedsNetwork, "Support/netcommon/BlockNameMapper/FamilyNames_TW.csv", nullptr,
     L"the family names of drinking-water components"},
};

bool HoldsFile(const fs::path& folder, const std::string& extension) {
  std::error_code ec;
  // With ec, a folder that cannot be opened yields an end iterator, so the answer is false.
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && (extension.empty() || entry.path().extension() == extension)) return true;
  return false;
}

}  // namespace

CString CheckInstallation(int needs) {
  CString root = vxInstall::GetInstallRoot();
  root.Replace(L'\\', L'/');
  const fs::path base(Native(root));
  std::error_code ec;
  if (!fs::is_directory(base, ec))
    return L"the installation root " + root + L" is missing (build the tree, or name the root in VX_INSTALL_ROOT)";
  CString missing;
  for (const Need& n : kNeeds) {
    // A shared bit is enough: for tender and wall (1 | 4 = 5) the translations row (1 | 2 = 3) is
    // checked, since 3 & 5 = 1, while network rows (2) are skipped.
    if (!(n.commands & needs)) continue;
    const fs::path p = base / n.path;
    const bool ok = n.extension ? fs::is_directory(p, ec) && HoldsFile(p, n.extension) : fs::is_regular_file(p, ec);
    if (!ok) missing += CString(L"\n  ") + CString(afx::NarrowToWide(n.path).c_str()) + L" (" + n.what + L")";
  }
  if (missing.IsEmpty()) return CString();
  return L"the installation root " + root + L" is incomplete; missing:" + missing;
}

}  // namespace vxbatch
