// The shared steps of the components' material determination: both article sets emptied, the
// missing pipe system reported, the pipe keys at the connections, the joining of a connection
// article to its pipe, a table of the pipe system, and the module's default catalogue.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <matdb/matdbtypes.h>

class CArtikelSet;
class CRodeVuzeSystem;
class vxNetBauteil;

// Reports the missing pipe system (kind 0, level 22) at the component.
void ReportMissingPipeSystem(vxNetBauteil& component);
// Empties both article sets; without pipe system reports it (kind 0, level 22) at the component and
// answers false.
bool BeginMaterial(vxNetBauteil& component);
// The pipe keys at the first `count` connections (0 where none); false when none answered. With
// `pair` a missing first key takes the second and a missing second the first.
bool ReadMaterialKeys(vxNetBauteil& component, CArray<int32_t, int32_t>& keys, int count, bool pair);
// Joins the connection article to the pipe key through the reducers of the component's pipe
// system, into its connection articles; a join that fails is reported (in the master mode) and
// answers false.
bool JoinConnectionArticle(vxNetBauteil& component, MATHANDLE article, MATHANDLE pipeKey);
// The table of that name below the pipe system; 0 when it has none.
MATHANDLE FindSystemTableNamed(const CRodeVuzeSystem& system, const CString& name);
// Adds the article (expanded when it stands for a group) with the quantity and number to the set.
void AddExpandedArticle(CArtikelSet& set, MATHANDLE article, float quantity, int32_t number);
// The two connection articles of an article as the table "Anschluesse" of its catalogue lists
// them (0 where none); false when neither is listed.
bool ReadArticleConnections(MATHANDLE article, MATHANDLE connections[2]);
// Makes the module's default catalogue current again.
void SelectDefaultCatalogue();
// Adds to the second article set one protective sleeve of the table for each connection (up to
// the keys given) whose neighbour asks for sleeves (value 24 is 1), found by its pipe key.
void AddProtectiveSleeves(vxNetBauteil& component, CRodeVuzeSystem& system, MATHANDLE sleeves,
                          const CArray<int32_t, int32_t>& keys);

// The hygiene accessories of an element's "TW_HYGIENEDATA" tree: for each leaf "ART" of the child
// "CABLE" of the root "TW_HYG", its catalogue (first value) and article key (second value). A
// malformed tree, another root, a leaf without both values and a catalogue name holding path
// characters give nothing.
struct HygieneArticle {
  CString catalogue;
  CString key;
};
CArray<HygieneArticle, const HygieneArticle&> ReadHygieneArticles(const CString& text);

// The material of a component fed through wall plates (consumer, water heater with a standard set):
// the connection articles emptied, the saved set loaded, the plate's installation position and
// connection kind evaluated into `position` and `kind`, then the pipe system's consumer set (or the
// general catalogue's), the joining of its connection articles to the plate's pipes and the
// sleeves where the pipes need them. With `consumerChecks` the consumer's warnings and its hygiene
// accessories (`spuelart` not 0) too.
void DetermineVerbraucherSetMaterial(vxNetBauteil& component, int32_t spuelart, bool consumerChecks, int32_t& position,
                                     int32_t& kind);

// The article's two connection entries of the catalogue's "Anschluesse";
// one non-zero entry serves both. True when the first is non-zero.
bool ReadArticleConnections(const CString& catalogue, MATHANDLE article, int32_t& first, int32_t& second);
