/*
 * Pins down the texts and value counts that belong to each structure letter, the units shown after
 * a value, and the two resets. The first three tests use fixed tables and local branches; the last
 * one writes to the global ladder and its flags, and leaves them in the start state through
 * ResetLadderState.
 */
#include "model/ladder.h"

#include <gtest/gtest.h>

namespace lcnet {
namespace {

TEST(Ladder, ValueCountsAndSlotLabelsPerStructure) {
  struct Case {
    StructureCode code;
    const char* labels;  // slot labels joined by blanks
  };
  const Case cases[] = {
      {'A', "C"},             {'B', "L"},              {'C', "C Qc"},           {'D', "L Ql"},
      {'E', "L C"},           {'F', "C L"},            {'G', "L Ql C"},         {'H', "C L Ql"},
      {'I', "L Ql C Qc"},     {'J', "C Qc L Ql"},      {'K', "L Ql C Qc Cs"},   {'L', "L Ql C Qc Ls"},
      {'M', "L Ql C Qc Lp Cp"}, {'N', "C Qc L Ql Cp"}, {'O', "C Qc L Ql Lp"},
      {'P', "C Qc L Ql Cs Ls"}, {'Q', "L Ql C Qc Cs Ls"}, {'R', "C Qc L Ql Lp Cp"}, {'S', "R"},
  };
  for (const auto& c : cases) {
    std::string joined;
    // An extra slot would add at least a blank to the joined text and a lost one would drop a
    // label, so the comparison checks ValueCount too.
    for (int slot = 0; slot < ValueCount(c.code); ++slot) {
      if (slot > 0) joined += ' ';
      joined += SlotLabel(c.code, slot);
    }
    EXPECT_EQ(joined, c.labels) << c.code;
    // The index equal to the count is the first one past the last slot and must give an empty
    // label.
    EXPECT_EQ(SlotLabel(c.code, ValueCount(c.code)), "");
    EXPECT_EQ(StructureHelpText(c.code).substr(0, 10), std::string(1, c.code) + ".........");
  }
  EXPECT_EQ(ValueCount(0), 0);
  EXPECT_EQ(ValueCount('T'), 0);
  EXPECT_EQ(StructureHelpText('Q'), "Q.........Parallel LC with series LC in series, all lossy");
  EXPECT_EQ(StructureName('S'), "Resistor");
  EXPECT_EQ(StructureHelpText(0), "");
}

TEST(Ladder, SlotLineTextCarriesLabelTextAndUnit) {
  Branch resistor = EmptyBranch;
  resistor.structure = 'S';
  resistor.values[0] = {50, "50"};
  EXPECT_EQ(SlotLineText(resistor, 0), "R=50\xEA");  // the ohm sign

  Branch lossy;
  lossy.structure = 'K';
  const char* texts[] = {"1.5u", "100", "4.7n", "250", "10p"};
  // Only the texts are filled in: the line is built from the text, not from the number, so 1.5u
  // followed by H gives 1.5uH.
  for (int slot = 0; slot < 5; ++slot) lossy.values[slot].text = texts[slot];
  EXPECT_EQ(SlotLineText(lossy, 0), "L=1.5uH");
  EXPECT_EQ(SlotLineText(lossy, 1), "Ql=100");
  EXPECT_EQ(SlotLineText(lossy, 2), "C=4.7nF");
  EXPECT_EQ(SlotLineText(lossy, 3), "Qc=250");
  EXPECT_EQ(SlotLineText(lossy, 4), "Cs=10pF");
  EXPECT_EQ(SlotLineText(lossy, 5), "");
}

TEST(Ladder, LabelUnitFollowsTheKindOfValueTheLabelNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"C", "F"}, {"Cs", "F"}, {"Cp", "F"}, {"L", "H"}, {"Ls", "H"}, {"Lp", "H"},
      {"R", "\xEA"}, {"Ri", "\xEA"}, {"Ro", "\xEA"}, {"Qc", ""}, {"Ql", ""}, {"", ""},
  };
  for (const auto& [label, unit] : cases) EXPECT_EQ(LabelUnit(label), unit) << label;
}

TEST(Ladder, ResetLinesKeepsValuesAndResetStateRestoresStart) {
  TheLadder.count = 3;
  TheLadder.Line(2) = {ArmType::Shunt, 'D', {}};
  TheLadder.Line(2).values[0] = {1e-6L, "1u"};
  TheLadder.Line(MaxBranches).structure = 'A';
  ResetLines(TheLadder);
  // ResetLines sets the arm back to series and clears the structure, yet the value text 1u must
  // survive.
  EXPECT_TRUE(IsSeries(TheLadder.Line(2)));
  EXPECT_EQ(TheLadder.Line(2).structure, 0);
  EXPECT_EQ(TheLadder.Line(2).values[0].text, "1u");
  EXPECT_EQ(TheLadder.Line(MaxBranches).structure, 0);

  // Both flags get the opposite of their start value, so the checks below fail if the reset skips
  // one.
  LadderSaved = true;
  LadderPresent = false;
  ResetLadderState();
  EXPECT_FALSE(LadderSaved);
  EXPECT_TRUE(LadderPresent);
  EXPECT_EQ(TheLadder.count, 0);
  EXPECT_EQ(TheLadder.Line(2).values[0].text, "");
  EXPECT_TRUE(IsSeries(EmptyBranch));
  EXPECT_EQ(EmptyBranch.structure, 0);
}

}  // namespace
}  // namespace lcnet
