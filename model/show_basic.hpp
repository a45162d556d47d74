#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Building blocks of the textual forms, shared by the files that write them.
namespace tarvik::show_detail {

// Forms with fields are put in parentheses at this level and above.
inline constexpr int kArgumentLevel = 11;

void showsUnsigned(std::uint64_t value, std::string& out);
void showsSigned(int level, std::int32_t value, std::string& out);
void showsDouble(int level, double value, std::string& out);
void showsFlag(bool value, std::string& out);
void showsDoublePair(double first, double second, std::string& out);

// "Name {field = value, ...}": field() writes the separator and label and
// hands back the text to append the field's form to.
class RecordForm {
 public:
  RecordForm(int level, std::string_view name, std::string& out);
  std::string& field(std::string_view label);
  void close();

 private:
  std::string& out_;
  bool enclosed_;
  bool first_ = true;
};

// "Name arg1 arg2": each argument() writes the blank before one argument,
// which the caller then writes at kArgumentLevel.
class PositionalForm {
 public:
  PositionalForm(int level, std::string_view name, std::string& out);
  std::string& argument();
  void close();

 private:
  std::string& out_;
  bool enclosed_;
};

}  // namespace tarvik::show_detail
