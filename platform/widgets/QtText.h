#pragma once
// Screen text from and to GB2312 byte strings.
#include <QString>
#include <string>

#include "platform/core/GbText.h"

namespace plat {

inline QString FromGb(const std::string& gb)
{
    return QString::fromStdString(GbToUtf8(gb));
}

inline std::string ToGb(const QString& text)
{
    return Utf8ToGb(text.toStdString());
}

}  // namespace plat
