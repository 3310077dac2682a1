#pragma once
// 关于软件: the About window with the program's name, author and addresses.
#include "platform/widgets/DialogWindow.h"

namespace app {

class AboutWindow : public plat::DialogWindow {
    Q_OBJECT
public:
    AboutWindow();
};

}  // namespace app
