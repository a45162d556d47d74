#pragma once

#include <string>
#include <string_view>

namespace tarvik {

// A byte text from the replay decoded as UTF-8, returned as UTF-8: valid
// sequences pass unchanged, every malformed part becomes U+FFFD (EF BF BD).
// A too-short two-byte form replaces only its lead byte; longer malformed
// forms are replaced whole once their continuation bytes are present.
std::string decodeByteText(std::string_view bytes);
void appendDecodedByteText(std::string& out, std::string_view bytes);

}  // namespace tarvik
