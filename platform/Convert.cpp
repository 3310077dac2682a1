/*
 * Turns typed text into an int and reports failure by exception, never by a default.
 */
#include "platform/Convert.h"

#include "platform/Errors.h"

namespace plat {

int StrToInt(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok) throw EConvertError(QStringLiteral("“%1”不是有效的整数").arg(text).toStdString());
    return v;
}

}  // namespace plat
