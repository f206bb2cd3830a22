#pragma once

#include <functional>

class QMenu;
class QWidget;
struct SchoolUnit;

// The menu "单元": a submenu for each term of the school year, listing its units by name. Choosing
// one calls chosen with it. The window's tool button and its menu "出题" share one such menu;
// the dialog of sections has its own, which adds a section instead. Every menu and item is named
// after its caption: the menu 菜单_单元, a term's submenu 菜单_<term>, a unit 菜单项_<unit>.
QMenu* make_unit_menu(QWidget* parent, const std::function<void(const SchoolUnit&)>& chosen);
