// Roof run-off, emergency run-off, freeboard, outlet characteristic curves and the gutter analysis,
// with the standard's long-gutter and outlet-height tables.
#include "netcommon/EN12056T3.h"

#include <cfloat>
#include <cmath>
#include <cwchar>

#include <corebase/CheckedNumber.h>
#include <corebase/Interpolation.h>
#include <corebase/Logger.h>

namespace {

// Calculates roof run-off, the capacity of a roof gutter and the capacity and height of its
// outlet. The run-off, freeboard and outlet curve functions work from their arguments alone.
// QRinneAnalyse instead keeps its inputs and results in members, which getQRinne and
// getMinHoeheDachAblauf read, so it has to run first. Lengths are in metres.
constexpr double kPi = 3.14159265358979323846;

double Rad(double deg) { return deg * kPi / 180.0; }

// Capacity factor of long gutters, EN 12056-3 table 6: rows are gradients,
// columns the ratio L/W.
const double kGradients[] = {0.003, 0.004, 0.006, 0.008, 0.010};
const double kLW[] = {50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 300, 325, 350, 375, 400, 425, 450, 475, 500};
// Row r belongs to kGradients[r], column c to kLW[c]: gradient 0.006 at L/W 200 gives 1.25.
const double kFL[5][19] = {
    {1.00, 0.97, 0.93, 0.90, 0.86, 0.83, 0.80, 0.78, 0.77, 0.75, 0.73, 0.72, 0.70, 0.68, 0.67, 0.65, 0.63, 0.62, 0.60},
    {1.00, 1.00, 1.02, 1.03, 1.05, 1.07, 1.08, 1.10, 1.10, 1.10, 1.10, 1.10, 1.10, 1.10, 1.10, 1.10, 1.10, 1.10, 1.10},
    {1.00, 1.04, 1.08, 1.12, 1.17, 1.21, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25},
    {1.00, 1.07, 1.13, 1.20, 1.27, 1.33, 1.40, 1.40, 1.40, 1.40, 1.40, 1.40, 1.40, 1.40, 1.40, 1.40, 1.40, 1.40, 1.40},
    {1.00, 1.09, 1.18, 1.27, 1.37, 1.46, 1.55, 1.55, 1.55, 1.55, 1.55, 1.55, 1.55, 1.55, 1.55, 1.55, 1.55, 1.55, 1.55},
};

// Factor k of the minimum outlet height over S/T.
const double kOutletK[][2] = {{0, 0.65},  {0.1, 0.612}, {0.2, 0.58},  {0.3, 0.553}, {0.4, 0.532}, {0.5, 0.515},
                              {0.6, 0.5}, {0.7, 0.488}, {0.8, 0.481}, {0.9, 0.474}, {1.0, 0.469}};

bool AngleOk(double a) { return a >= 90.0 && a <= 150.0; }

}  // namespace

// Row 0 of the interpolation grid holds the L/W ratios and column 0 the gradients, so the factors
// start at cell (1, 1) and 5 x 19 values need 6 x 20 cells.
CEN12056T3::CEN12056T3() : m_pLangeRinne(new CLinearInterpolation2D(6, 20)) {
  for (int c = 0; c < 19; ++c) m_pLangeRinne->SetAt(0, c + 1, kLW[c]);
  for (int r = 0; r < 5; ++r) {
    m_pLangeRinne->SetAt(r + 1, 0, kGradients[r]);
    for (int c = 0; c < 19; ++c) m_pLangeRinne->SetAt(r + 1, c + 1, kFL[r][c]);
  }
}

CEN12056T3::~CEN12056T3() { delete m_pLangeRinne; }

// A1 counts by the factor C, A2 in full. With A1 200, A2 50, C 0.8, r 300 and a surcharge of 10
// percent: 210 * 300 / 10000 = 6.3, times 1.1 = 6.93.
double CEN12056T3::getQgesamt(int iZuschlag, double A1, double A2, double C, double r) {
  double q = (A1 * C + A2) * r / 10000.0;
  return q * (1.0 + iZuschlag / 100.0);
}

// Mode 0 takes the run-off at r100 less what getQgesamt yields at r without surcharge; with its
// example and r100 = 500 that is 12.5 - 6.3 = 6.2. Other modes take both areas in full at r100. A
// negative difference counts as 0.
double CEN12056T3::getQgesamtNot(int iZuschlag, double A1, double A2, double C, double r, double r100, int iMode) {
  double q = iMode != 0 ? (A1 + A2) * r100 : (r100 - C * r) * A1 + (r100 - r) * A2;
  q /= 10000.0;
  if (q < 0.0) q = 0.0;
  return q * (1.0 + iZuschlag / 100.0);
}

// Between 0.085 and 0.25 the freeboard is 30 percent of the depth, so 0.1 gives 0.03; below and
// above it is constant.
double CEN12056T3::getMinFreibord(double Z) {
  if (Z <= 0.0) return 0.0;
  if (Z < 0.085) return 0.025;
  if (Z <= 0.25) return 0.3 * Z;
  return 0.075;
}

// The text lists flow and head in turn, but the head becomes the x value: "1;10;3;35" gives flow 1
// at head 10 and flow 3 at head 35. The first empty item ends the reading, and the result is true
// once one pair was added.
bool CEN12056T3::getAblaufKennlinie(const CString& sKennlinie, CLinearInterpolation& kennlinie) {
  kennlinie.RemoveAll();
  if (sKennlinie.IsEmpty()) return false;
  const wchar_t* p = sKennlinie.GetString();
  // Splits off the next item; false when it is empty.
  auto next = [&p](CString& item) {
    const wchar_t* sep = std::wcschr(p, L';');
    size_t len = sep ? static_cast<size_t>(sep - p) : std::wcslen(p);
    item = CString(std::wstring(p, len).c_str());
    // After the last item p rests on the terminator, so the next call finds length 0 and ends the
    // loop.
    p = sep ? sep + 1 : p + len;
    return len > 0;
  };
  bool bAdded = false;
  CString sQ, sH;
  while (next(sQ) && next(sH)) {
    // A pair that is no two finite numbers is logged and left out.
    double q = 0.0, h = 0.0;
    std::wstring why;
    const bool qRead = vxNumber::Parse(sQ.GetString(), q, vxNumber::Rule::Any(), &why);
    // h is parsed only when q was read, so `why` and the logged item belong to the first value
    // that failed.
    if (!qRead || !vxNumber::Parse(sH.GetString(), h, vxNumber::Rule::Any(), &why)) {
      CLogger::Log(vxNumber::Refusal(L"Ablaufkennlinie \"" + std::wstring(sKennlinie.GetString()) + L"\"",
                                     qRead ? L"h" : L"q", qRead ? sH.GetString() : sQ.GetString(), why)
                       .c_str());
      continue;
    }
    kennlinie.Add(h, q);
    bAdded = true;
  }
  return bAdded;
}

// The curve decides when it yields a usable flow. Otherwise the nominal capacity is scaled by head
// over 55 or 35, limited to 0 to 1: a head of 17.5 without the flag gives half of it.
double CEN12056T3::getMaxAblaufleistung(double& dStauhoehe, double& dNennleistung, const CString& sKennlinie,
                                        bool bFlag) {
  if (!sKennlinie.IsEmpty() && !std::isnan(dStauhoehe)) {
    CLinearInterpolation kennlinie;
    getAblaufKennlinie(sKennlinie, kennlinie);
    double q = kennlinie.GetY(dStauhoehe, false);
    if (q != DBL_MAX && q >= 0.0) return q;
  }
  double ref = bFlag ? 55.0 : 35.0;
  double ratio = dStauhoehe / ref;
  if (!(ratio > 0.0)) ratio = 0.0;  // also for a head that is not a number
  if (ratio > 1.0) ratio = 1.0;
  return ratio * dNennleistung;
}

// A wall at 90 degrees is vertical and adds nothing. Sole 0.2, height 0.1 and both walls at 135
// degrees give 0.4.
double CEN12056T3::topWidth(double h) const {
  return m_dS + h * std::tan(Rad(m_dAlpha1 - 90.0)) + h * std::tan(Rad(m_dAlpha2 - 90.0));
}

double CEN12056T3::area(double h) const {
  // Rectangle over the sole, a triangle beside it for each sloped wall.
  double a = m_dS * h + 0.5 * h * h * std::tan(Rad(m_dAlpha1 - 90.0)) + 0.5 * h * h * std::tan(Rad(m_dAlpha2 - 90.0));
  if (m_dR >= 1e-8) {
    // The fillet of each rounded bottom corner.
    for (double alpha : {m_dAlpha1, m_dAlpha2}) {
      // The fillet takes away the corner between the two tangents less the circle sector; at 90
      // degrees that is R² * (1 - pi/4).
      a -= m_dR * m_dR * std::tan(Rad((180.0 - alpha) / 2.0)) - kPi * m_dR * m_dR * (180.0 - alpha) / 360.0;
    }
  }
  return a;
}

void CEN12056T3::QRinneAnalyse(double L, double Z, double S, double gefaelle, double alpha, double r, int n) {
  m_dL = L;
  m_dZ = Z;
  m_dS = S;
  m_dGefaelle = gefaelle;
  m_dAlpha1 = alpha;
  m_dAlpha2 = alpha;
  m_dR = r;
  m_n = n;

  m_dFreibord = getMinFreibord(Z);
  m_dW = Z - m_dFreibord;
  // Reset before the checks, so a refused input leaves no results of an earlier analysis behind.
  m_dA = kInvalid;
  m_dT = kInvalid;
  m_dQ = kInvalid;
  m_bValid = false;

  // Comparisons written so that a value that is not a number fails them.
  if (!(AngleOk(m_dAlpha1) && AngleOk(m_dAlpha2) && r >= 0.0)) return;
  if (!(S >= 0.0 && L >= 0.0 && m_dW > 0.0 && std::isfinite(gefaelle))) return;

  double A = area(m_dW);
  double T = topWidth(m_dW);
  // A large corner radius can take more than the whole section away, which makes the area
  // negative.
  if (!(A > 0.0 && T > 0.0) || !std::isfinite(A) || !std::isfinite(T)) return;
  m_dA = A;
  m_dT = T;

  double Fd = std::pow(m_dW / m_dT, 0.25);
  double x = m_dS / m_dT;
  double Fs = 0.1832 * x * x * x - 0.0612 * x * x * x * x - 0.2705 * x * x + 0.2581 * x + 0.8903;
  double lw = L / m_dW;
  // Below the table's first ratio of 50 a gutter gets no length factor; at 50 the table gives 1.00
  // too, so there is no jump.
  double FL = lw < 50.0 ? 1.0 : m_pLangeRinne->GetZ(gefaelle, lw, false);
  // 0.85^n as an integer power (by squaring; n may be negative).
  double red = 1.0, base = 0.85;
  // Negating as unsigned also holds for the smallest int. For n = 5, binary 101, red becomes 0.85
  // * 0.85^4.
  for (unsigned m = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n); m; m >>= 1) {
    if (m & 1u) red *= base;
    base *= base;
  }
  if (n < 0) red = 1.0 / red;
  double k = 0.9 * 3.89;
  // The factor 1e6 turns the area from square metres into square millimetres.
  m_dQ = k * 1e-5 * std::pow(m_dA * 1e6, 1.25) * Fd * Fs * FL * red;
  m_bValid = true;
}

double CEN12056T3::getQRinne() { return m_dQ; }

double CEN12056T3::getMinHoeheDachAblauf() {
  // Without a valid analysis m_dT holds no width to divide by.
  if (!m_bValid) return kInvalid;
  CLinearInterpolation k;
  for (const auto& p : kOutletK) k.Add(p[0], p[1]);
  double f = k.GetY(m_dS / m_dT, false);
  if (f == DBL_MAX) return kInvalid;
  return f * m_dW;
}
