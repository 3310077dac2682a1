// The command line's --open in the running clock: each window of the table
// is the one its menu item opens; a request of another kind
// is left to the job requests, and a name the table lacks changes nothing.
#include <QJsonDocument>
#include <QJsonObject>

#include "app/OpenWindows.h"
#include "tests/app/ProgramFixture.h"

namespace {

class OpenWindows : public ProgramTest {
protected:
    static QList<QWidget*> Shown()
    {
        QList<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shown << w;
        return shown;
    }
    // The menu's item that names the window titled `caption`: "万年历表",
    // or "查看定时任务…" for 定时任务.
    QAction* ItemCaptioned(const QString& caption)
    {
        for (QAction* action : Menu()->findChildren<QAction*>())
            if (action->text() == caption || action->text() == QStringLiteral("查看%1…").arg(caption)) return action;
        return nullptr;
    }
    static QByteArray Line(const QJsonObject& request) { return QJsonDocument(request).toJson(QJsonDocument::Compact); }
};

TEST_F(OpenWindows, EachWindowIsTheOneItsMenuItemOpens)
{
    ASSERT_FALSE(app::OpenableWindows().empty());
    for (const app::OpenableWindow& window : app::OpenableWindows()) {
        SCOPED_TRACE(window.name);
        QAction* item = ItemCaptioned(QString::fromUtf8(window.caption));
        ASSERT_NE(item, nullptr) << "no menu item " << window.caption;
        const QList<QWidget*> before = Shown();
        const std::variant<QByteArray, QString> line = app::OpenRequest(QString::fromLatin1(window.name));
        ASSERT_TRUE(std::holds_alternative<QByteArray>(line));
        const std::optional<plat::InstanceReply> reply = app::AnswerOpenRequest(*program, std::get<QByteArray>(line));
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->status, 0) << reply->error.toStdString();
        EXPECT_TRUE(reply->out.isEmpty() && reply->error.isEmpty());
        QList<QWidget*> opened = Shown();
        for (QWidget* w : before) opened.removeOne(w);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.front()->windowTitle(), QString::fromUtf8(window.caption));
        // The menu's item shows the same window, not a second one.
        opened.front()->close();
        item->trigger();
        QList<QWidget*> byMenu = Shown();
        for (QWidget* w : before) byMenu.removeOne(w);
        EXPECT_EQ(byMenu, opened);
        opened.front()->close();
    }
}

TEST_F(OpenWindows, OnlyOpenRequestsOfAKnownWindowAreAnswered)
{
    const QList<QWidget*> before = Shown();
    // Not an open request: the job requests answer it.
    for (const QByteArray& line : {QByteArray(R"({"v":1,"command":"list"})"), QByteArray("not json")})
        EXPECT_FALSE(app::AnswerOpenRequest(*program, line).has_value()) << line.constData();
    // Refused, with what is allowed.
    struct Bad {
        QJsonObject request;
        const char* said;
    };
    const Bad bad[] = {
        {{{"v", 1}, {"command", "open"}, {"window", "clock"}}, "calendar"},
        {{{"v", 1}, {"command", "open"}}, "calendar"},
        {{{"v", 99}, {"command", "open"}, {"window", "calendar"}}, "版本"},
    };
    for (const Bad& c : bad) {
        const QByteArray line = Line(c.request);
        SCOPED_TRACE(line.constData());
        const std::optional<plat::InstanceReply> reply = app::AnswerOpenRequest(*program, line);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->status, 2);
        EXPECT_TRUE(reply->error.contains(QString::fromUtf8(c.said))) << reply->error.toStdString();
    }
    EXPECT_EQ(Shown(), before);
    // The command line refuses the same names before asking.
    const std::variant<QByteArray, QString> unknown = app::OpenRequest(QStringLiteral("clock"));
    ASSERT_TRUE(std::holds_alternative<QString>(unknown));
    EXPECT_TRUE(std::get<QString>(unknown).contains(app::OpenableWindowNames()));
}

}  // namespace
