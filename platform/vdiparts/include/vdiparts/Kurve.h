// Curves of valve data: ordered points with unit texts.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <stdexcept>
#include <vector>

#include <afx/string.h>
#include <corebase/CheckedNumber.h>

namespace vxVDIArmaturen {

// The x of a setting point whose setting has no numeric value.
constexpr float kKurveOhneWert = -9999.0f;

// A curve point: x, y, a third value z and a text.
struct curveNode {
  float x = 0;
  float z = 0;  // third value; a setting point's step width
  float y = 0;
  CString text;  // for a setting curve, the setting's label
  curveNode() = default;
  curveNode(float x_, const CString& t, float y_, float z_ = 0) : x(x_), z(z_), y(y_), text(t) {}

  // A whole text read as a decimal number (spaces around it allowed); false for anything else.
  static bool readNumber(const CString& text, float& value) {
    CString t = text;
    t.Trim();
    double v = 0.0;
    if (!vxNumber::Parse(t.GetString(), v, vxNumber::Rule::Within(-1e30, 1e30)) || v == -1e30 || v == 1e30)
      return false;
    value = static_cast<float>(v);
    return true;
  }
  // The point as a setting: its label, its numeric value (x; kKurveOhneWert when the text is no
  // number) and the step width towards the next setting (z; 0 when empty or no number).
  void setEinstellung(const CString& label, const CString& value, const CString& step) {
    text = label;
    text.Trim();
    if (!readNumber(value, x)) x = kKurveOhneWert;
    if (!readNumber(step, z)) z = 0;
  }
  bool hasWert() const { return x > kKurveOhneWert + 1.0f; }
};

// A curve point with four further values y1 .. y4.
struct curveNode14 : curveNode {
  float y1 = 0, y2 = 0, y3 = 0, y4 = 0;
};

// Comparisons for sorting points: -1 first goes first, 1 after, 0 neither.
inline int compareXAsc(const curveNode& a, const curveNode& b) { return a.x < b.x ? -1 : a.x > b.x ? 1 : 0; }
inline int compareXDesc(const curveNode& a, const curveNode& b) { return a.x > b.x ? -1 : a.x < b.x ? 1 : 0; }
inline int compareYAsc(const curveNode& a, const curveNode& b) { return a.y < b.y ? -1 : a.y > b.y ? 1 : 0; }
inline int compareYDesc(const curveNode& a, const curveNode& b) { return a.y > b.y ? -1 : a.y < b.y ? 1 : 0; }

template <class Node, int Units>
// Points of a curve in the order given, with Units unit texts.
class CKurveT {
 public:
  int getSize() const { return static_cast<int>(m_points.size()); }
  int getUpperBound() const { return getSize() - 1; }
  bool isEmpty() const { return m_points.empty(); }

  const Node& getAt(int i) const {
    if (i < 0 || i >= getSize()) throw std::invalid_argument("curve point index");
    return m_points[static_cast<size_t>(i)];
  }
  Node& getAt(int i) {
    if (i < 0 || i >= getSize()) throw std::invalid_argument("curve point index");
    return m_points[static_cast<size_t>(i)];
  }
  const Node& getFirst() const { return getAt(0); }
  // The y of the point whose x lies nearest to x (mode 0; the first of equally near points); 0 for
  // an empty curve. Other modes answer as mode 0.
  float getXNearest(float x, int mode = 0) const {
    (void)mode;
    float y = 0, best = 0;
    for (size_t i = 0; i < m_points.size(); ++i) {
      const float d = m_points[i].x > x ? m_points[i].x - x : x - m_points[i].x;
      if (i == 0 || d < best) {
        best = d;
        y = m_points[i].y;
      }
    }
    return y;
  }
  const Node& getLast() const { return getAt(getUpperBound()); }

  void add(const Node& n) { m_points.push_back(n); }
  // Inserts before index i; at or past the end appends.
  void insertAt(int i, const Node& n) {
    if (i < 0) i = 0;
    if (i >= getSize())
      m_points.push_back(n);
    else
      m_points.insert(m_points.begin() + i, n);
  }
  void insertAt(int i, float x, const CString& text, float y, float z) {
    Node n;
    n.x = x;
    n.text = text;
    n.y = y;
    n.z = z;
    insertAt(i, n);
  }
  // False, with no change, at or past the end.
  bool setAt(int i, const Node& n) {
    if (i < 0 || i >= getSize()) return false;
    m_points[static_cast<size_t>(i)] = n;
    return true;
  }
  void removeData() {
    m_points.clear();
    for (CString& u : m_units) u.Empty();
  }
  const CString& getUnit(int i) const { return m_units[i]; }
  void setUnit(int i, const CString& u) { m_units[i] = u; }

  // Sorts the points by x, descending with the flag, else ascending; equal x keep their order.
  void SortbyX(bool descending) {
    std::stable_sort(m_points.begin(), m_points.end(),
                     [descending](const Node& a, const Node& b) { return descending ? a.x > b.x : a.x < b.x; });
  }
  // Sorts the points by y likewise; without `keepEqual` only the first of points of equal y stays.
  void SortbyY(bool descending, bool keepEqual) {
    std::stable_sort(m_points.begin(), m_points.end(),
                     [descending](const Node& a, const Node& b) { return descending ? a.y > b.y : a.y < b.y; });
    if (!keepEqual)
      m_points.erase(
          std::unique(m_points.begin(), m_points.end(), [](const Node& a, const Node& b) { return a.y == b.y; }),
          m_points.end());
  }

 protected:
  std::vector<Node> m_points;
  CString m_units[Units];
};

// Points with units of x, a second unit of x and the unit of y.
class CKurve : public CKurveT<curveNode, 3> {
 public:
  const CString& getUnitX() const { return m_units[0]; }
  const CString& getUnitX2() const { return m_units[1]; }
  const CString& getUnitY() const { return m_units[2]; }
  void setUnitX(const CString& u) { m_units[0] = u; }
  void setUnitX2(const CString& u) { m_units[1] = u; }
  void setUnitY(const CString& u) { m_units[2] = u; }
};

// Points with four values each; units of x, y1 .. y4.
class CKurve14 : public CKurveT<curveNode14, 5> {};

// The curve of one setting.
class CEinstellungKurve : public CKurve {
 public:
  const CString& getEinstellung() const { return m_sEinstellung; }
  void setEinstellung(const CString& s) { m_sEinstellung = s; }
  // The setting as a number, read whole (the valve reader takes only settings that are numbers);
  // 0 when it is none.
  double getEinstellungZahl() const {
    double v = 0.0;
    return vxNumber::Parse(std::wstring_view(m_sEinstellung.GetString(), size_t(m_sEinstellung.GetLength())), v) ? v
                                                                                                                 : 0.0;
  }

 private:
  CString m_sEinstellung;
};

}  // namespace vxVDIArmaturen
