#include "model/stadium.hpp"

#include <string>

#include "model/unhandled_error.hpp"

namespace tarvik::stadium_detail {

void failToEnum(std::int32_t number) {
  throw UnhandledError("toEnum{Stadium}: tag (" + std::to_string(number) +
                       ") is outside of enumeration's range (0," +
                       std::to_string(stadiumNumber(kHighestStadium)) + ")");
}

void failSucc() {
  throw UnhandledError("succ{Stadium}: tried to take `succ' of last tag in enumeration");
}

void failPred() {
  throw UnhandledError("pred{Stadium}: tried to take `pred' of first tag in enumeration");
}

}  // namespace tarvik::stadium_detail
