#pragma once

#include <string>
#include <string_view>

namespace tarvik {

// Appends `bytes` as a one-line, printable-ASCII quoted text: a double quote,
// every byte in its escaped form, a double quote. Bytes of 128 and above are
// written as a backslash and their decimal code, control bytes by their
// names (\NUL, \n, \DEL ...). "\&" separates an escape from a following
// character that would otherwise read as part of it (a digit after a decimal
// escape, an H after \SO).
void appendQuoted(std::string& out, std::string_view bytes);

}  // namespace tarvik
