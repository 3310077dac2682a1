#include "platform/services/SaveWarning.h"

#include <QDir>

#include "platform/services/Services.h"

namespace plat {

void SaveWarning::After(const QString& path, const QString& error, bool earlierKept)
{
    if (error.isEmpty()) {
        shown_ = false;
        return;
    }
    if (shown_) return;
    shown_ = true;
    const QString failed = QStringLiteral("%1无法保存到“%2”：%3。").arg(what_, QDir::toNativeSeparators(path), error);
    // Only a file that is there can be promised back.
    const QString after =
        earlierKept ? QStringLiteral(
                          "原来保存的文件没有改动；程序会再次尝试保存，在保存成功之前，"
                          "下次启动时恢复的是原来保存的%1。")
                          .arg(what_)
                    : QStringLiteral("程序会再次尝试保存；在保存成功之前，下次启动时不会恢复本次的%1。").arg(what_);
    PostMessage(QStringLiteral("提示"), failed + after, MsgIcon::Warning);
}

}  // namespace plat
