#include "model/event.hpp"

#include "model/unhandled_error.hpp"

namespace tarvik {
namespace {

template <typename Kind>
const Kind& selectKind(const Event& event, const char* field) {
  if (const Kind* kind = std::get_if<Kind>(&event)) return *kind;
  throw UnhandledError(std::string("No match in record selector ") + field);
}

}  // namespace

std::int32_t npId(const Event& event) { return selectKind<NewPlayer>(event, "npId").npId; }
ByteView npName(const Event& event) { return selectKind<NewPlayer>(event, "npName").npName; }
bool npAdmin(const Event& event) { return selectKind<NewPlayer>(event, "npAdmin").npAdmin; }
ByteView npCountry(const Event& event) {
  return selectKind<NewPlayer>(event, "npCountry").npCountry;
}
std::uint32_t dId(const Event& event) { return selectKind<Departure>(event, "dId").dId; }
bool kicked(const Event& event) { return selectKind<Departure>(event, "kicked").kicked; }
bool banned(const Event& event) { return selectKind<Departure>(event, "banned").banned; }
std::optional<ByteView> reason(const Event& event) {
  return selectKind<Departure>(event, "reason").reason;
}

}  // namespace tarvik
