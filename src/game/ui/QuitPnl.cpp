/*
 * Shows the rectangle ad with the panel and hides it again on closing.
 */
#include "game/ui/QuitPnl.h"

#include "engine/core/Scene.h"
#include "game/ui/PanelAds.h"

namespace game {

using DC = DataController;

void QuitPnl::OnPanelShowing() {
    Show();
    SetTopPanelNextFrame(DC::TopPanel::QuitPnl);
    ads::Banner(false);
    ads::RectAd(true);
}

void QuitPnl::OnPanelClosing() {
    Hide();
    ads::RectAd(false);
}

void QuitPnl::EscClickEvent() {
    // The back key toggles: it opens the dialog from the main menu and closes it when it is on
    // top.
    if (DC::topPanel == DC::TopPanel::MainMenu)
        OnPanelShowing();
    else if (DC::topPanel == DC::TopPanel::QuitPnl)
        OnPanelClosing();
}

void QuitPnl::QuitGame() { scene().app.Quit(); }

}  // namespace game
