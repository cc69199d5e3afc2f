/*
 * Runs the built program with various words and checks its exit code, standard output and standard
 * error. The sweep test compares different spellings of one command with a plain run instead of
 * fixed numbers, so it depends on the words and not on the analysis.
 */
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
  // The words come from the head, the table and the tail of the help, so a part that WriteHelp
  // leaves out is noticed.
  for (const char* word : {"--mono", "--sweep", "--transient", "--touchstone", "--spice", "--points", "--log",
                           "--response", "--bandwidth", "--pulse-length", "--carrier", "--version", "man lcnet"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  // These take different paths to the same text: the first word, a later word, and the first word
  // once --mono is removed.
  for (const char* words : {"-h", "a.lad -h", "--mono --help"}) {
    const CommandRun same = RunBinary(words, dir_);
    EXPECT_EQ(same.code, 0) << words;
    EXPECT_EQ(same.out, help.out) << words;
  }
}

TEST_F(CommandLineTest, HelpThatCannotBeWrittenIsAFailure) {
  // /dev/full can be opened but fails each write for lack of space. The cases cover the full help,
  // the version, one command's lines, and help after a file name.
  for (const char* words : {"--help", "--version", "--sweep -h", "a.lad -h"}) {
    const CommandRun run = RunBinary(std::string(words) + " >/dev/full", dir_);
    EXPECT_EQ(run.code, 2) << words;
    EXPECT_EQ(run.err, "lcnet: writing the output failed\n") << words;
  }
}

TEST_F(CommandLineTest, ABatchCommandTellsItsOwnLines) {
  for (const char* words : {"--sweep -h", "--sweep x.lad --start 1k --help", "--spice -h", "--touchstone f -h",
                            "--transient x -h"}) {
    const CommandRun run = RunBinary(words, dir_);
    EXPECT_EQ(run.code, 0) << words;
    EXPECT_EQ(run.err, "") << words;
    const std::string command = std::string(words).substr(0, std::string(words).find(' '));
    // The 9 counts the 8 characters of "  lcnet " and the blank after the command: for --sweep, 16
    // characters are compared.
    EXPECT_EQ(run.out.substr(0, 9 + command.size()), "  lcnet " + command + " ") << run.out;
    EXPECT_NE(run.out.find("lcnet(1)"), std::string::npos) << words;
  }
}

TEST_F(CommandLineTest, BatchFilesTakeTheLadderExtensionAndMonoStandsAnywhere) {
  WriteText("filter.lad", "1 50 50 1E6\r\nSERIES S\r\n 1E2\r\n");
  const std::string sweep = " --start 1k --stop 2k --points 2";
  const CommandRun plain = RunBinary("--sweep " + PathOf("filter.lad") + sweep, dir_);
  // Stops here on failure, because the runs below need a valid output to compare with.
  ASSERT_EQ(plain.code, 0) << plain.err;
  // The variants drop the extension or put --mono before the command, in the middle, or at the
  // end.
  for (const std::string& words : {"--sweep " + PathOf("filter") + sweep, "--mono --sweep " + PathOf("filter.lad") + sweep,
                                   "--sweep " + PathOf("filter.lad") + " --mono" + sweep,
                                   "--sweep " + PathOf("filter") + sweep + " --mono"}) {
    const CommandRun run = RunBinary(words, dir_);
    EXPECT_EQ(run.code, 0) << words << ": " << run.err;
    EXPECT_EQ(run.out, plain.out) << words;
  }
  // A name with an extension, or with a dot in its last part, is taken as it is.
  WriteText("filter.v2", "1 50 50 1E6\r\nSERIES S\r\n 1E2\r\n");
  EXPECT_EQ(RunBinary("--sweep " + PathOf("filter.v2") + sweep, dir_).out, plain.out);
  // Both --mono words count, however far apart they stand.
  ExpectRefused(RunBinary("--mono --sweep " + PathOf("filter") + sweep + " --mono", dir_), "--mono twice");
}

TEST_F(CommandLineTest, WrongWordsForTheInteractiveProgramAreRefused) {
  // Covers the three refusals: an unknown option, a second file, and a repeated --mono.
  const char* cases[] = {"--bogus", "a.lad b.lad", "--mono --mono", "-x"};
  for (const char* words : cases) ExpectRefused(RunBinary(words, dir_), words);
}

}  // namespace
}  // namespace lcnet
