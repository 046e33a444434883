// What the fittings share: the neighbour's section, the zeta hand-over to a section, the standard
// in force, the pipe-only check of branch points and the article lines of the bill of materials.
#pragma once

#include <utility>
#include <vector>

#include <afx/string.h>
#include <matdb/matdbtypes.h>
#include <netframework/BomArticles.h>

class CArtikelSet;
class StListeClass;
class vxNetBauteil;
class vxNetTeilstrecke;
struct CZetaWert;

// The neighbour's own section, else the section of the current network that holds it.
vxNetTeilstrecke* GetSectionOf(const vxNetBauteil* neighbour);
// The section receives the zeta as its fitting zeta (single precision, replacing what it held).
void HandZetaToSection(vxNetTeilstrecke* section, double zeta);
// While a log is set, every hand-over is also appended to it (the section and the zeta it now
// holds), in its order; null stops. One thread: the calculation's.
using ZetaHandOverLog = std::vector<std::pair<vxNetTeilstrecke*, float>>;
void SetZetaHandOverLog(ZetaHandOverLog* log);
// The calculation standard of the module settings (DIN 1988-300 without settings).
int GetCalculationStandard();
// DIN 1988-3, Vewin and SNiP: the fixed values of the old standards.
bool IsFixedValueStandard(int standard);
// DIN 1988-300 and SVGW W3.
bool IsReferenceTableStandard(int standard);
// A non-pipe at any connection: one error report (kind 0, level 22) with the given title.
void CheckOnlyPipesConnected(vxNetBauteil& component, const wchar_t* title);
// Sets the determined value and source unless the value is entered.
void SetDeterminedZeta(CZetaWert& zeta, double value, int32_t source);
// Every determined value 0; a value not entered loses its source.
void ClearDeterminedZeta(CZetaWert& zeta);
// The single-resistance loss of both circulation sets from a zeta (after the results of the
// current case were reset): density at each set's mean temperature, its mass flow, own dimension.
void SetCirculationZetaLoss(vxNetBauteil& component, double zeta);
// The Hazen-Williams coefficient of the section's first pipe; 0 without section or pipe.
double GetSectionHazenWilliamsC(vxNetTeilstrecke* section);
// The network listing's own values of a component: the dimension text of a tee, cross tee,
// fitting or wall plate, the outlet pressure of a house connection; "-" for the others.
CString GetListingValues(vxNetBauteil& component);

// Article texts of the bill of materials: `ArticleTexts`, `CatalogueTable`, `ReadArticle`.

// The article lines of a tee, fitting or manifold whose article sets hold articles, after the
// settings' material database is selected: the first set into the line list, the second into the
// material list (when given), every article not hidden (0x1000) one line of its quantity times
// `quantity`. Text 1 is `text1`, or the article's "ArtikelInfo1" value when that is empty. False
// when both sets are empty (nothing added).
bool AddArticleSetLines(vxNetBauteil& component, StListeClass& list, StListeClass* materialList, double quantity,
                        const CString& text1 = CString());
