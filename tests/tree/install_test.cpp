// The program as a Linux system installs it: make install into a staging directory and make
// uninstall from it, the manual page rendered with the formatter's warnings on, and make run
// working on a copy of the example rather than on the tracked file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/batch_sweep.h"
#include "app/batch_tolerance.h"
#include "app/batch_test_support.h"
#include "app/batch_transient.h"
#include "core/test_case_names.h"

namespace {

namespace fs = std::filesystem;

using lcnet::CommandRun;

// Standard output and standard error of a shell command.
CommandRun Shell(const std::string& command) { return lcnet::RunShell(command + " 2>&1"); }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string Source = LCNET_SOURCE_DIR;
const std::string BuildDir = fs::path(LCNET_BINARY).parent_path().string();

// The staging directory, under a fresh directory: a plain name, and one with blanks that the
// shell of the make rules must keep in one piece.
class InstallTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "lcnet-install-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  CommandRun Make(const std::string& target) const {
    return Shell("make -s -C " + Source + " " + target + " BUILD=" + BuildDir + " JOBS=1 'DESTDIR=" +
                 Stage().string() + "' PREFIX=/opt/lcnet-test");
  }
  fs::path Stage() const { return dir_ / GetParam(); }

  fs::path dir_;
};

TEST_P(InstallTest, InstallPutsProgramFontManualAndExamplesInPlaceAndUninstallTakesThemAway) {
  const CommandRun install = Make("install");
  ASSERT_EQ(install.code, 0) << install.out;
  const fs::path prefix = Stage() / "opt/lcnet-test";
  const fs::path program = prefix / "bin/lcnet";
  ASSERT_TRUE(fs::is_regular_file(program));
  EXPECT_EQ(::access(program.c_str(), X_OK), 0);
  const std::string run = "'" + program.string() + "'";
  EXPECT_EQ(Shell(run + " --version").out, "lcnet " LCNET_VERSION "\n");
  EXPECT_EQ(ReadFile(prefix / "share/man/man1/lcnet.1"), ReadFile(Source + "/man/lcnet.1"));
  int examples = 0;
  for (const auto& entry : fs::directory_iterator(Source + "/examples")) {
    if (entry.path().extension() != ".lad") continue;
    const fs::path installed = prefix / "share/doc/lcnet/examples" / entry.path().filename();
    EXPECT_EQ(ReadFile(installed), ReadFile(entry.path())) << installed;
    ++examples;
  }
  EXPECT_GE(examples, 3);
  // The font of the printed graphs, which the installed program finds under its own prefix
  // from any directory: a damaged copy there is the one it reports.
  const fs::path font = prefix / "share/lcnet/DefFont.GLF";
  ASSERT_TRUE(fs::is_regular_file(font));
  EXPECT_EQ(ReadFile(font), ReadFile(BuildDir + "/DefFont.GLF"));
  fs::create_directory(dir_ / "elsewhere");
  const std::string page = "cd " + (dir_ / "elsewhere").string() + " && " + run + " --graph " + Source +
                           "/examples/butterworth5 --function A --start 1k --stop 10M --page page.png";
  const CommandRun printed = Shell(page);
  EXPECT_EQ(printed.code, 0) << printed.out;
  EXPECT_TRUE(fs::is_regular_file(dir_ / "elsewhere/page.png"));
  const std::string good = ReadFile(font);
  std::ofstream(font, std::ios::binary | std::ios::trunc) << good.substr(0, good.size() / 2);
  const CommandRun damaged = Shell(page);
  EXPECT_EQ(damaged.code, 2);
  EXPECT_EQ(damaged.out, "lcnet: cannot compose the page: Invalid font file.\n");
  fs::remove_all(dir_ / "elsewhere");

  const CommandRun uninstall = Make("uninstall");
  ASSERT_EQ(uninstall.code, 0) << uninstall.out;
  for (const auto& entry : fs::recursive_directory_iterator(dir_))
    EXPECT_TRUE(entry.is_directory()) << "left behind: " << entry.path();
  EXPECT_FALSE(fs::exists(prefix / "share/doc/lcnet"));
}

INSTANTIATE_TEST_SUITE_P(Staging, InstallTest, ::testing::Values("stage", "staging area"),
                         [](const auto& info) { return lcnet::testing_support::CaseName(info.param); });

TEST(ManualPageTest, RendersWithoutWarningsAndTellsEveryCommandAndColumn) {
  if (Shell("groff --version").code != 0) GTEST_SKIP() << "groff is not installed";
  const std::string page = Source + "/man/lcnet.1";
  const CommandRun checked = Shell("groff -man -ww -z " + page);
  EXPECT_EQ(checked.code, 0);
  EXPECT_EQ(checked.out, "");
  if (Shell("command -v man").code == 0) {
    const CommandRun shown = Shell("MANWIDTH=80 man --warnings -l " + page + " >/dev/null");
    EXPECT_EQ(shown.code, 0);
    EXPECT_EQ(shown.out, "");
  }
  // Lines wide enough that none is broken: every word and column header can be found whole.
  const std::string text = Shell("groff -man -Tascii -rLL=400n -P-cbou " + page).out;
  for (const std::string word :
       {"--sweep", "--transient", "--touchstone", "--spice", "--start", "--stop", "--points", "--log", "--response",
        "--bandwidth", "--pulse-length", "--carrier", "--graph", "--function", "--png", "--page", "--print",
       "--printer", "--radians", "--scale", "--fine", "DefFont.GLF", "--mono", "--help", "--version", "LCNET_PRINTER",
        "LCNET_GRAPHICS", ".lad", ".DOC", ".GRF", "lcnet.prn", "EXIT STATUS", "F1", "F2", "F3", "F4", "F5", "F6",
        "F7", "F8", "F9", "Ctrl+N", "Ctrl+D", "Ctrl+Y", "Ctrl+R", "Ctrl+F"})
    EXPECT_NE(text.find(word), std::string::npos) << word;
  EXPECT_NE(text.find(std::string(lcnet::SweepHeader)), std::string::npos);
  EXPECT_NE(text.find(std::string(lcnet::TransientHeader)), std::string::npos);
  for (const std::string word : {"--sensitivity", "--tolerance", "--yield", "--mask", "--l-tolerance", "--c-tolerance",
                                 "--q-tolerance", "--r-tolerance", "--distribution", "--samples", "--seed"})
    EXPECT_NE(text.find(word), std::string::npos) << word;
  EXPECT_NE(text.find(std::string(lcnet::ToleranceHeader)), std::string::npos);
}

TEST(MakeRunTest, StartsTheProgramOnACopyOfTheExampleInTheBuildDirectory) {
  const CommandRun plan = Shell("make -n -C " + Source + " run BUILD=/tmp/lcnet-build-plan");
  ASSERT_EQ(plan.code, 0) << plan.out;
  EXPECT_NE(plan.out.find("cp -n examples/butterworth5.lad /tmp/lcnet-build-plan/run/"), std::string::npos)
      << plan.out;
  const std::string start = "cd /tmp/lcnet-build-plan/run && /tmp/lcnet-build-plan/lcnet butterworth5.lad\n";
  EXPECT_NE(plan.out.find(start), std::string::npos) << plan.out;
  EXPECT_EQ(plan.out.find("lcnet examples/"), std::string::npos) << plan.out;
}

}  // namespace

namespace {

// A newcomer runs the README's lines from the source tree: they must say where the program is.
TEST(ReadmeTest, TellsWhereTheProgramIsBuiltAndWhatF7Draws) {
  const std::string readme = ReadFile(Source + "/README.md");
  EXPECT_NE(readme.find("`build/lcnet`"), std::string::npos);
  EXPECT_NE(readme.find("make install"), std::string::npos);
  EXPECT_NE(readme.find("F7 the graphs"), std::string::npos);
  EXPECT_NE(readme.find("LCNET_GRAPHICS"), std::string::npos);
}

}  // namespace
