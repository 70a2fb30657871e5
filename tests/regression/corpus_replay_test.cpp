#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "fuzz/checks/checks.h"
#include "fuzz/checks/violation.h"

namespace tolvane::fuzzcheck {
namespace {

struct Target {
  const char* name;
  void (*check)(std::span<const std::uint8_t>);
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CorpusReplay : public ::testing::TestWithParam<Target> {};

// Every seed the fuzzers start from still passes its check, with no
// sanitizer of its own: this is what catches a regression between fuzz runs.
TEST_P(CorpusReplay, EverySeedPasses) {
  const std::filesystem::path dir = std::filesystem::path(TOLVANE_FUZZ_CORPUS) / GetParam().name;
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  EXPECT_FALSE(files.empty()) << "no seeds in " << dir;
  for (const auto& file : files) {
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    try {
      GetParam().check(bytes);
    } catch (const Violation& v) {
      ADD_FAILURE() << file.filename() << ": " << v.what();
    }
  }
}

std::vector<Target> Targets() {
  std::vector<Target> targets = {{"parse_entry", CheckParseEntry},
                                 {"property_text", CheckPropertyText},
                                 {"property_set", CheckPropertySet},
                                 {"event_sequence", CheckEventSequence}};
#ifdef TOLVANE_REPLAY_QT
  // Real Qt events off screen, where this build has the Qt backend.
  targets.push_back({"qt_event_sequence", CheckQtEventSequence});
#endif
  return targets;
}

INSTANTIATE_TEST_SUITE_P(Fuzzers, CorpusReplay, ::testing::ValuesIn(Targets()),
                         [](const ::testing::TestParamInfo<Target>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace tolvane::fuzzcheck
