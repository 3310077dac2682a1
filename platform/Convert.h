#pragma once
// Conversions of typed text to numbers.
#include <QString>

namespace plat {

// The decimal integer of a text (surrounding blanks allowed, optional sign);
// throws EConvertError quoting the text when it is not a 32-bit integer.
int StrToInt(const QString& text);

}  // namespace plat
