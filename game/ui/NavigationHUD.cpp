/*
 * Looks the menu manager up on each tap; without one, a tap does nothing.
 */
#include "game/ui/NavigationHUD.h"

#include "game/mission/App.h"
#include "game/ui/MenuManager.h"

void NavigationHUD::Back() {
    if (MenuManager* menu = App::Menu.MenuManager.Get()) menu->CloseMenu();
}

void NavigationHUD::Home() {
    if (MenuManager* menu = App::Menu.MenuManager.Get()) menu->CloseAll();
}
