// The fixed layout of the screen: the double-line frame that divides it into
// header, work and command window, and the two title bars.
#pragma once
#include "shell/cp437.h"

namespace screenLayout {

// A text at a fixed place of the selected window.
struct PlacedText {
    int column, row;
    Text text;
};

// Writes each text at its place, in the current colours.
void writePlacedTexts(const PlacedText* texts, int count);
template <int N>
void writePlaced(const PlacedText (&texts)[N]) {
    writePlacedTexts(texts, N);
}

void drawScreenFrame();
void showMainTitle();
void showCostTitle();
void clearCommandWindow();

}  // namespace screenLayout
