#pragma once

// Windows takes a path of 260 characters or more only in the form that
// names it from the root of its drive or share, with the prefix \\?\ (for a
// share, \\?\UNC\server\share\...): the form the system passes on without
// reading it as a path, so it must already be full, with no "." or ".." and
// '\' between the folders. Shorter paths keep the form they were typed in,
// whose meaning (a device name such as NUL, for one) the system decides.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

// The first length at which the system refuses a path that lacks the prefix.
inline constexpr std::size_t kLongPathLength = 260;

// The path to hand to the system for `path`, given `fullPath`, what the
// system makes of it (the full form: drive or share first, relative parts
// resolved, '\' between the folders). `path` itself when `fullPath` is short,
// when either already starts with \\?\ or \\.\ (a device, or a path the
// system is to take as it is), or when `fullPath` is neither on a drive nor
// on a share; else `fullPath` with the prefix.
std::u16string systemPathForm(std::u16string_view path, std::u16string_view fullPath);

}  // namespace tarvik
