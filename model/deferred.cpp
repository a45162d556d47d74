#include "model/deferred.hpp"

#include "model/unhandled_error.hpp"

namespace tarvik {

Stadium DeferredStadium::value() const {
  if (number >= kStadiumCount) throw UnhandledError(kIndexTooLarge);
  return static_cast<Stadium>(number);
}

Input DeferredInput::value() const {
  if (byte >= kInputTableSize) throw UnhandledError(kIndexTooLarge);
  return inputTableEntry(byte);
}

}  // namespace tarvik
