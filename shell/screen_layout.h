// The fixed layout of the screen: the double-line frame that divides it into
// header, work and command window, and the two title bars.
#pragma once

namespace screenLayout {

void drawScreenFrame();
void showMainTitle();
void showCostTitle();
void clearCommandWindow();

}  // namespace screenLayout
