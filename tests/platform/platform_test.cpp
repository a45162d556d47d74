#include "platform/platform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "tests/support/tool_runner.hpp"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { directory_ = testing::makeTemporaryDirectory("tarvik-platform"); }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(testing::unlimitedPath(directory_), ignored);
  }

  // The UTF-8 path of `name` inside the test's directory.
  std::string path(const std::string& name) const {
    const std::u8string base = directory_.u8string();
    return std::string(base.begin(), base.end()) + "/" + name;
  }

  void writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(directory_ / std::u8string(name.begin(), name.end()), std::ios::binary) << bytes;
  }

  // Five folders of 60 letters each in the test's directory, the last
  // holding `file`: a path longer than Windows takes in its plain form. The
  // folders' path from the test's directory.
  std::string makeLongChain(const std::string& file) const {
    std::string chain;
    fs::path folder = testing::unlimitedPath(directory_);
    for (char letter = 'a'; letter < 'f'; ++letter) {
      const std::string name(60, letter);
      chain += chain.empty() ? name : "/" + name;
      folder /= name;
      fs::create_directory(folder);
    }
    std::ofstream(folder / file, std::ios::binary) << "HBRP";
    return chain;
  }

  static std::string readAll(ReplayFile& file, std::size_t chunk) {
    std::string bytes;
    std::vector<std::uint8_t> buffer(chunk);
    for (;;) {
      auto got = file.read(buffer);
      EXPECT_TRUE(std::holds_alternative<std::size_t>(got));
      if (!std::holds_alternative<std::size_t>(got)) return bytes;
      const std::size_t size = std::get<std::size_t>(got);
      if (size == 0) return bytes;
      EXPECT_LE(size, chunk);
      bytes.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
    }
  }

  fs::path directory_;
};

// Bytes that a text mode would change: CR LF, a lone LF, the end-of-file
// mark 0x1A and NUL, in a file whose name is not ASCII.
TEST_F(PlatformTest, ReplayFileGivesTheRawBytes) {
  const std::string bytes("HBRP\r\n\n\x1A\0\xFF" "after the mark\r", 22);
  const std::string name = "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9.hbr";
  writeFile(name, bytes);
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{32760}}) {
    SCOPED_TRACE(chunk);
    auto opened = ReplayFile::open(path(name));
    ASSERT_TRUE(std::holds_alternative<ReplayFile>(opened));
    EXPECT_EQ(readAll(std::get<ReplayFile>(opened), chunk), bytes);
  }
}

// Other processes may go on writing the file while it is read.
TEST_F(PlatformTest, ReplayFileStaysOpenToWriters) {
  writeFile("growing.hbr", "HBRP");
  auto opened = ReplayFile::open(path("growing.hbr"));
  ASSERT_TRUE(std::holds_alternative<ReplayFile>(opened));
  {
    std::ofstream writer(directory_ / "growing.hbr", std::ios::binary | std::ios::app);
    ASSERT_TRUE(writer);
    writer << "more";
  }
  EXPECT_EQ(readAll(std::get<ReplayFile>(opened), 64), "HBRPmore");
}

TEST_F(PlatformTest, ReplayFileKnowsItsSizeWhileOpen) {
  writeFile("sized.hbr", std::string(100000, 'x'));
  auto opened = ReplayFile::open(path("sized.hbr"));
  ASSERT_TRUE(std::holds_alternative<ReplayFile>(opened));
  ReplayFile& file = std::get<ReplayFile>(opened);
  EXPECT_EQ(file.knownSize(), 100000U);
  readAll(file, 32760);  // the end of the file closes it
  EXPECT_EQ(file.knownSize(), 0U);
}

// A regular file's reads never wait for a writer; a pipe's may.
TEST_F(PlatformTest, ReplayFileKnowsWhetherItsReadsMayWaitForAWriter) {
  writeFile("regular.hbr", "HBRP");
  auto regular = ReplayFile::open(path("regular.hbr"));
  ASSERT_TRUE(std::holds_alternative<ReplayFile>(regular));
  EXPECT_FALSE(std::get<ReplayFile>(regular).readsMayBlock());

  testing::WrittenPipe pipe(directory_);
  std::thread writer([&] {
    if (pipe.waitForReader(std::chrono::seconds(30))) pipe.write("HBRP");
    pipe.close();
  });
  auto piped = ReplayFile::open(pipe.path());  // a FIFO opens once its writer comes
  writer.join();
  ASSERT_TRUE(std::holds_alternative<ReplayFile>(piped));
  ReplayFile& file = std::get<ReplayFile>(piped);
  EXPECT_TRUE(file.readsMayBlock());
  EXPECT_EQ(file.knownSize(), 0U);
  EXPECT_EQ(readAll(file, 64), "HBRP");
}

TEST_F(PlatformTest, OpenFailuresCarryTheErrorNumber) {
  fs::create_directory(directory_ / "folder");
  const auto missing = ReplayFile::open(path("missing \xC3\xA9.hbr"));
  ASSERT_TRUE(std::holds_alternative<OpenFailure>(missing));
  EXPECT_EQ(std::get<OpenFailure>(missing).errorNumber, ENOENT);
  EXPECT_FALSE(std::get<OpenFailure>(missing).isDirectory);
  EXPECT_EQ(errorDescription(ENOENT), "No such file or directory");

  const auto inMissingFolder = ReplayFile::open(path("nowhere/missing.hbr"));
  ASSERT_TRUE(std::holds_alternative<OpenFailure>(inMissingFolder));
  EXPECT_EQ(std::get<OpenFailure>(inMissingFolder).errorNumber, ENOENT);

  const auto folder = ReplayFile::open(path("folder"));
  ASSERT_TRUE(std::holds_alternative<OpenFailure>(folder));
  if (testing::openRefusesDirectories()) {
    EXPECT_EQ(std::get<OpenFailure>(folder).errorNumber, EACCES);
    EXPECT_FALSE(std::get<OpenFailure>(folder).isDirectory);
  } else {
    EXPECT_TRUE(std::get<OpenFailure>(folder).isDirectory);
  }
}

// The system is given a long path in a form it takes, whatever form it was
// typed in: relative parts and either separator.
TEST_F(PlatformTest, LongPathsOpenAndList) {
  const std::string chain = makeLongChain("x.hbr");
  std::vector<std::string> folders = {path(chain), path(chain.substr(0, 60) + "/../" + chain),
                                      path("./" + chain + "/.")};
  if (testing::backslashSeparatesFolders()) {
    std::string backslashed = path(chain);
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    folders.push_back(backslashed);
  }
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    auto opened = ReplayFile::open(folder + "/x.hbr");
    ASSERT_TRUE(std::holds_alternative<ReplayFile>(opened));
    EXPECT_EQ(readAll(std::get<ReplayFile>(opened), 64), "HBRP");
    EXPECT_EQ(directoryEntries(folder), std::vector<std::string>{"x.hbr"});
    EXPECT_EQ(directoryEntries(folder + "/"), std::vector<std::string>{"x.hbr"});
    for (const char* missing : {"/missing.hbr", "/nowhere/missing.hbr"}) {
      const auto failed = ReplayFile::open(folder + missing);
      ASSERT_TRUE(std::holds_alternative<OpenFailure>(failed));
      EXPECT_EQ(std::get<OpenFailure>(failed).errorNumber, ENOENT);
    }
  }
}

TEST_F(PlatformTest, DirectoryEntriesAreUtf8Names) {
  const std::vector<std::string> names = {"a.hbr", "\xC3\xBC" "ber", "\xE6\x97\xA5\xE6\x9C\xAC.hbr",
                                          "\xF0\x9F\x98\x80"};
  for (const std::string& name : names) writeFile(name, "x");
  fs::create_directory(directory_ / "folder");
  std::vector<std::string> listed = directoryEntries(path(""));
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> expected = names;
  expected.push_back("folder");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(directoryEntries(path("")), directoryEntries(path("").substr(0, path("").size() - 1)));
  EXPECT_TRUE(directoryEntries(path("missing")).empty());
}

TEST(Platform, FolderSeparators) {
  EXPECT_TRUE(isFolderSeparator('/'));
  EXPECT_EQ(isFolderSeparator('\\'), testing::backslashSeparatesFolders());
  EXPECT_FALSE(isFolderSeparator(':'));
}

// The caller keeps one share and a thread it started takes the other, or,
// where the system does not split, both keep every processor; either way
// the caller has them all back once the split is gone.
TEST(Platform, ProcessorSplitSharesOutTheProcessorsAndGivesThemBack) {
  const unsigned all = usableProcessorCount();
  {
    const ProcessorSplit split;
    unsigned other = 0;
    std::thread([&] {
      split.enterOtherShare();
      other = usableProcessorCount();
    }).join();
    unsigned startedLater = 0;
    std::thread([&] { startedLater = usableProcessorCount(); }).join();
    const unsigned caller = usableProcessorCount();
    if (split.splits()) {
      EXPECT_GE(caller, 1U);
      EXPECT_GE(other, caller);
      EXPECT_EQ(caller + other, all);
    } else {
      EXPECT_EQ(caller, all);
      EXPECT_EQ(other, all);
    }
    EXPECT_EQ(startedLater, caller);
  }
  EXPECT_EQ(usableProcessorCount(), all);
}

TEST(Platform, MachineFigures) {
  EXPECT_GT(physicalMemoryBytes(), std::uint64_t{1} << 20);
  EXPECT_GE(usableProcessorCount(), 1U);
}

}  // namespace
}  // namespace tarvik
