#include "mk_event_predicates/predicate_generator.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tool_runner.hpp"

namespace tarvik::gen {
namespace {

constexpr const char* kKinds = R"(
#pragma once
#include <variant>

namespace demo {

// A kind without fields, one with fields, one with comments inside.
struct A {};
struct B {
  int x;  // not a ";" that ends anything: "};"
  double y;
};
struct C { /* } */ int c = '}'; };

template <typename T>
struct Box { T value; };

class Outer {
  class Inner;
};
class Outer::Inner {};

constexpr const char* kText = R"raw(struct Sample {};)raw";

using Number = int;
inline int helper(int x) { return x + 1; }

)";

std::string fixture(const std::string& declaration) {
  return std::string(kKinds) + declaration + "\n\n}  // namespace demo\n";
}

std::vector<std::string> predicatesOf(const std::vector<std::string>& kinds) {
  std::vector<std::string> declarations;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const std::string signature = "bool is" + kinds[i] + "(const Event& event)";
    declarations.push_back(signature + ";");
    declarations.push_back(signature + " { return event.index() == " + std::to_string(i) + "; }");
  }
  return declarations;
}

TEST(PredicateGenerator, EmitsSignatureAndDefinitionPerKindInOrder) {
  struct Row {
    const char* declaration;
    std::vector<std::string> kinds;
  };
  const Row rows[] = {
      {"using Sample = std::variant<A, B, C>;", {"A", "B", "C"}},
      {"using Sample = ::std::variant<C, A>;", {"C", "A"}},
      {"using Sample = variant< demo::A,\n  ::demo::B >;", {"A", "B"}},
      {"struct Sample;\nusing Sample = std::variant<B>;", {"B"}},
      {"typedef std::variant<A, B> Sample;", {"A", "B"}},
      {"using Sample = std::variant<Outer::Inner, A>;", {"Inner", "A"}},
      {"using Sample = std::variant<>;", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.declaration);
    const Generation generation = mkEventPredicates(fixture(row.declaration), "Sample");
    EXPECT_EQ(generation.error, "");
    EXPECT_EQ(generation.declarations, predicatesOf(row.kinds));
  }
}

TEST(PredicateGenerator, RejectsWhatIsNoVariantOfKinds) {
  struct Row {
    const char* declaration;
    const char* message;
  };
  const Row rows[] = {
      {"using Sample = int;", "Expected a datatype, got using Sample = int;"},
      {"struct Sample {\n  int a;\n};", "Expected a datatype, got struct Sample { ... };"},
      {"enum class Sample { Up, Down };", "Expected a datatype, got enum class Sample { ... };"},
      {"int Sample(int x);", "Expected a datatype, got int Sample(int x);"},
      {"inline constexpr int Sample = 3;", "Expected a datatype, got inline constexpr int Sample = 3;"},
      {"template <typename T>\nusing Sample = std::variant<T>;",
       "Expected a datatype, got template <typename T> using Sample = std::variant<T>;"},
      {"using Sample = std::optional<A>;", "Expected a datatype, got using Sample = std::optional<A>;"},
      {"using Other = std::variant<A>;", "Expected a datatype, got nothing named Sample"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.declaration);
    const Generation generation = mkEventPredicates(fixture(row.declaration), "Sample");
    EXPECT_EQ(generation.error, row.message);
    EXPECT_TRUE(generation.declarations.empty());
  }
}

// A kind must be the plain name of a struct or class: one with template
// parameters, or one built with symbols, gets no predicate, and the first such
// kind stops generation even after valid ones.
TEST(PredicateGenerator, StopsAtTheFirstKindOfAnotherForm) {
  struct Row {
    const char* declaration;
    const char* message;
  };
  const Row rows[] = {
      {"using Sample = std::variant<A, Box<int>, C>;",
       "Unhandled variant Box<int>"},
      {"using Sample = std::variant<A, B*, Box<int>>;", "Unhandled variant B*"},
      {"using Sample = std::variant<A, const B>;", "Unhandled variant const B"},
      {"using Sample = std::variant<A, int>;", "Unhandled variant int"},
      {"using Sample = std::variant<A, Missing>;", "Unhandled variant Missing"},
      {"using Sample = std::variant<A, Number>;",
       "Unhandled variant Number (declared as using Number = int;)"},
      {"using Sample = std::variant<A, helper>;",
       "Unhandled variant helper (declared as inline int helper(int x) { return x + 1; })"},
      {"using Sample = std::variant<A, B, demo::A>;",
       "Unhandled variant demo::A (a second kind of that name)"},
      {"using Sample = std::variant<A, Box>;",
       "Unhandled variant Box (declared as template <typename T> struct Box { ... };)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.declaration);
    const Generation generation = mkEventPredicates(fixture(row.declaration), "Sample");
    EXPECT_EQ(generation.error, row.message);
    EXPECT_TRUE(generation.declarations.empty());
  }
}

TEST(PredicateGenerator, ReadsTheModelsEventDeclaration) {
  std::ifstream in(TARVIK_SOURCE_DIR "/model/event.hpp", std::ios::binary);
  ASSERT_TRUE(in);
  std::ostringstream source;
  source << in.rdbuf();
  const Generation generation = mkEventPredicates(source.str(), "Event");
  EXPECT_EQ(generation.error, "");
  EXPECT_EQ(generation.declarations,
            predicatesOf({"NewPlayer", "Departure", "ChangeAvatar", "Chat", "StartMatch",
                          "StopMatch", "TeamChange", "DiscMove", "PingBroadcast", "TimeUpdate"}));
}

class GeneratorProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(TARVIK_BINARY_DIR) / "test_mk_event_predicates" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }

  // Runs the program over `declaration`; its standard error lands in `stderr_`.
  int run(const std::string& declaration) {
    std::ofstream(dir_ / "kinds.hpp") << fixture(declaration);
    const auto ran = tarvik::testing::runTool(
        MK_EVENT_PREDICATES_PATH, "mk_event_predicates",
        {(dir_ / "kinds.hpp").string(), "Sample", "demo/kinds.hpp", (dir_ / "out" / "preds.hpp").string(),
         (dir_ / "out" / "preds.cpp").string()},
        dir_);
    stderr_ = ran.err;
    return ran.status;
  }

  static std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir_;
  std::string stderr_;
};

TEST_F(GeneratorProgram, WritesTheHeaderAndTheSourceFile) {
  ASSERT_EQ(run("using Sample = std::variant<A, B>;"), 0) << stderr_;
  const GeneratedFiles expected =
      predicateFiles(predicatesOf({"A", "B"}), "demo/kinds.hpp", "demo/preds.hpp");
  EXPECT_EQ(read(dir_ / "out" / "preds.hpp"), expected.header);
  EXPECT_EQ(read(dir_ / "out" / "preds.cpp"), expected.source);
  EXPECT_NE(expected.header.find("#include \"demo/kinds.hpp\"\n"), std::string::npos);
  EXPECT_NE(expected.header.find("bool isB(const Event& event);\n"), std::string::npos);
  EXPECT_NE(expected.source.find("#include \"demo/preds.hpp\"\n"), std::string::npos);
  EXPECT_NE(expected.source.find("bool isA(const Event& event) { return event.index() == 0; }\n"),
            std::string::npos);
}

TEST_F(GeneratorProgram, FailsTheBuildWithTheMessage) {
  EXPECT_NE(run("using Sample = int;"), 0);
  EXPECT_NE(stderr_.find("Expected a datatype, got using Sample = int;"), std::string::npos)
      << stderr_;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out" / "preds.hpp"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out" / "preds.cpp"));

  EXPECT_NE(run("using Sample = std::variant<A, B*>;"), 0);
  EXPECT_NE(stderr_.find("Unhandled variant B*"), std::string::npos) << stderr_;
}

}  // namespace
}  // namespace tarvik::gen
