// The report text of a friction factor not determined.
#include "netframework/FrictionReport.h"

#include "netframework/TextHelpers.h"

// Translates the title and the message about an undetermined friction factor, then fills in the
// values.
CString FrictionFailureTitle() { return TranslateModuleText(L"Reibungsbeiwert nicht bestimmt"); }

CString FrictionFailureText(pipeflow::FrictionEnd end, int steps, double re, double relativeRoughness,
                            double lambdaUsed) {
  CString text;
  // Format matches values by position, so a translation must keep the order number, number, text,
  // integer, number.
  text.Format(
      TranslateModuleText(
          L"Der Reibungsbeiwert (Re = %.0f, k/d = %g) ist nicht bestimmt: %s nach %d Schritten; weiter mit λ = %g."),
      re, relativeRoughness, TranslateModuleText(pipeflow::FrictionEndText(end)).GetString(), steps, lambdaUsed);
  return text;
}
