/*
 * Checks the netlist by parsing it back: Elements turns the text into a map from element name to
 * nodes and value, and the tests look parts up by name. Connections are compared as joined node
 * names, values exactly, since the written digits restore the extended value. Separate tests cover
 * a ladder without series arms, infinite values and the number format.
 */
#include "model/spice_netlist.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "model/analysis_test_support.h"
#include "model/complex.h"

namespace lcnet {
namespace {

using namespace testing_support;

struct Element {
  std::string a, b;
  long double value = 0;
};

// Skips comments and dot lines and reads four words from each other line. A repeated name fails
// the test, and the map keeps the first element.
std::map<std::string, Element> Elements(const std::string& netlist) {
  std::map<std::string, Element> elements;
  std::istringstream lines(netlist);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '*' || line[0] == '.') continue;
    std::istringstream words(line);
    std::string name, value;
    Element e;
    words >> name >> e.a >> e.b >> value;
    e.value = std::strtold(value.c_str(), nullptr);
    EXPECT_TRUE(elements.emplace(name, e).second) << "twice: " << name;
  }
  return elements;
}

TEST(SpiceNetlistTest, NamesEachPartAfterItsSlotAndLine) {
  // Formed as in SpiceSubcircuit, so that the exact comparisons below hold to the last bit.
  const long double wQ = ExtendedTwoPi * 1e6L;
  const Ladder ladder = MakeLadder(50, 50, 1e6L,
                                   {{ArmType::Shunt, 'G', {1e-6L, 80, 2e-9L}},
                                    {ArmType::Series, 'K', {3e-6L, 90, 4e-9L, 400, 5e-9L}},
                                    {ArmType::Shunt, 'S', {1000}}});
  const std::string netlist = SpiceSubcircuit(ladder).text;
  EXPECT_EQ(netlist.substr(0, netlist.find('\n')), ".subckt ladder in out gnd");
  // The closing line has 13 characters with its line end.
  EXPECT_EQ(netlist.substr(netlist.size() - 13), ".ends ladder\n");
  const auto e = Elements(netlist);
  ASSERT_EQ(e.size(), 10u) << netlist;
  // Line 1, shunt at the input: L1 with its loss to ground, C1 lossless beside them.
  EXPECT_EQ(e.at("L1").a, "in");
  EXPECT_EQ(e.at("L1").b, e.at("RL1").a);
  EXPECT_EQ(e.at("RL1").b, "gnd");
  EXPECT_EQ(e.at("RL1").value, wQ * 1e-6L / 80);
  EXPECT_EQ(e.at("C1").a + e.at("C1").b, "ingnd");
  // Line 2, the only series arm: in to out, (L2 beside C2) then Cs2, the capacitors' loss from Qc.
  const std::string middle = e.at("L2").b == e.at("RL2").a ? e.at("RL2").b : "?";
  // If L2 and RL2 did not share a node, middle would be "?" and this comparison would fail.
  EXPECT_EQ(e.at("C2").a + "-" + e.at("C2").b, "in-" + middle);
  EXPECT_EQ(e.at("RC2").value, 400 / (wQ * 4e-9L));
  EXPECT_EQ(e.at("Cs2").a + "-" + e.at("Cs2").b, middle + "-out");
  EXPECT_EQ(e.at("RCs2").value, 400 / (wQ * 5e-9L));
  EXPECT_EQ(e.at("Cs2").value, 5e-9L);
  // Line 3 at the output.
  EXPECT_EQ(e.at("R3").a + e.at("R3").b, "outgnd");
  EXPECT_EQ(e.at("R3").value, 1000);
}

TEST(SpiceNetlistTest, AShuntOnlyLadderJoinsInputAndOutput) {
  const auto e = Elements(SpiceSubcircuit(MakeLadder(50, 50, 1e6L, {{ArmType::Shunt, 'A', {1e-9L}}})).text);
  EXPECT_EQ(e.at("Vthrough").a + e.at("Vthrough").b, "inout");
  EXPECT_EQ(e.at("C1").b, "gnd");
}

TEST(SpiceNetlistTest, NamesTheFirstElementWithoutAFiniteValue) {
  EXPECT_EQ(SpiceSubcircuit(MakeLadder(50, 50, 1e6L, {{ArmType::Series, 'D', {1e-6L, 100}}})).unboundedElement, "");
  const auto circuit = SpiceSubcircuit(MakeLadder(50, 50, 1e6L, {{ArmType::Series, 'B', {1e-6L}},
                                                                  {ArmType::Shunt, 'I', {1e-6L, 0, 1e-9L, 100}},
                                                                  {ArmType::Series, 'D', {1e-6L, 0}}}));
  EXPECT_EQ(circuit.unboundedElement, "RL2");
}

TEST(SpiceNetlistTest, NumbersReadBackAsThemselves) {
  // Covers very small and very large exponents and values such as 2/3 that have no finite decimal
  // form.
  for (long double x : {1e-99L, 50.0L, 1.28759053700121e-5L, 2.0L / 3, 6.2831853071795864769e6L, 1e100L}) {
    const std::string text = SpiceNumber(x);
    EXPECT_EQ(std::strtold(text.c_str(), nullptr), x) << text;
  }
  EXPECT_EQ(SpiceNumber(50), "50");
  EXPECT_EQ(SpiceNumber(1.5e-6L), "1.5e-06");
}

}  // namespace
}  // namespace lcnet
