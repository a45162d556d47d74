#include "platform/long_path.hpp"

namespace tarvik {
namespace {

// \\?\ and \\.\ hand the rest to the system unread; \??\ is the system's own
// spelling of \\?\.
bool isLiteral(std::u16string_view path) {
  return path.starts_with(u"\\\\?\\") || path.starts_with(u"\\\\.\\") || path.starts_with(u"\\??\\");
}

bool isLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// "C:\..."
bool isOnDrive(std::u16string_view fullPath) {
  return fullPath.size() >= 3 && isLetter(fullPath[0]) && fullPath[1] == u':' && fullPath[2] == u'\\';
}

// "\\server\share..."
bool isOnShare(std::u16string_view fullPath) {
  return fullPath.size() > 2 && fullPath.starts_with(u"\\\\") && fullPath[2] != u'\\';
}

}  // namespace

std::u16string systemPathForm(std::u16string_view path, std::u16string_view fullPath) {
  if (fullPath.size() < kLongPathLength || isLiteral(path) || isLiteral(fullPath)) return std::u16string(path);
  if (isOnDrive(fullPath)) return u"\\\\?\\" + std::u16string(fullPath);
  if (isOnShare(fullPath)) return u"\\\\?\\UNC\\" + std::u16string(fullPath.substr(2));
  return std::u16string(path);
}

}  // namespace tarvik
