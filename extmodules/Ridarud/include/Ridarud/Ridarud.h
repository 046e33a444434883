// The pre-wall module: its application object and entry, the product line,
// the unit of its measures, its project, section, wall and sanitary-element
// data, the wall shapes and the construction run with its protocols.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "afx/app.h"
#include "afx/wintypes.h"
#include "afx/collections.h"
#include "afx/string.h"
#include "calcbase/ModuleTree.h"
#include "corebase/UnitValues.h"
#include "interface/IfIwandRecords.h"
#include "matdb/ArtikelSet.h"

#define RIDARUD_API __attribute__((visibility("default")))

class CTranslationModule;
class CDC;
class CPrintEngine;
class CDataTree;

constexpr unsigned kRidarudModul = 864;
enum RidarudElementType : int {
  kTypProjekt = 0,
  kTypGeschoss = 3,
  kTypWohnung = 4,
  kTypRaum = 5,
  kTypVorwand = 24,
  kTypSaniElement = 10500,
};

// The product line: true the Solvane line, false the Quillon line.
RIDARUD_API extern bool isSolvaneLine;
// The height class that the detail view sets (0, 820, 980, 1120 or 1300).
RIDARUD_API extern int currentHeightClass;

// The module's translation of a text (the German text without context when
// there is no translation).
RIDARUD_API CString rdText(const wchar_t* text);
// A translated format: the translation only when its conversions are those
// of the German text, else the German text.
RIDARUD_API CString rdFormat(const wchar_t* text);
// The conversions of a format ("%s\t%.2f %s" -> "s,.2f,s").
RIDARUD_API CString rdConversions(const wchar_t* format);

// The application object: the module entry's object.
class RIDARUD_API CRidarudApp : public CWinApp, public CHtExtensionModule {
 public:
  CRidarudApp();
  ~CRidarudApp() override;
  BOOL InitInstance() override { return TRUE; }
  int ExitInstance() override { return CWinApp::ExitInstance(); }

  void InitModule() override { initModule(); }
  void initModule();
  // Resolves the catalogue root of the product line, once per process.
  void loadCatalogRootPath();
  // The tool-bar picture (20 x 20) of the installation root: its first image
  // becomes the image of command 30500.
  void loadToolbarImage();
  // Deletes the report pictures "vwImage*.bmp" in the temporary folder.
  void resetModuleData();
  // The module's share of the bills of material (the project's list form):
  // only asked, whether there is a wall; else the lines for the printed list
  // or for the export. False without an open project.
  bool exportMaterialList(bool nurFragen, bool fuerExport);
  // Prints a page per wall selected for printing with one or two pictures
  // into the engine (dc and print flag); without them, whether the layout
  // can be used.
  bool printWalls(CDC* dc, bool drucken, CPrintEngine* engine, int bilder);
  // Registers the print group of eight layouts.
  void registerPrintLayouts();
  std::vector<std::unique_ptr<CPrintEngine>> m_druckEngines;

  unsigned m_nummer = 0;
  CHtModuleItem m_item;
  CString m_caption, m_kurzTitel, m_stlTitel;
  unsigned m_stlModul = 0;
  unsigned m_option = 0;
  int m_wandIcon = 0;
  CString m_katalogPfad;
  CTranslationModule* m_translation = nullptr;
  bool m_katalogGesucht = false;
};

RIDARUD_API CRidarudApp& ridarudApp();
// Whether a registry company selects the Solvane line: exactly "Harnek".
RIDARUD_API bool ridarudIsSolvaneCompany(const CString& company);
// The line title, material-list title and catalogue key of the product line.
RIDARUD_API CString ridarudLinienTitel();
RIDARUD_API CString ridarudStlTitel();
RIDARUD_API const wchar_t* ridarudKatalogKey();

extern "C" {
// The module entry. The ELF linker reads "@0" of the Windows name
// "_VexaroHTFunc10@0" as a symbol version, so the entry is exported under
// the name the module host looks for next.
RIDARUD_API CHtExtensionModule* ridarudEntry() __asm__("VexaroHTFunc10");
// The unit setting of every pre-wall measure; never null.
RIDARUD_API vxUnitSetting* usRidarudMasse();
}

// The data tree of the last print (one node per printed wall).
RIDARUD_API CDataTree& ridarudDruckDaten();

// ---- data model

class RIDARUD_API CRidarudProjektDaten : public CProElex {
 public:
  CRidarudProjektDaten();
  static CProElex* make() { return new CRidarudProjektDaten; }

  double getStdFussbodenaufbau() const { return m_stdFussbodenaufbau; }
  int getBeplankung() const { return m_beplankung; }
  int getMaxStablaenge() const { return m_maxStablaenge; }
  int getVormontage() const { return m_vormontage; }
  int getMaxNettoLaenge() const { return m_maxNettoLaenge; }
  int getMaxNettoBreite() const { return m_maxNettoBreite; }
  int getMaxGewicht() const { return m_maxGewicht; }
  int getVerkleidungsplatteTyp() const { return m_verkleidungsplatteTyp; }
  int getStlLangtext() const { return m_stlLangtext; }
  int getStlSchieneTyp() const { return m_stlSchieneTyp; }
  int getStlVerbinderTyp() const { return m_stlVerbinderTyp; }
  int getStlBeplankungsTyp() const { return m_stlBeplankungsTyp; }
  int getStlSpachtelTyp() const { return m_stlSpachtelTyp; }
  int getStlListenForm() const { return m_stlListenForm; }

  void setStdFussbodenaufbau(double v);
  void setBeplankung(int v) { setMarking(m_beplankung, v); }
  void setMaxStablaenge(int v) { setMarking(m_maxStablaenge, v); }
  void setVormontage(int v) { setMarking(m_vormontage, v); }
  void setMaxNettoLaenge(int v) { setMarking(m_maxNettoLaenge, v); }
  void setMaxNettoBreite(int v) { setMarking(m_maxNettoBreite, v); }
  void setMaxGewicht(int v) { setMarking(m_maxGewicht, v); }
  void setVerkleidungsplatteTyp(int v);
  void setStlLangtext(int v) { m_stlLangtext = v; }
  void setStlSchieneTyp(int v) { m_stlSchieneTyp = v; }
  void setStlVerbinderTyp(int v) { m_stlVerbinderTyp = v; }
  void setStlBeplankungsTyp(int v) { m_stlBeplankungsTyp = v; }
  void setStlSpachtelTyp(int v) { m_stlSpachtelTyp = v; }
  void setStlListenForm(int v) { m_stlListenForm = v; }

  bool readAttribute(const CProAttBase& attr) override;
  void writeNode(CProNodeBase& elementNode) const override;
  bool onNotify(int) override { return true; }

 private:
  void setMarking(int& field, int v);
  void markProject();

  double m_stdFussbodenaufbau = 100.0;
  int m_beplankung;
  int m_maxStablaenge = 5000;
  int m_vormontage = 0;
  int m_maxNettoLaenge = 2600;
  int m_maxNettoBreite = 1500;
  int m_maxGewicht = 80;
  int m_verkleidungsplatteTyp = 0;
  int m_stlLangtext = 1;
  int m_stlSchieneTyp = 1;
  int m_stlVerbinderTyp = 3;
  int m_stlBeplankungsTyp = 1;
  int m_stlSpachtelTyp = 1;
  int m_stlListenForm = 0;
};

// The project data of the open project; null when there is none.
RIDARUD_API CRidarudProjektDaten* ridarudProjektDaten();

class RIDARUD_API CRidarudAbschnittElex : public CProElex {
 public:
  CRidarudAbschnittElex() : CProElex(L"RIDARUDELEX", kRidarudModul) {}
  static CProElex* make() { return new CRidarudAbschnittElex; }
  bool readAttribute(const CProAttBase&) override { return true; }
};

class RIDARUD_API CRidarudProElement : public CProElement, public vxUnitsVarValEval {
 public:
  CRidarudProElement();
  static CProElement* make() { return new CRidarudProElement; }

  int getAnzahl() const { return m_anzahl; }
  int& getAnzahlRef() { return m_anzahl; }
  // False for a negative count (nothing changes).
  bool setAnzahl(int v);
  int getLinks() const { return m_links; }
  void setLinks(int v) { setInt(m_links, v); }
  int getRechts() const { return m_rechts; }
  void setRechts(int v) { setInt(m_rechts, v); }
  int getLage() const { return m_lage; }
  void setLage(int v) { setInt(m_lage, v); }
  int getVerkleidungsplatteTyp() const { return m_verkleidungsplatteTyp; }
  void setVerkleidungsplatteTyp(int v) { setInt(m_verkleidungsplatteTyp, v); }
  int getWandTyp() const { return m_wandTyp; }
  // False for a shape outside 0-9 (nothing changes).
  bool setWandTyp(int n);
  CString getWandTypName() const;

  vxUnitVarVal& getRaumhoehe() { return m_raumhoehe; }
  vxUnitVarVal& getFussbodenaufbau() { return m_fussbodenaufbau; }
  vxUnitVarVal& getBreite1() { return m_breite1; }
  vxUnitVarVal& getBreite2() { return m_breite2; }
  vxUnitVarVal& getBreite3() { return m_breite3; }
  vxUnitVarVal& getTiefe1() { return m_tiefe1; }
  vxUnitVarVal& getTiefe2() { return m_tiefe2; }
  vxUnitVarVal& getHoehe1() { return m_hoehe1; }
  vxUnitVarVal& getHoehe2() { return m_hoehe2; }
  vxUnitVarVal& getHoehe3() { return m_hoehe3; }
  void setRaumhoehe(const vxUnitVarVal& v) { setMeasure(m_raumhoehe, v); }
  void setFussbodenaufbau(const vxUnitVarVal& v) { setMeasure(m_fussbodenaufbau, v); }
  void setBreite1(const vxUnitVarVal& v) { setMeasure(m_breite1, v); }
  void setBreite2(const vxUnitVarVal& v) { setMeasure(m_breite2, v); }
  void setBreite3(const vxUnitVarVal& v) { setMeasure(m_breite3, v); }
  void setTiefe1(const vxUnitVarVal& v) { setMeasure(m_tiefe1, v); }
  void setTiefe2(const vxUnitVarVal& v) { setMeasure(m_tiefe2, v); }
  void setHoehe1(const vxUnitVarVal& v);
  void setHoehe2(const vxUnitVarVal& v) { setMeasure(m_hoehe2, v); }
  void setHoehe3(const vxUnitVarVal& v) { setMeasure(m_hoehe3, v); }

  void getResults(CIfIwandStListe*& bauteile, CIfIwandStListe*& rahmen, CIfIwandStListe*& beplankung, double& flaeche);
  const CIfIwandStListe& getRahmenmaterial() const { return m_stlRahmenmaterial; }
  const CIfIwandStListe& getBeplankungsmaterial() const { return m_stlBeplankungsmaterial; }
  const CIfIwandStListe& getBauteile() const { return m_stlBauteile; }
  double getBeplankungsFlaeche() const { return m_beplankungsFlaeche; }
  void setResults(const CIfIwandStListe& bauteile, const CIfIwandStListe& rahmen, const CIfIwandStListe& beplankung,
                  double flaeche);
  CArtikelSet& getZusatzmaterial() { return m_zusatzmaterial; }

  int getWarnungen() const { return m_warnungen; }
  void incWarnungen() { ++m_warnungen; }
  void resetWarnungen() { m_warnungen = 0; }
  int getFehler() const;
  void setFehler(int n);
  bool isMarkedForRecalc() const { return htNeedsCalc(this, kRidarudModul); }

  // ---- shapes and rules
  double getEffBreite1() const;
  double getEffBreite2() const;
  double getEffBreite3() const;
  bool isHoehe1Raumhoch() const;
  bool isHoehe2Raumhoch() const;
  // The corner-wall message; empty when the widths pass.
  CString pruefeEckwand() const;
  void getEndenListe(CStringArray& texts, CUIntArray& numbers) const;
  void getLagenListe(CStringArray& texts, CUIntArray& numbers) const;
  void getBreitenListe(CStringArray& texts) const;
  CString getLagenMenue() const;
  CString getLinksMenue() const;
  CString getRechtsMenue() const { return getLinksMenue(); }
  CString getHoehenMenue() const;

  // ---- the construction run
  bool berechneKonstruktion();

  // ---- keywords
  bool isKeyword(CString& text) const override;
  double evalKeyword(const CString& text) const override;
  double raumhochWert() const;
  double geschossHoehe() const;

  // ---- element overrides
  CString getTypeKey() const override { return L"RIDARUD"; }
  void markForRecalc() { NeedToCalc(kRidarudModul, false); }
  bool readAttribute(const CProAttBase& attr) override;
  void writeNode(CProNodeBase& node) const override;
  bool onNotify(int code) override;
  int getTreeIcon() const;

 private:
  void setInt(int& field, int v);
  void setMeasure(vxUnitVarVal& field, const vxUnitVarVal& v);
  void applyShapeDefaults();

  int m_anzahl = 1;
  int m_wandTyp = 0;
  int m_links = 1;
  int m_rechts = 0;
  int m_lage = 1;
  int m_verkleidungsplatteTyp = 0;
  int m_warnungen = 0;
  vxUnitVarVal m_raumhoehe, m_fussbodenaufbau, m_breite1, m_breite2, m_breite3, m_tiefe1, m_tiefe2, m_hoehe1, m_hoehe2,
      m_hoehe3;
  CIfIwandStListe m_stlBauteile, m_stlRahmenmaterial, m_stlBeplankungsmaterial;
  double m_beplankungsFlaeche = 0;
  CArtikelSet m_zusatzmaterial;
  CStringArray m_zusatzUnbekannt;
};

// Shape list, heights and depths for the views.
RIDARUD_API void getWandTypen(CStringArray& texts, CUIntArray& numbers);
RIDARUD_API void getHoehenListe(CStringArray& texts);
RIDARUD_API void getTiefenListe(int lage, CStringArray& texts);
RIDARUD_API CString getVerkleidungsplatteName(int kind);
// Default height H and depth D(lage) for the cladding thickness c.
RIDARUD_API int ridarudStdHoehe(int c);
RIDARUD_API int ridarudStdTiefe(int c, int lage);
RIDARUD_API int ridarudBeplankung();

// ---- sanitary elements

class RIDARUD_API CSaniElemElex : public CProElex {
 public:
  CSaniElemElex();
  static CProElex* make() { return new CSaniElemElex; }

  int getSaniTyp() const { return m_saniTyp; }
  CString getTypName() const;
  CString getBlockname() const;
  void setSaniTyp(int kind);
  void setSaniTypByName(const wchar_t* name);
  void setEinbauvariante(const wchar_t* text);
  void applyEinbauvariante();
  bool setEinbauhoehe(const wchar_t* text);
  void setEinbauhoeheValue(const vxUnitDblVal& v) { m_einbauhoehe.setValue(v.getValue()); }
  const vxUnitDblVal& getEinbauhoehe() const { return m_einbauhoehe; }
  const vxUnitDblVal& getAbstand() const { return m_abstand; }
  void setAbstand(const vxUnitDblVal& v) { m_abstand.setValue(v.getValue()); }
  bool setAbstandText(const wchar_t* text) { return m_abstand.setText(text); }
  vxUnitDblVal getPosition() const;
  bool setPosition(const vxUnitDblVal& p);
  int getSeite() const { return m_seite; }
  void setSeite(int s) { m_seite = s; }
  CString& getEinbauvariante() { return m_einbauvariante; }
  CString& getBetaetigung() { return m_betaetigung; }
  CString& getBezeichnung() { return m_bezeichnung; }

  CString getBetaetigungName() const;
  CString getBetaetigungFarbe() const;
  void setBetaetigungName(const wchar_t* name);
  void setBetaetigungFarbe(const wchar_t* colour);
  // The plate group of the element ("WC", "Urinal", "Urinal mechanisch" or empty).
  CString getPlattenGruppe() const;

  CString getTypListe() const;
  CString getVariantenListe() const;
  CString getBetaetigungListe() const;
  CString getFarbListe() const;

  bool readAttribute(const CProAttBase& attr) override;
  void writeNode(CProNodeBase& elementNode) const override;

 private:
  CRidarudProElement* wall() const;

  int m_saniTyp = 2;
  CString m_einbauvariante;
  CString m_betaetigung;
  CString m_bezeichnung;
  vxUnitDblVal m_abstand;
  vxUnitDblVal m_einbauhoehe;
  int m_seite = 0;
};

RIDARUD_API void initSaniKatalog();
// Forgets the catalogue (a changed plate file or product line, tests).
RIDARUD_API void resetSaniKatalog();
RIDARUD_API void getSaniTypen(CStringArray& names, CUIntArray& kinds);
RIDARUD_API CString saniBlockname(int kind);
// The word of the mechanical urinal flush system that selects "Urinal mechanisch".
RIDARUD_API extern const wchar_t* kUrinalMechanischWort;

// ---- protocols

// The user data of a construction message; owns the record.
class RIDARUD_API CRidarudReportUserData : public CAusPageInfo {
 public:
  explicit CRidarudReportUserData(CIfIwandReport* report) : m_report(report) {}
  ~CRidarudReportUserData() override { delete m_report; }
  CRidarudReportUserData(const CRidarudReportUserData&) = delete;
  CRidarudReportUserData& operator=(const CRidarudReportUserData&) = delete;
  const CIfIwandReport* getReport() const { return m_report; }

 private:
  CIfIwandReport* m_report;
};

// The planning call the construction run makes (IfIwand::create); a test
// puts its own in to see the records handed over.
using RidarudCreateFn = bool (*)(CIfIwandReportList&, CIfIwandStListe&, CIfIwandStListe&, CIfIwandStListe&, double&,
                                 const CIfIwandSettings*, const CIfIwand*, const CIfIwand*,
                                 const CIfIwandEinbauvarianteList&, bool);
RIDARUD_API extern RidarudCreateFn ridarudCreate;

RIDARUD_API void zeigeWandProtokoll(CRidarudProElement* wall);

// ---- commands of the views

constexpr unsigned kCmdNeueWand = 30500, kCmdBerechnen = 129, kCmdNeuBerechnen = 14223, kCmdZusatzmaterial = 14224,
                   kCmdReload = 14225, kCmdZeichnen = 14226, kCmdSolvane = 14227;
// The view a command arrives at.
enum class RidarudView { Schnelleingabe, Detail, Vorschau, Projekt, Druckoptionen };

// Set while the quick-entry grid itself issues a navigation request.
RIDARUD_API extern bool navigatingFromGrid;

// Runs a command in a view showing the element (the section of the quick
// entry, the wall of the detail view, the element of the settings views);
// false when that view does not answer it or there is no element.
RIDARUD_API bool ridarudCommand(RidarudView view, unsigned command, CProElement* element);
// A new wall with the defaults, numbered after the project's walls, inserted
// at the index of the parent (-1 appends); null without a parent that may
// hold walls.
RIDARUD_API CRidarudProElement* ridarudNeueWand(CProElement* parent, int index);

// The quick-entry grid of a section: rows are the walls (direct children)
// and below each simple wall its sanitary elements.
RIDARUD_API bool ridarudIsSimpleWall(const CRidarudProElement* wall);
RIDARUD_API std::vector<CProElement*> ridarudGridRows(const CProElement* section);
// Insertion at a row (-1: none; past the end: the empty last row) through
// the context menu at the point (screen coordinates; (-1, -1) the cursor);
// the element inserted, null when nothing was.
RIDARUD_API CProElement* ridarudGridInsert(CProElement* section, int row, CPoint where = CPoint(-1, -1));
// Deletes the element of the row; false for a row without element.
RIDARUD_API bool ridarudGridDelete(CProElement* section, int row);
// A cell of the quick-entry grid: its text (a choice cell: the entry key
// "%i" of a wall's choice, the current entry of an element's), the choice
// list, and whether it is shown disabled. False for a row without element.
struct RidarudZelle {
  CString text, choices;
  bool disabled = false;
};
RIDARUD_API bool ridarudGridZelle(const CProElement* section, int row, int column, RidarudZelle& cell);
// An edit of a cell; false when refused (the text is no number where one is
// asked for, the value out of range, a row without element).
RIDARUD_API bool ridarudGridEdit(CProElement* section, int row, int column, const wchar_t* text);
// The desktop follows the row's wall.
RIDARUD_API void ridarudGridSelect(CProElement* section, int row);
// The detail view of a wall: the rows of its grid are the sanitary elements
// on one face, in child order.
RIDARUD_API std::vector<CProElement*> ridarudDetailRows(const CRidarudProElement* wall, int seite);
// A new sanitary element on the face at a row of the detail grid: before the
// element shown in that row, on the empty last row after the face's last
// element (appended when the face has none); null past the empty row.
RIDARUD_API CProElement* ridarudDetailInsert(CRidarudProElement* wall, int seite, int row);
// The titles of the two face tabs; tab 1 reads "-" when the wall has no
// second face.
RIDARUD_API void ridarudDetailTabs(const CRidarudProElement* wall, CString& tab0, CString& tab1);
// The height class of the first height (shape 8: the second) on the Solvane
// line: 0, 820, 980, 1120 or 1300; the Quillon line keeps the class.
RIDARUD_API int ridarudHoehenklasse(CRidarudProElement* wall);
// The depth proposed for a mounting: twice the cladding plus 210 (Solvane)
// or 165 (Quillon) in front of nothing, else the cladding plus 150 or 165;
// the index of that entry in the list, the third entry when it has none.
RIDARUD_API int ridarudTiefenVorschlag(int lage, const CStringArray& tiefen);
// The file of the wall-type picture for the wall and face tab.
RIDARUD_API CString ridarudWandTypBild(const CRidarudProElement* wall, int tab);
// The caption of the recalculation button: between stars while marked.
RIDARUD_API CString ridarudKnopfText(const CString& caption, bool marked);
// Saves the wall's side database as "Ridarud.dwg" in the temporary folder
// and sends "BP_DrawInstallationWall" to the CAD side; false when the
// drawing cannot be saved or nobody takes the command.
RIDARUD_API bool ridarudZeichneWand(CRidarudProElement* wall);
// Command 14224: opens the product line's catalogue with its product data and
// edits the wall's additional material; without the catalogue nothing.
RIDARUD_API bool ridarudZusatzmaterial(CRidarudProElement* wall);
// After the product-line check box changed the flag: stores it and tells
// the user that it takes effect at the next start.
RIDARUD_API void ridarudProduktlinieGewechselt();
RIDARUD_API void zeigeSummenProtokoll(CProElement* element);
