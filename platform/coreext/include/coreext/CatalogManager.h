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
//
// Products. A catalogue holding a product kind (such as "BADPLANUNG") names
// its content file in the leaf of that kind (BADPLANUNG = "Mmd\\Produkte.prd").
// The content file is a data tree whose root holds "GRUPPE" nodes (nested
// to any depth, a leaf NAME each) and "PRODUKT" nodes:
//
//   Produkte {
//       GRUPPE {
//           NAME = "WC-Module";
//           PRODUKT {
//               ARTNR = "481370";               (article number)
//               BLOCKNAME = "3DBAD_KER\\wch35x55"; (block name, also the
//                                                 drawing's name below "3D\")
//               KTEXT = "WC-Modul 1120";        (short text)
//               LTEXT = "WC-Modul, Bauhöhe 1120 mm";  (long text)
//               BMP = "Bmp\\wc1120.bmp";          (picture, below the root)
//               DWG = "Module\\wc1120";           (optional drawing name,
//                                                 else the block name)
//               ...                             (data of the product class)
//           }
//       }
//       PRODUKT { DATEI = "Produkte\\extra.prd"; }   (a product kept in a file
//                                                 of its own, whose root is
//                                                 its PRODUKT node)
//   }
//
// A plug-in registers its product class for a kind and a node name ("PRODUKT"
// for the nodes, "ScanFile" for the products kept in files of their own); the
// manager makes one object of that class per node when a product of the
// catalogue is first asked for, and lets it fill itself. Products are indexed
// by article number (the first of a number wins). Names of files taken from
// catalogue data must stay below the catalogue: a name containing "..", a
// root, a drive or a NUL is refused with a warning naming the article.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "afx/collections.h"
#include "afx/object.h"
#include "afx/string.h"
#include "corebase/DataTree.h"

#ifndef COREEXT_API
#define COREEXT_API __attribute__((visibility("default")))
#endif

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

  // Fills the product from its "PRODUKT" node (leaves ARTNR, BLOCKNAME,
  // KTEXT, LTEXT, BMP, DWG); catalogPath is the catalogue's root path.
  // False for a null node or a node with neither article number nor block
  // name.
  virtual bool setFromNode(CNode* node, const CString& catalogPath);
  // Fills the product from a product file (a data tree whose root is the
  // PRODUKT node); false when it cannot be read.
  virtual bool setFromFile(const wchar_t* path);

  // Texts and picture of the product's article: those the catalogue keeps
  // under the current article number, else the product's own.
  virtual CString getKtext();
  virtual CString getLtext();
  // The picture's full path; empty when there is none or its name is refused.
  virtual CString getBmpPathName();
  const CString& getArtNr() const { return m_articleNumber; }
  void setArtNr(const wchar_t* number) { m_articleNumber = number ? number : L""; }
  const CString& getBlockname() const { return m_blockName; }
  // The product's drawing without extension: the catalogue root, "3D\" and
  // the DWG name (the block name when there is none). Empty, with a warning
  // naming the article, when that name is refused.
  CString getDwgBaseName();
  const CString& getDwgText() const { return m_dwgText; }
  void setDwgText(const wchar_t* text) { m_dwgText = text ? text : L""; }

 protected:
  CString m_blockName;
  CString m_ktext, m_ltext, m_bmp, m_dwg;
  CString m_dwgText;

 private:
  CString m_articleNumber;
};

// True when a file name taken from catalogue data stays below its folder:
// not empty, no "..", no leading '\' or '/', no drive ("C:"), no NUL.
COREEXT_API bool vxCatalogIsSafeRelativeName(const CString& name);
// Refuses an unsafe name: warns "Katalogartikel %s: Dateiname \"%s\" wird
// nicht verwendet." through the manager's warning sink and answers false.
COREEXT_API bool vxCatalogCheckFileName(const CString& name, const CString& article);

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

  // Product classes by catalogue kind and node name ("PRODUKT", "ScanFile").
  // Setting or removing a class forgets the products made so far.
  void setHandlerClassForNode(const wchar_t* kind, const wchar_t* node, CRuntimeClass* cls);
  void removeHandlerClassForNode(const wchar_t* kind, const wchar_t* node);
  // The product with that article number in the catalogue of that
  // identifier, made on first use from the catalogue's content files of the
  // kinds that have product classes; null when there is none. Owned by the
  // manager until the handlers change, refresh or release.
  vxCatalogProduct* findProduct(const wchar_t* catalogId, const wchar_t* articleNumber);

  // Where warnings about catalogue data go (the log when none is set).
  using WarningSink = void (*)(const wchar_t* text);
  static void setWarningSink(WarningSink sink);
  static void warn(const wchar_t* text);

  const CString& getInfoFile() const { return m_infoFile; }
  const CString& getRegion() const { return m_region; }
  // The folders searched for catalogues, each ending with a backslash.
  std::vector<CString> getCatalogFolders() const;
  // Reads the catalogue folders once (until the next refresh). A thread that
  // shares the manager with others calls it first, so they only read it.
  void ensureScanned();
  bool isScanned() const { return m_scanned; }

 private:
  vxCatalogManager() = default;
  void scanFolder(const CString& folder);

  CString m_infoFile;
  CString m_region;
  std::vector<CString> m_extraFolders;
  std::vector<std::unique_ptr<vxCatalogInfo>> m_catalogs;
  bool m_scanned = false;

  struct Products {
    std::vector<std::unique_ptr<CNode>> trees;
    std::vector<std::unique_ptr<vxCatalogProduct>> items;
    std::map<std::wstring, vxCatalogProduct*> byArticle;
  };
  void loadProducts(vxCatalogInfo* info, Products& out);
  void forgetProducts();
  std::map<std::pair<std::wstring, std::wstring>, CRuntimeClass*> m_handlers;  // (kind, node) upper case
  std::map<vxCatalogInfo*, std::unique_ptr<Products>> m_products;
};
