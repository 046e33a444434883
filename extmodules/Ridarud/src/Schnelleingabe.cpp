// The cells of the quick-entry grid: what a wall row and a sanitary-element
// row show, and their edits.
#include <cwchar>

#include "RidarudIntern.h"
#include "calcbase/ModuleNavigation.h"

namespace {

// Maps the grid's row and column numbers to the walls and sanitary elements of a section. Both
// entry points fetch the rows anew through ridarudGridRows, so a row number holds no longer than
// the section's structure stays the same. ridarudGridZelle fills one cell for display;
// ridarudGridEdit passes a typed text to the object's setter, marks the wall for calculation and
// refreshes the views. A column means something different on wall rows and on element rows, so the
// two switches have to change together.
CProElement* rowOf(const CProElement* section, int row) {
  const std::vector<CProElement*> rows = ridarudGridRows(section);
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)] : nullptr;
}

CString nu() { return rdText(L"@Abkürzung:nicht untertützt@n.u."); }

CString zahl(int v) {
  CString s;
  s.Format(L"%i", v);
  return s;
}

CString mm(double v) {
  CString s;
  s.Format(L"%g", v);
  return s;
}

// A whole number of the text; false for anything else.
bool ganzzahl(const wchar_t* text, int& value) {
  if (!text || !*text) return false;
  wchar_t* end = nullptr;
  const long v = std::wcstol(text, &end, 10);
  while (end && *end == L' ') ++end;
  // Trailing blanks were skipped, so "3 " gives 3, while "3x" stops at the x and is refused.
  // wcstol returns its largest or smallest value on overflow, which the range test refuses too;
  // the bounds also keep the cast to int lossless.
  if (!end || *end || v < -1000000 || v > 1000000) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

bool ridarudGridZelle(const CProElement* section, int row, int column, RidarudZelle& cell) {
  // Clears what an earlier call left behind, since most branches set just some of the fields.
  cell = RidarudZelle();
  CProElement* e = rowOf(section, row);
  if (!e || column < 0 || column > 7) return false;
  if (auto* w = e->GetType() == kTypVorwand ? dynamic_cast<CRidarudProElement*>(e) : nullptr) {
    const bool simple = ridarudIsSimpleWall(w);
    switch (column) {
      case 0: cell.text = zahl(w->getAnzahl()); break;
      case 1: cell.text = simple ? w->getWandTypName() : rdText(L"- Siehe Detailerfassung -"); break;
      case 2:
        cell.text = zahl(w->getLage());
        cell.choices = w->getLagenMenue();
        break;
      case 3:
        cell.text = zahl(w->getLinks());
        cell.choices = w->getLinksMenue();
        break;
      case 4:
        cell.text = zahl(w->getRechts());
        cell.choices = w->getRechtsMenue();
        break;
      default:
        // Columns 5 to 7: one height, width and depth can be shown for a simple wall only, so
        // other walls get a disabled cell.
        if (!simple) {
          cell.text = nu();
          cell.disabled = true;
        } else if (column == 5) {
          cell.text = w->getHoehe1().getText();
          cell.choices = w->getHoehenMenue();
        } else {
          cell.text = (column == 6 ? w->getBreite1() : w->getTiefe1()).getText();
        }
    }
    return true;
  }
  auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(e, kRidarudModul));
  if (!x) return true;  // an element without extension shows nothing
  switch (column) {
    case 0: cell.disabled = true; break;
    case 1:
      cell.text = x->getTypName();
      cell.choices = x->getTypListe();
      break;
    case 2:
      cell.text = x->getEinbauvariante();
      cell.choices = x->getVariantenListe();
      break;
    case 3:
      cell.text = x->getBetaetigungName();
      cell.choices = x->getBetaetigungListe();
      break;
    case 4:
      cell.text = x->getBetaetigungFarbe();
      cell.choices = x->getFarbListe();
      break;
    case 5: cell.text = mm(x->getAbstand().getValue()); break;
    case 6: cell.text = mm(x->getPosition().getValue()); break;
    // Column 7, as larger numbers were turned away at the top.
    default: cell.text = mm(x->getEinbauhoehe().getValue()); break;
  }
  return true;
}

bool ridarudGridEdit(CProElement* section, int row, int column, const wchar_t* text) {
  CProElement* e = rowOf(section, row);
  if (!e || !text) return false;
  CRidarudProElement* wall = nullptr;
  bool taken = false;
  if (auto* w = e->GetType() == kTypVorwand ? dynamic_cast<CRidarudProElement*>(e) : nullptr) {
    wall = w;
    int n = 0;
    switch (column) {
      // The text is parsed before the setter runs, and the setter has the last word on the range.
      case 0: taken = ganzzahl(text, n) && w->setAnzahl(n); break;
      // Expects the shape's number, although ridarudGridZelle shows its name: "6" is taken, "Im
      // Eck" is not.
      case 1: taken = ganzzahl(text, n) && w->setWandTyp(n); break;
      case 2:
      case 3:
      case 4:
        // The assignment is intended: taken records the outcome and also guards the three setters.
        if ((taken = ganzzahl(text, n) && n >= 0 && n <= 2)) {
          if (column == 2) w->setLage(n);
          if (column == 3) w->setLinks(n);
          if (column == 4) w->setRechts(n);
        }
        break;
      case 5:
      case 6:
      case 7: {
        if (!ridarudIsSimpleWall(w)) break;  // "n.u." cells take nothing
        // Heights know the wall's keywords; widths and depths are numbers.
        vxUnitVarVal v(usRidarudMasse(), 0, column == 5 ? w : nullptr);
        // Zero passes, a negative value does not. The setters run after this test, so a refused
        // text leaves the wall unchanged.
        if (!v.setText(text) || v.getValue() < 0) break;
        if (column == 5) w->setHoehe1(v);
        if (column == 6) w->setBreite1(v);
        if (column == 7) w->setTiefe1(v);
        taken = true;
        break;
      }
      default: break;
    }
  } else if (auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(e, kRidarudModul))) {
    wall = dynamic_cast<CRidarudProElement*>(e->GetParent());
    switch (column) {
      // Columns 1 to 4 count as taken whatever the text, because no result of these setters is
      // looked at.
      case 1:
        x->setSaniTypByName(text);
        taken = true;
        break;
      case 2:
        x->setEinbauvariante(text);
        taken = true;
        break;
      case 3:
        x->setBetaetigungName(text);
        taken = true;
        break;
      case 4:
        x->setBetaetigungFarbe(text);
        taken = true;
        break;
      case 5: taken = x->setAbstandText(text); break;
      case 6: {
        vxUnitDblVal p(usRidarudMasse());
        taken = p.setText(text) && x->setPosition(p);
        break;
      }
      case 7: taken = x->setEinbauhoehe(text); break;
      default: break;
    }
  }
  // A refused edit ends before anything is marked or redrawn.
  if (!taken) return false;
  if (wall) {
    wall->NeedToCalc(kRidarudModul, true);
    zeigeWandProtokoll(wall);
  } else {
    // Reached when the element's parent is no wall of this module; the whole section is marked
    // instead.
    section->NeedToCalc(kRidarudModul, true);
  }
  updateViews();
  return true;
}
