#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/batch_test_support.h"

namespace lcnet {
namespace {

using CommandLineTest = BatchTest;

TEST_F(CommandLineTest, HelpAndVersion) {
  const CommandRun version = RunBinary("--version", dir_);
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "lcnet " LCNET_VERSION "\n");
  const CommandRun help = RunBinary("--help", dir_);
  EXPECT_EQ(help.code, 0);
  for (const char* word : {"--mono", "--sweep", "--transient", "--points", "--log", "--response", "--bandwidth",
                           "--pulse-length", "--carrier", "--version"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

TEST_F(CommandLineTest, WrongWordsForTheInteractiveProgramAreRefused) {
  const char* cases[] = {"--bogus", "a.lad b.lad", "--mono --mono", "-x"};
  for (const char* words : cases) ExpectRefused(RunBinary(words, dir_), words);
}

}  // namespace
}  // namespace lcnet
