// The folders of src/ are the layers of the program. A file may include only files of its own
// layer and of the layers it is allowed to use, and no files include each other in a circle (a
// header and its source count as one module). Tests, benchmarks and fuzz targets may include
// anything; what they include still has to keep the rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::set<std::string>> AllowedLayers{
    {"core", {}},
    {"platform", {"core"}},
    {"model", {"core"}},
    {"ui", {"core", "platform"}},
    {"screens", {"core", "platform", "model", "ui"}},
    {"app", {"core", "platform", "model", "ui", "screens"}},
};

struct Include {
  std::string target;  // path below src/, as written
  int line;
};

bool IsTestCode(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  return name.find("_test") != std::string::npos || name.ends_with("_bench.cpp") ||
         name.ends_with("_fuzz.cpp");
}

// Sub-folders group a layer's modules by job and are no layers of their own:
// platform/terminal/ is platform, model/design/ is model.
std::string LayerOf(const std::string& path) { return path.substr(0, path.find('/')); }

std::string ModuleOf(const std::string& path) {
  return (fs::path(path).parent_path() / fs::path(path).stem()).string();
}

// Every header and source of src/, by path below src/, with its quoted includes.
std::map<std::string, std::vector<Include>> ReadTree(const fs::path& root) {
  static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::map<std::string, std::vector<Include>> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    const std::string path = fs::relative(entry.path(), root).generic_string();
    std::vector<Include>& includes = tree[path];
    std::ifstream in(entry.path());
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
      ++line;
      std::smatch match;
      if (std::regex_search(text, match, includeLine)) includes.push_back({match[1], line});
    }
  }
  return tree;
}

const fs::path SourceRoot = fs::path(LCNET_SOURCE_DIR) / "src";

TEST(IncludeLayers, EveryFileLivesInALayer) {
  for (const auto& [path, includes] : ReadTree(SourceRoot)) {
    EXPECT_TRUE(path.find('/') != std::string::npos && AllowedLayers.contains(LayerOf(path)))
        << "src/" << path << " is in no layer folder";
  }
}

TEST(IncludeLayers, NoIncludePointsAgainstTheLayers) {
  for (const auto& [path, includes] : ReadTree(SourceRoot)) {
    if (IsTestCode(path) || !AllowedLayers.contains(LayerOf(path))) continue;
    const std::string from = LayerOf(path);
    for (const Include& include : includes) {
      if (include.target.find('/') == std::string::npos) continue;
      const std::string to = LayerOf(include.target);
      if (to == from || !AllowedLayers.contains(to)) continue;
      EXPECT_TRUE(AllowedLayers.at(from).contains(to))
          << "src/" << path << ":" << include.line << " (" << from << ") includes "
          << include.target << " (" << to << ")";
    }
  }
}

TEST(IncludeLayers, NoCircleOfIncludes) {
  const auto tree = ReadTree(SourceRoot);
  std::map<std::string, std::set<std::string>> edges;
  for (const auto& [path, includes] : tree) {
    if (IsTestCode(path)) continue;
    const std::string from = ModuleOf(path);
    edges[from];
    for (const Include& include : includes) {
      if (!tree.contains(include.target)) continue;
      const std::string to = ModuleOf(include.target);
      if (to != from) edges[from].insert(to);
    }
  }
  // Depth-first search; a module met again while still on the path closes a circle.
  std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
  std::vector<std::string> path;
  std::vector<std::string> circles;
  auto visit = [&](auto&& self, const std::string& module) -> void {
    state[module] = 1;
    path.push_back(module);
    for (const std::string& next : edges[module]) {
      if (state[next] == 1) {
        std::string circle;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) {
          circle += *it + " -> ";
        }
        circles.push_back(circle + next);
      } else if (state[next] == 0) {
        self(self, next);
      }
    }
    path.pop_back();
    state[module] = 2;
  };
  for (const auto& [module, targets] : edges) {
    if (state[module] == 0) visit(visit, module);
  }
  for (const std::string& circle : circles) ADD_FAILURE() << "circle of includes: " << circle;
}

}  // namespace
