// Writes the event-kind predicates: one per kind of the variant that a header
// declares, in the variant's order.
//
//   mk_event_predicates HEADER TYPE HEADER_INCLUDE OUT_HPP OUT_CPP
//
// The generated source file includes OUT_HPP by the directory of
// HEADER_INCLUDE and OUT_HPP's file name. On a failure nothing is written and
// the exit status is 1, which stops the build.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "mk_event_predicates/predicate_generator.hpp"

namespace {

bool readFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  return true;
}

bool writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

int fail(const std::string& message) {
  std::cerr << "mk_event_predicates: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return fail("usage: mk_event_predicates HEADER TYPE HEADER_INCLUDE OUT_HPP OUT_CPP");
  const std::filesystem::path header = argv[1];
  const std::string typeName = argv[2];
  const std::filesystem::path eventInclude = argv[3];
  const std::filesystem::path outHeader = argv[4];
  const std::filesystem::path outSource = argv[5];

  std::string source;
  if (!readFile(header, source)) return fail("cannot read " + header.string());
  const tarvik::gen::Generation generation = tarvik::gen::mkEventPredicates(source, typeName);
  if (!generation.ok()) return fail(header.string() + ": " + generation.error);

  const std::string headerInclude =
      (eventInclude.parent_path() / outHeader.filename()).generic_string();
  const tarvik::gen::GeneratedFiles files =
      tarvik::gen::predicateFiles(generation.declarations, eventInclude.generic_string(), headerInclude);
  for (const auto& out : {outHeader, outSource}) {
    std::error_code ignored;  // a directory that cannot be made fails the write below
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ignored);
  }
  if (!writeFile(outHeader, files.header)) return fail("cannot write " + outHeader.string());
  if (!writeFile(outSource, files.source)) return fail("cannot write " + outSource.string());
  return 0;
}
