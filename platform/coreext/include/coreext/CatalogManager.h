// The catalogue manager: the catalogues of the installation (manufacturers'
// data and the user's own), listed by the kind of data they hold.
//
// A catalogue is a folder with an information file "Catalog.info", a data
// tree (corebase) whose root node holds leaves such as:
//
//   Catalog {
//       ID = "AQUAVIA";
//       DisplayName = "Aquavia Armaturen";
//       Order = "10";                       (optional, lower comes first)
//       Kinds = "TEC_TW:RS_TW";             (the kinds of data it holds)
//       TecFile_TW = "Tec\\aquavia_tw.tec"; (content files, relative)
//       MMD_RS_TW = "AQUAVIA";              (material-database key of a kind)
//   }
//
// Catalogue folders are the subfolders of the installation's "Catalogs\"
// folder and of every folder handed to init. Catalogues are ordered by
// "Order", then by identifier (case ignored); an identifier met twice keeps
// its first catalogue.
#pragma once

#include <memory>
#include <vector>

#include "afx/collections.h"
#include "afx/object.h"
#include "afx/string.h"
#include "corebase/DataTree.h"

#define COREEXT_API __attribute__((visibility("default")))

class vxCatalogInfo;

// Base of everything the manager hands out.
class COREEXT_API vxCatalogItem : public CObject {
  DECLARE_DYNAMIC(vxCatalogItem)
 public:
  vxCatalogItem() = default;
  ~vxCatalogItem() override = default;
  // The catalogue the item belongs to (the catalogue itself for a
  // catalogue).
  virtual vxCatalogInfo* getRootItem() { return m_root; }

 protected:
  vxCatalogInfo* m_root = nullptr;
};

// A product of a catalogue; plug-ins derive their own product classes.
class COREEXT_API vxCatalogProduct : public vxCatalogItem {
  DECLARE_DYNAMIC(vxCatalogProduct)
 public:
  vxCatalogProduct() = default;
  ~vxCatalogProduct() override = default;
  const CString& getArticleNumber() const { return m_articleNumber; }
  void setArticleNumber(const wchar_t* number) { m_articleNumber = number; }
  void setRootItem(vxCatalogInfo* root) { m_root = root; }

 private:
  CString m_articleNumber;
};

// One catalogue.
class COREEXT_API vxCatalogInfo : public vxCatalogItem {
  DECLARE_DYNAMIC(vxCatalogInfo)
 public:
  // Takes the information tree; rootPath ends with a backslash.
  vxCatalogInfo(CNode* info, const CString& rootPath);
  ~vxCatalogInfo() override;
  vxCatalogInfo(const vxCatalogInfo&) = delete;
  vxCatalogInfo& operator=(const vxCatalogInfo&) = delete;

  vxCatalogInfo* getRootItem() override { return this; }

  CString getStrID() const;
  CString getStrDisplayName() const;  // the identifier when none is given
  const CString& getStrRootPath() const { return m_rootPath; }
  int getOrder() const;
  // The version text of the catalogue's data (leaf "Version"; empty when none).
  CString getCatalogVersion() const;
  // The information tree as read; owned by the catalogue.
  CNode* getOrgInfoRootNode() const { return m_info.get(); }
  // True when the catalogue holds data of the kind (its "Kinds" leaf).
  bool hasKind(const wchar_t* kind) const;
  // The full path of the catalogue's content file for a kind: the root path
  // and the value of the leaf named by the kind, or for a technical-data
  // kind "TEC_xx" of the leaf "TecFile_xx". Empty when there is none.
  CString getContentFilePathName(const wchar_t* kind) const;
  // The material-database key of a kind: leaf "MMD_<kind>", else "MMD";
  // empty when there is none.
  CString getMmdKey(const wchar_t* kind) const;

 private:
  CString leaf(const wchar_t* name) const;
  std::unique_ptr<CNode> m_info;
  CString m_rootPath;
};

typedef CList<vxCatalogInfo*, vxCatalogInfo*> vxCatalogInfoList;

// Finds the catalogues of the installation and answers which of them hold a
// kind of data; one per process.
class COREEXT_API vxCatalogManager {
 public:
  // The process-wide manager (created on first use).
  static vxCatalogManager* getInstance();
  // Frees the manager and its catalogues; the next getInstance starts anew.
  static void release();

  // Sets up the manager: the name of the program's information file and
  // the region token are kept; the catalogues are searched in
  // "<root>Catalogs\" and in each folder of extraFolders. May be called
  // again to search anew.
  void init(const wchar_t* infoFile, const wchar_t* region, const CStringArray& extraFolders);
  // Forgets the catalogues read; the next query searches again.
  void refresh();

  // Appends the catalogues that hold the kind, in the manager's order. A
  // filter list, when given and not empty, names catalogue identifiers that
  // are left out (case ignored). The last argument is unused.
  void getCatalogList(vxCatalogInfoList& list, const CStringArray* filter, const wchar_t* kind,
                      void* reserved = nullptr);
  // Appends the catalogues of the kind whose identifier equals the filter
  // text (case ignored); every catalogue of the kind for an empty filter.
  void getFilteredCatalogList(vxCatalogInfoList& list, const wchar_t* kind, const wchar_t* filterText);
  // The catalogue with that identifier (case ignored), or null.
  vxCatalogInfo* findCatalogInfo(const wchar_t* id);
  // The material-database key of the catalogue for the kind (see
  // vxCatalogInfo::getMmdKey); empty for a null catalogue.
  CString ensureMMDLoaded(vxCatalogInfo* info, const wchar_t* kind);

  const CString& getInfoFile() const { return m_infoFile; }
  const CString& getRegion() const { return m_region; }
  // The folders searched for catalogues, each ending with a backslash.
  std::vector<CString> getCatalogFolders() const;

 private:
  vxCatalogManager() = default;
  void ensureScanned();
  void scanFolder(const CString& folder);

  CString m_infoFile;
  CString m_region;
  std::vector<CString> m_extraFolders;
  std::vector<std::unique_ptr<vxCatalogInfo>> m_catalogs;
  bool m_scanned = false;
};
