#pragma once
// Check marks in menus as the program shows them: a mark beside a chosen
// item and nothing beside an item that is not chosen, where the styles would
// draw an empty box or circle. Whether an item is chosen stays its
// QAction's isChecked().
class QMenu;

namespace plat {

// Draws the checkable items of `menu` and of its submenus that way.
void MarkOnlyChosenItems(QMenu* menu);

}  // namespace plat
