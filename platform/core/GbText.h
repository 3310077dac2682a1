#pragma once
// Conversion between GB2312 byte strings, in which the calendar engine gives
// its texts, and UTF-8. The one place where texts change their encoding.
#include <string>
#include <string_view>

namespace plat {

// GB2312 bytes to UTF-8. Bytes that are not GB2312 become U+FFFD.
std::string GbToUtf8(std::string_view gb);
// UTF-8 to GB2312 bytes. Characters outside GB2312 become '?'.
std::string Utf8ToGb(std::string_view utf8);

}  // namespace plat
