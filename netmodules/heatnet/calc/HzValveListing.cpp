// The valve listing of a calculated network: every shut-off, balancing, throttle and thermostatic
// valve, flow regulator, differential-pressure controller and control valve with its kind, model,
// DN, kv(Soll), kv(Ist), setting and loss, a controller with its set point and P deviation, a
// control valve with its kvs and authority; the runner writes it as "Armaturen_Heizung.txt".
#include <algorithm>
#include <vector>

#include <netframework/ResultFiles.h>
#include <netframework/TextHelpers.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzAbsperrarmatur.h"
#include "netmodel/HzDiffDruckregler.h"
#include "netmodel/HzDrosselarmatur.h"
#include "netmodel/HzDurchflussRegler.h"
#include "netmodel/HzRegelarmatur.h"
#include "netmodel/HzStrangarmatur.h"
#include "netmodel/vxNetAnlage.h"

// Walks the installations of the calculated network and turns each valve it recognises into a row
// of mostly finished text. The rows are then sorted by component number and printed in fixed-width
// columns, followed by a count. ListedRowOf is both filter and extractor: it tests the runtime
// class of a component and returns false for anything that is not a listed valve. The small Listed
// helpers decide how missing values look. The exported batch function only builds the text and
// hands it to the file writer.
CString HzBatchFilePath(const wchar_t* folder, const wchar_t* name);

namespace {

// Number and loss stay numeric because the rows are sorted by the one and the other may still be
// corrected. The remaining columns are final text.
struct ListedValve {
  int number = 0;
  CString kind, model, dn, kvSoll, kvIst, setting;
  double loss = 0.0;
  CString
      note;  // after the loss: a controller's set point, a control valve's kvs and authority, a balancing valve's dp(Soll)
};

CString ListedModel(const ARMATUR& a) {
  HzArmaturContainer& c = HzArmaturContainer::instance();
  // The reference is resolved first, so manufacturer and model type are asked only for a valve the
  // container knows.
  if (!c.getArmatur(a)) return TranslateModuleText(L"ohne Herstellerangabe");
  return c.getManufacturer(a) + L" " + c.getModelType(a);
}

CString ListedKv(double kv) {
  // The negated comparison also catches NaN, so NaN, zero and negative values all print as "-",
  // while 0.63 prints as "0.630".
  if (!(kv > 1e-10)) return L"-";
  CString t;
  t.Format(L"%.3f", kv);
  return t;
}

CString ListedDn(int dn) {
  if (dn <= 0) return L"-";
  CString t;
  t.Format(L"DN %d", dn);
  return t;
}

// The first cast that succeeds decides the columns, so a class that would also pass a later cast
// must be tested before it. On false the row is partly filled and has to be discarded.
bool ListedRowOf(vxNetBauteil* c, ListedValve& row) {
  row.number = c->getNumber();
  if (auto* d = dynamic_cast<HzDiffDruckregler*>(c)) {
    row.kind = d->getSubType() == HzDiffDruckregler::kGeber       ? L"Differenzdruckgeber"
               : d->getSubType() == HzDiffDruckregler::kReglerDFR ? L"Differenzdruckregler mit DFR"
                                                                  : L"Differenzdruckregler";
    row.model = ListedModel(d->armatur);
    // With a catalogue valve assigned its DN counts, otherwise the DN of the component's own
    // dimension.
    row.dn = ListedDn(d->getKatalogArmatur() ? d->armatur.nDN : d->dimension.DN);
    row.kvSoll = ListedKv(d->kvSoll);
    row.kvIst = ListedKv(d->kvIst);
    d->getSettingText(row.setting);
    row.loss = d->getOwnDruckverlustDaten().getPressureLoss();
    // Without a note the line simply ends after the loss.
    if (d->isController())
      row.note.Format(L"Sollwert %.0f Pa, P-Abweichung %.0f Pa", d->getDiffPressureLoss(), d->getPDeviation());
    return true;
  }
  if (auto* r = dynamic_cast<HzRegelarmatur*>(c)) {
    row.kind = r->typeName();
    const vxVDIArmaturen::vxArmaturenModell* m = HzArmaturContainer::instance().getArmaturenModell(r->armatur);
    // A model that holds no valves is treated like a missing one and listed as neutral.
    row.model = m && m->getArmaturCount() > 0 ? m->getManufacturer() + L" " + m->getModelType()
                                              : TranslateModuleText(L"Neutrale Armatur");
    row.dn = ListedDn(r->designDn);
    row.kvSoll = L"-";
    row.kvIst = ListedKv(r->getOwnDruckverlustDaten().kv);
    r->getSettingText(row.setting);
    const CHzDruckverlustDaten& own = r->getOwnDruckverlustDaten();
    row.loss = own.getPressureLoss();
    // The marks of the valve list: "!" where the authority or the loss stays below the least asked.
    const double a = r->getActualAuthority();
    // Both sides are rounded before comparing, so the mark agrees with the printed figures: an
    // authority of 0.296 against a minimum of 0.30 gets no "!", 0.294 does.
    const bool lowAuthority = r->checkAuthority && HzRoundTo(r->minAuthority, 2) > HzRoundTo(a, 2);
    const bool lowLoss = r->checkMinPressureLoss && HzRoundTo(r->minPressureLoss, 0) > HzRoundTo(row.loss, 0);
    row.note.Format(L"kvs %.2f, Autorität %s%.0f %%, Mindestdruckverlust %s%.0f Pa", r->designKvs,
                    lowAuthority ? L"!" : L"", a * 100.0, lowLoss ? L"!" : L"", r->minPressureLoss);
    return true;
  }
  // Here the inner casts choose only the kind; the other columns are filled the same way for all
  // of these valves. Whatever is neither throttle nor flow regulator is called a balancing valve.
  if (auto* v = dynamic_cast<HzKatalogArmatur*>(c)) {
    if (auto* t = dynamic_cast<HzDrosselarmatur*>(c))
      row.kind = t->isThermostatventil()                                        ? L"Thermostatventil"
                 : t->getSubType() == HzDrosselarmatur::kRuecklaufverschraubung ? L"Rücklaufverschraubung"
                                                                                : L"Drosselarmatur";
    else if (auto* r = dynamic_cast<HzDurchflussRegler*>(c))
      row.kind = r->isSechswegeventil() ? L"Sechswegeventil mit DFR" : L"Durchflussregler";
    else
      row.kind = L"Strangregulierventil";
    row.model = ListedModel(v->armatur);
    row.dn = ListedDn(v->getKatalogArmatur() ? v->armatur.nDN : v->dimension.DN);
    row.kvSoll = ListedKv(v->kvSoll);
    row.kvIst = ListedKv(v->kvIst);
    v->getSettingText(row.setting);
    const vxNetTeilstrecke* s = v->getTeilstrecke();
    row.loss = c->getDruckverlustDaten(s).getPressureLoss();
    // A balancing valve's loss at its chosen setting, where the sections hold the wanted one.
    double wanted = 0.0, kv = 0.0, built = 0.0;
    if (GetHzBuiltValve(c, wanted, kv, built)) {
      // Swaps the wanted loss inside the section value for the built one. With 5200 Pa read, 3000
      // Pa wanted and 3400 Pa built, the row shows 5600 Pa.
      row.loss += built - wanted;
      row.note.Format(L"dp(Soll) %.1f Pa", wanted);
    }
    return true;
  }
  if (auto* a = dynamic_cast<HzAbsperrarmatur*>(c)) {
    switch (a->getSubType()) {
      case HzAbsperrarmatur::kWiderstand: row.kind = L"Hydraulischer Widerstand"; break;
      case HzAbsperrarmatur::kWaermemengenzaehler: row.kind = L"Wärmemengenzähler"; break;
      case HzAbsperrarmatur::kRueckschlagventil: row.kind = L"Rückschlagventil"; break;
      case HzAbsperrarmatur::kSechswegeventil: row.kind = L"Sechswegeventil"; break;
      default: row.kind = L"Absperrarmatur";
    }
    row.model = ListedModel(a->armatur);
    row.dn = ListedDn(a->getNennweite(a->getTeilstrecke()));
    row.kvSoll = L"-";
    // A kv is shown only in pressure loss mode 1; in the other modes the column holds "-".
    row.kvIst = a->pressureLossMode == 1 ? ListedKv(a->kv) : CString(L"-");
    // A six-way valve is read on its supply section if it has one; all others, and a six-way valve
    // without one, use their own section.
    const vxNetTeilstrecke* s = a->isSechswegeventil() && a->supplySection() ? a->supplySection() : a->getTeilstrecke();
    row.loss = a->getDruckverlustDaten(s).getPressureLoss();
    return true;
  }
  return false;
}

}  // namespace

// The listing's text: a title, a header and one line per valve in the order of the numbers.
CString HzValveListingText() {
  // Without a network the rows stay empty, and the text still has its title, header and a count of
  // 0.
  std::vector<ListedValve> rows;
  if (const CHzRodevuze* net = GetHzNetwork())
    for (vxNetAnlage* a : net->getAnlagen())
      for (vxNetBauteil* c : a->getBauteile()) {
        // A fresh row for each component keeps values of a rejected or earlier one from leaking
        // into the next.
        ListedValve row;
        if (ListedRowOf(c, row)) rows.push_back(row);
      }
  // The stable sort keeps the order of the walk for equal numbers, so the listing is the same from
  // run to run.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ListedValve& a, const ListedValve& b) { return a.number < b.number; });
  CString text = L"Armaturen der Heizungsanlage\r\n\r\n";
  text +=
      L"   Nr.  Art                        Modell                                    DN        kv(Soll)  kv(Ist)   "
      L"Einstellung      Druckverlust\r\n";
  for (const ListedValve& r : rows) {
    CString line;
    // The widths must be kept in step with the header text above. They are minimum widths: a
    // longer model name is not cut but pushes the rest of its line to the right. GetString is
    // needed because %s takes a plain character pointer from the variable arguments.
    line.Format(L"%6d  %-26s %-41s %-9s %-9s %-9s %-16s %10.1f Pa", r.number, r.kind.GetString(), r.model.GetString(),
                r.dn.GetString(), r.kvSoll.GetString(), r.kvIst.GetString(),
                (r.setting.IsEmpty() ? CString(L"-") : r.setting).GetString(), r.loss);
    if (!r.note.IsEmpty()) line += L"  " + r.note;
    line += L"\r\n";
    text += line;
  }
  CString count;
  count.Format(L"\r\n%d Armaturen\r\n", static_cast<int>(rows.size()));
  return text + count;
}

// Writes "Armaturen_Heizung.txt" (UTF-16) into the folder. 1 written, -1 when it could not be.
extern "C" __attribute__((visibility("default"))) int HzValveListingForBatch(const wchar_t* folder) {
  // A null folder is refused before a path is built from it; the caller gets the same -1 as for a
  // failed write.
  if (!folder) return -1;
  return WriteModuleTextFile(HzBatchFilePath(folder, L"Armaturen_Heizung.txt"), HzValveListingText()) ? 1 : -1;
}
