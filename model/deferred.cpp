#include "model/deferred.hpp"

#include <array>
#include <cstddef>

#include "model/stadium.hpp"
#include "model/unhandled_error.hpp"

namespace tarvik {
namespace {

// Every stadium in number order, so that place k holds the stadium numbered k.
constexpr std::array<Stadium, kStadiumCount> kStadiumTable = [] {
  std::array<Stadium, kStadiumCount> table{};
  std::size_t place = 0;
  for (Stadium stadium : stadiumRange(kLowestStadium, kHighestStadium)) table[place++] = stadium;
  return table;
}();

}  // namespace

Stadium DeferredStadium::value() const {
  if (number >= kStadiumTable.size()) throw UnhandledError(kIndexTooLarge);
  return kStadiumTable[number];
}

Input DeferredInput::value() const {
  if (byte >= kInputTableSize) throw UnhandledError(kIndexTooLarge);
  return inputTableEntry(byte);
}

}  // namespace tarvik
