#include "platform/core/GbText.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace plat {
namespace {

std::size_t Utf8SequenceLength(unsigned char lead)
{
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Converts with iconv. An input sequence that cannot be converted is replaced
// by `replacement`; `skip` tells how many input bytes that sequence has.
template <typename Skip>
std::string Convert(const char* to, const char* from, std::string_view in, Skip skip, std::string_view replacement)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    std::string out;
    out.reserve(in.size() * 3 / 2 + 4);
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char buf[512];
    while (left > 0) {
        char* dst = buf;
        std::size_t room = sizeof buf;
        const std::size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            const std::size_t n = std::min(skip(static_cast<unsigned char>(*src)), left);
            src += n;
            left -= n;
            out.append(replacement);
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string GbToUtf8(std::string_view gb)
{
    return Convert(
        "UTF-8", "GB2312", gb, [](unsigned char) { return std::size_t{1}; }, "\xEF\xBF\xBD");
}

std::string Utf8ToGb(std::string_view utf8)
{
    return Convert("GB2312", "UTF-8", utf8, Utf8SequenceLength, "?");
}

}  // namespace plat
