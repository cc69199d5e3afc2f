/*
 * Writes the ladder as subcircuit text by walking the lines from input to output. SpiceSubcircuit
 * keeps the current node: a series arm leads from it to a new node, a shunt arm hangs between it
 * and gnd. For each line WriteBranch picks the parts of the structure, and a BranchElements
 * appends them to the shared text, adding loss resistors and inner nodes as needed. The last
 * series arm has to be found first, because it must end at the node "out".
 */
#include "model/spice_netlist.h"

#include <charconv>
#include <cmath>

#include "model/complex.h"

namespace lcnet {

namespace {

// The elements of one branch between two nodes; inner nodes are named after the line.
class BranchElements {
 public:
  // Holds references to the text and the branch, so both must outlive this object. One object
  // serves one line, which restarts the inner node count at 1.
  BranchElements(SpiceSubcircuitText& out, const Branch& branch, int line, long double wQ)
      : out_(out), branch_(branch), line_(std::to_string(line)), wQ_(wQ) {}

  std::string InnerNode() {
    std::string node = LineNode();
    node += '_';
    node += std::to_string(++innerNodes_);
    return node;
  }
  std::string LineNode() const {
    std::string node(1, 'n');
    return node += line_;
  }

  // slot and qSlot count from 1; qSlot 0 for a lossless part.
  void Inductor(int slot, int qSlot, const std::string& a, const std::string& b) {
    const long double l = Value(slot);
    if (qSlot == 0) return Element(Name(slot), a, b, l);
    const std::string middle = InnerNode();
    Element(Name(slot), a, middle, l);
    // At a Q frequency of 1 MHz, 1 uH with Q = 80 gets 6.283 / 80 = 0.0785 ohm. A Q of 0 makes the
    // value infinite, which Element records.
    Element(LossName(slot), middle, b, wQ_ * l / Value(qSlot));
  }
  void Capacitor(int slot, int qSlot, const std::string& a, const std::string& b) {
    const long double c = Value(slot);
    Element(Name(slot), a, b, c);
    // The loss lies beside the capacitor and needs no inner node: 4 nF with Q = 400 at 1 MHz gives
    // 400 / 0.02513, about 15.9 kohm.
    if (qSlot != 0) Element(LossName(slot), a, b, Value(qSlot) / (wQ_ * c));
  }
  void Resistor(int slot, const std::string& a, const std::string& b) { Element(Name(slot), a, b, Value(slot)); }

 private:
  long double Value(int slot) const { return branch_.values[slot - 1].value; }
  std::string Name(int slot) const { return std::string(SlotLabel(branch_.structure, slot - 1)) + line_; }
  std::string LossName(int slot) const {
    std::string name(1, 'R');
    return name += Name(slot);
  }
  void Element(const std::string& name, const std::string& a, const std::string& b, long double value) {
    out_.text += name + ' ' + a + ' ' + b + ' ' + SpiceNumber(value) + '\n';
    // The line is written even when its value is not finite, so a caller has to look at
    // unboundedElement before using the text. Later cases do not replace the first name.
    if (!std::isfinite(value) && out_.unboundedElement.empty()) out_.unboundedElement = name;
  }

  SpiceSubcircuitText& out_;
  const Branch& branch_;
  std::string line_;
  long double wQ_;
  int innerNodes_ = 0;
};

// An inductor and a capacitor side by side between a and b.
void Tank(BranchElements& e, int inductor, int inductorQ, int capacitor, int capacitorQ, const std::string& a,
          const std::string& b) {
  e.Inductor(inductor, inductorQ, a, b);
  e.Capacitor(capacitor, capacitorQ, a, b);
}

// A capacitor from a to a new inner node and an inductor from it to b.
void SeriesPair(BranchElements& e, int capacitor, int capacitorQ, int inductor, int inductorQ, const std::string& a,
                const std::string& b) {
  const std::string m = e.InnerNode();
  e.Capacitor(capacitor, capacitorQ, a, m);
  e.Inductor(inductor, inductorQ, m, b);
}

// The parts of each structure between a and b, as the branch immittance composes them.
void WriteBranch(BranchElements& e, StructureCode structure, const std::string& a, const std::string& b) {
  // Slot numbers index the branch's values, and one Q slot can serve several parts: in 'K' the
  // capacitors in slots 3 and 5 both use the Q in slot 4.
  switch (structure) {
    case 'A': return e.Capacitor(1, 0, a, b);
    case 'B': return e.Inductor(1, 0, a, b);
    case 'C': return e.Capacitor(1, 2, a, b);
    case 'D': return e.Inductor(1, 2, a, b);
    case 'E': return Tank(e, 1, 0, 2, 0, a, b);
    case 'G': return Tank(e, 1, 2, 3, 0, a, b);
    case 'I': return Tank(e, 1, 2, 3, 4, a, b);
    case 'S': return e.Resistor(1, a, b);
    case 'F': return SeriesPair(e, 1, 0, 2, 0, a, b);
    case 'H': return SeriesPair(e, 1, 0, 2, 3, a, b);
    case 'J': return SeriesPair(e, 1, 2, 3, 4, a, b);
    case 'K':
    case 'L':
    case 'M': {
      // These three share a first tank from a to m and differ in what follows from m to b.
      const std::string m = e.InnerNode();
      Tank(e, 1, 2, 3, 4, a, m);
      if (structure == 'K') return e.Capacitor(5, 4, m, b);
      if (structure == 'L') return e.Inductor(5, 2, m, b);
      return Tank(e, 5, 2, 6, 4, m, b);
    }
    case 'N':
    case 'O':
    case 'P':
    case 'R':
      // These four share a series pair across the whole branch; the remaining parts go beside it,
      // between the same a and b.
      SeriesPair(e, 1, 2, 3, 4, a, b);
      if (structure == 'N') return e.Capacitor(5, 2, a, b);
      if (structure == 'O') return e.Inductor(5, 4, a, b);
      if (structure == 'R') return Tank(e, 5, 4, 6, 2, a, b);
      return SeriesPair(e, 5, 2, 6, 4, a, b);
    case 'Q': {
      // A chain of three: capacitor from a to m, tank from m to m2, inductor from m2 to b.
      const std::string m = e.InnerNode();
      const std::string m2 = e.InnerNode();
      e.Capacitor(5, 4, a, m);
      Tank(e, 1, 2, 3, 4, m, m2);
      return e.Inductor(6, 2, m2, b);
    }
    default: return;
  }
}

}  // namespace

std::string SpiceNumber(long double x) {
  char text[64];
  // Without a format argument to_chars picks the shortest text that round-trips and ignores the
  // locale, so the decimal mark is a point. It writes no terminator; result.ptr marks the end.
  const auto result = std::to_chars(text, text + sizeof text, x);
  return std::string(text, result.ptr);
}

SpiceSubcircuitText SpiceSubcircuit(const Ladder& ladder) {
  const long double wQ = ExtendedTwoPi * ladder.qFreq.value;
  int lastSeries = 0;
  for (int i = 1; i <= ladder.count; ++i)
    if (IsStructureLetter(ladder.Line(i).structure) && IsSeries(ladder.Line(i))) lastSeries = i;
  SpiceSubcircuitText circuit;
  // An alias of circuit.text, to which the BranchElements below append as well, so headings and
  // elements stay in order.
  std::string& out = circuit.text;
  out = ".subckt ladder in out gnd\n";
  std::string node = "in";
  // A source of 0 V joins the two nodes without adding an impedance.
  if (lastSeries == 0) out += "* no series arm: the input is the output\nVthrough in out 0\n";
  for (int i = 1; i <= ladder.count; ++i) {
    const Branch& line = ladder.Line(i);
    if (!IsStructureLetter(line.structure)) continue;
    out += "* line ";
    out += std::to_string(i);
    out += IsSeries(line) ? ": series " : ": shunt ";
    out += static_cast<char>(line.structure);
    out += ", ";
    out += StructureName(line.structure);
    out += '\n';
    BranchElements elements(circuit, line, i, wQ);
    if (IsSeries(line)) {
      const std::string next = i == lastSeries ? "out" : elements.LineNode();
      WriteBranch(elements, line.structure, node, next);
      node = next;
    } else {
      WriteBranch(elements, line.structure, lastSeries == 0 ? "out" : node, "gnd");
    }
  }
  out += ".ends ladder\n";
  return circuit;
}

}  // namespace lcnet
